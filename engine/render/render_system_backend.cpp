/*
 * Creates, sizes and destroys what frames are drawn on: an offscreen surface with a software
 * renderer when headless, otherwise a window with its own renderer. createBackend logs a failure
 * and leaves `renderer` null, which is what ok() tests. The size it ends up with goes to Screen
 * through syncOutputSize, and resize either adjusts the window or rebuilds the headless pair
 * through destroyBackend and createBackend.
 */
#include "engine/render/render_system.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_system_internal.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_internal.hpp"

namespace engine {

namespace {
// A GL driver builds the pipeline of a blend mode, with and without a texture, at its first
// draw: tens of milliseconds on a software driver. Drawn once here, at start-up, they do not
// freeze the first frames. The back buffer is cleared before the first frame draws.
void warmPipelines(SDL_Renderer* renderer) {
    // A null texture is tolerated: the loop below then makes its untextured draws and the rest is
    // skipped.
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STATIC, 2, 2);
    if (tex) {
        const Uint32 white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
        SDL_UpdateTexture(tex, nullptr, white, 2 * sizeof(Uint32));
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);  // as pictures are drawn
    }
    const SDL_Vertex tri[3] = {{{0.f, 0.f}, {255, 255, 255, 255}, {0.f, 0.f}},
                               {{2.f, 0.f}, {255, 255, 255, 255}, {1.f, 0.f}},
                               {{0.f, 2.f}, {255, 255, 255, 255}, {0.f, 1.f}}};
    for (BlendMode mode : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Multiply,
                           BlendMode::Opaque, BlendMode::Premultiplied}) {
        // SDL takes the blend mode of a textured draw from the texture and that of an untextured
        // one from the renderer, so both are set before their draws.
        const SDL_BlendMode blend = detail::toSdlBlend(mode, renderer);
        if (tex) SDL_SetTextureBlendMode(tex, blend);
        SDL_RenderGeometry(renderer, tex, tri, 3, nullptr, 0);
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_RenderGeometry(renderer, nullptr, tri, 3, nullptr, 0);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // SDL queues its draws; the flush hands them to the driver here, so the cost falls at start-up
    // and not on a later frame.
    SDL_RenderFlush(renderer);
    if (tex) SDL_DestroyTexture(tex);
}
}  // namespace

// Expects `renderer`, `window` and `target` to be null, as destroyBackend leaves them, since it
// overwrites them. The early returns skip syncOutputSize, so Screen then keeps its former size.
void RenderSystem::Impl::createBackend() {
    if (config.headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!target) {
            logError(LogModule::Render,
                     std::string("RenderSystem: cannot create the offscreen surface: ") +
                         SDL_GetError());
            return;
        }
        renderer = SDL_CreateSoftwareRenderer(target);
    } else {
        // A window draws every frame: pictures decode on workers, not in a frame's time.
        Texture::setAsyncDecode(true);
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                logError(LogModule::Render,
                         std::string("RenderSystem: cannot start video: ") + SDL_GetError());
                return;
            }
            // Set only when the video subsystem was started here, not when it was already running.
            videoInit = true;
        }
        window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            logError(LogModule::Render,
                     std::string("RenderSystem: cannot open a window: ") + SDL_GetError());
            return;
        }
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without an accelerated renderer that syncs to the display, the window still gets a
        // software one.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer) warmPipelines(renderer);
    }
    if (!renderer)
        logError(LogModule::Render,
                 std::string("RenderSystem: cannot create a renderer: ") + SDL_GetError());
    syncOutputSize();
}

// The renderer goes before the surface or window it draws on. SDL frees a renderer's textures with
// it, so forgetGpuTextures has to run first, while the renderer still exists. Each pointer is
// nulled, so a second call does nothing and createBackend can follow.
void RenderSystem::Impl::destroyBackend() {
    if (renderer) {
        detail::forgetGpuTextures(renderer);
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (target) SDL_FreeSurface(target);
    target = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

// On a high-DPI display the output has more pixels than the window's size says: a 1280x720 window
// at scale 2 gives 2560x1440. A failed or zero answer keeps the size already held, and headless
// the requested size stands.
void RenderSystem::Impl::syncOutputSize() {
    if (renderer && window) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
            width = w;
            height = h;
        }
    }
    Screen::setSize(width, height);
}

bool RenderSystem::ok() const {
    return impl_->renderer != nullptr;
}
bool RenderSystem::headless() const {
    return impl_->config.headless;
}
SDL_Renderer* RenderSystem::sdlRenderer() const {
    return impl_->renderer;
}

// Sizes below 1 become 1, so resize(0, 50) gives 1x50. Headless, the surface and renderer are
// replaced: the last frame's pixels are gone and a pointer got earlier from sdlRenderer() is no
// longer valid.
void RenderSystem::resize(int width, int height) {
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, impl_->width, impl_->height);
        impl_->syncOutputSize();
    } else if (impl_->config.headless) {
        impl_->destroyBackend();
        impl_->createBackend();
    }
    // Covers the paths on which syncOutputSize did not run, such as a createBackend that returned
    // early.
    Screen::setSize(impl_->width, impl_->height);
}

}  // namespace engine
