#pragma once

namespace engine {

/// Registers the render module's component types by name (Camera, SortingGroup, MeshRenderer,
/// LineRenderer, TrailRenderer, ParticleSystem).
void registerRenderTypes();

}  // namespace engine
