/*
 * Holds a shared mesh and pushes a copy into the sibling MeshRenderer whenever the mesh is set or
 * refresh is called.
 */
#include "utility/Platform/MeshFilter.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

ENGINE_DEFINE_TYPE(MeshFilter, "MeshFilter") {}

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    refresh();
}

void MeshFilter::refresh() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (mesh_) {
        mesh_->copyTo(*renderer);
    } else {
        // Without a mesh the renderer is emptied, so the previous shape does not linger.
        renderer->vertices.clear();
        renderer->indices.clear();
    }
}

}  // namespace Wyvrel::WyvrelCommon::Platform
