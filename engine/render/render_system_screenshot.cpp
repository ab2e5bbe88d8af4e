/*
 * Reads the composed frame back, as one pixel or as a PNG, and queues screenshot requests.
 * requestScreenshot only stores the path, while saveScreenshot writes at once.
 */
#include "engine/render/render_system.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/render/render_system_internal.hpp"

namespace engine {

void RenderSystem::requestScreenshot(std::filesystem::path file) {
    impl_->screenshots.push_back(std::move(file));
}

Pixel RenderSystem::readPixel(int x, int y) const {
    if (!impl_->renderer || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {};
    // Callers count y from the bottom and SDL from the top: at height 720, y = 0 reads row 719.
    const int row = impl_->height - 1 - y;
    if (impl_->target) {
        // Draws still queued in SDL are not in the surface yet, so they are flushed before its
        // memory is read directly.
        SDL_RenderFlush(impl_->renderer);
        // pitch is the length of a row in bytes and may include padding, so it is used instead of
        // width * 4.
        const auto* p =
            static_cast<const Uint8*>(impl_->target->pixels) + row * impl_->target->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Uint8 px[4] = {0, 0, 0, 0};
    SDL_Rect r{x, row, 1, 1};
    if (SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return {};
    return {px[0], px[1], px[2], px[3]};
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) const {
    if (!impl_->renderer) {
        logError(LogModule::Render,
                 "RenderSystem: no renderer, screenshot '" + file.string() + "' not written");
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, impl_->width, impl_->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        logError(LogModule::Render,
                 std::string("RenderSystem: screenshot surface: ") + SDL_GetError());
        return false;
    }
    bool okRead = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                       shot->pixels, shot->pitch) == 0;
    // Nothing is saved after a failed read, and okRead then selects which library's error text is
    // logged.
    bool okSave = okRead && IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!okSave)
        logError(LogModule::Render, "RenderSystem: cannot write screenshot '" + file.string() +
                                        "': " + (okRead ? IMG_GetError() : SDL_GetError()));
    SDL_FreeSurface(shot);
    return okSave;
}

}  // namespace engine
