// Test tooling for scenery_run.sh: reads a screenshot of the run (960 x 540, run camera at its
// corner origin) and prints what the scenery shows in it:
//   street=N  pixels of the sky colour on the street (world y 0 .. 0.5)
//   rails=N   pixels of the sky colour on the fence's two rails
//   gap=W     the widest stretch (world units) of open sky just above the fence, among houses
//             and trees
//   scenery_shot_check SHOT.png CAMY ZOOM
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

SDL_Surface* shot = nullptr;
float camy = 0, perunit = 1;

bool skyAt(int x, int row) {
    const auto* p = static_cast<const Uint8*>(shot->pixels) + row * shot->pitch + x * 4;
    // #8FD3F4, the backdrop camera's clear colour.
    return std::abs(p[0] - 0x8F) < 4 && std::abs(p[1] - 0xD3) < 4 && std::abs(p[2] - 0xF4) < 4;
}
// Image row (from the top) of a world y, clamped to the picture.
int rowOf(float y) {
    return std::clamp(shot->h - 1 - int((y - camy) * perunit), 0, shot->h - 1);
}
int skyPixels(float lo, float hi) {
    int n = 0;
    for (int r = rowOf(hi); r <= rowOf(lo); r += 2)
        for (int x = 0; x < shot->w; x += 2)
            n += skyAt(x, r) ? 1 : 0;
    return n;
}
float widestGap(float lo, float hi) {
    int widest = 0, run = 0;
    for (int x = 0; x < shot->w; ++x) {
        bool open = true;
        for (int r = rowOf(hi); r <= rowOf(lo) && open; r += 2)
            open = skyAt(x, r);
        run = open ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest / perunit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scenery_shot_check SHOT.png CAMY ZOOM\n");
        return 2;
    }
    SDL_Surface* raw = IMG_Load(argv[1]);
    if (!raw) {
        std::fprintf(stderr, "scenery_shot_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 2;
    }
    shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!shot) return 2;
    camy = std::strtof(argv[2], nullptr);
    const float zoom = std::strtof(argv[3], nullptr);
    // The view is 3.2 / zoom units high (the run camera fits the design height).
    perunit = shot->h / (3.2f / (zoom > 0 ? zoom : 1));
    std::printf("street=%d rails=%d gap=%.2f\n", skyPixels(0, 0.5f),
                skyPixels(0.63f, 0.72f) + skyPixels(1.03f, 1.12f), widestGap(1.6f, 2.6f));
    SDL_FreeSurface(shot);
    return 0;
}
