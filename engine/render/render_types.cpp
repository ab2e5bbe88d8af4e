/*
 * Calls staticType() on the render component classes, LinearMover among them, so that their types
 * are registered at a point the caller chooses and not at some later first use.
 */
#include "engine/render/render_types.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/linear_mover.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {

void registerRenderTypes() {
    Renderer::staticType();
    Camera::staticType();
    SortingGroup::staticType();
    MeshRenderer::staticType();
    LineRenderer::staticType();
    TrailRenderer::staticType();
    ParticleSystem::staticType();
    LinearMover::staticType();
}

}  // namespace engine
