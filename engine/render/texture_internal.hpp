#pragma once
// Render-module internals shared between the texture cache and the render system.
struct SDL_Renderer;

namespace engine::detail {

/// Forgets (without destroying) every GPU texture made for `renderer`; called just before the
/// renderer is destroyed, which frees them itself.
void forgetGpuTextures(SDL_Renderer* renderer);

}  // namespace engine::detail
