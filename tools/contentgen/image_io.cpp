/*
 * Wraps the caller's pixels in an SDL surface and lets SDL_image write them as a PNG, logging a
 * failure of either step.
 */
#include "tools/contentgen/image_io.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>

namespace cg {

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
    // The surface borrows the pixels without copying, so rgba must hold w * h * 4 bytes and
    // outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        std::cerr << "contentgen: cannot make a surface for " << path << ": " << SDL_GetError()
                  << "\n";
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) std::cerr << "contentgen: cannot write " << path << ": " << IMG_GetError() << "\n";
    return rc == 0;
}

}  // namespace cg
