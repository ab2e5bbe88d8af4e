#pragma once
// What one composed frame sent to SDL, recorded for benchmarks that replay the same geometry as
// plain SDL calls (see RenderSystem::setFrameCapture). Nothing is recorded unless a capture is
// set; with none, the render path only tests one null pointer per batch.
#include <vector>

#include <SDL.h>

namespace engine {

/// One SDL submission: a camera's solid-colour clear, or one SDL_RenderGeometry call.
struct CapturedDraw {
    bool fill = false;           // a clear: SDL_RenderFillRect of `clip` in `color`
    bool clipped = false;        // a clip rect was in force
    SDL_Rect clip{0, 0, 0, 0};   // SDL pixels, origin top-left
    SDL_Color color{0, 0, 0, 0};
    SDL_Texture* texture = nullptr;  // the renderer's; valid while its engine Texture lives
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct FrameCapture {
    std::vector<CapturedDraw> draws;  // in submission order
    int renderers = 0;                // renderers drawn, after culling, over every camera
    int lines = 0;                    // debug and immediate lines: drawn as SDL lines, not recorded

    void clear() {
        draws.clear();
        renderers = 0;
        lines = 0;
    }
};

}  // namespace engine
