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

/// Sends a capture's submissions again as plain SDL calls, in order, each with its clip rect and
/// blend mode (nothing sorted, culled or projected); returns the geometry calls made. The caller
/// clears before and flushes or presents after; the clip rect is left off.
inline int replayCapture(SDL_Renderer* r, const FrameCapture& cap) {
    int calls = 0;
    const CapturedDraw* last = nullptr;
    for (const CapturedDraw& d : cap.draws) {
        const bool sameClip = last && last->clipped == d.clipped &&
                              (!d.clipped || SDL_RectEquals(&last->clip, &d.clip));
        if (!sameClip) SDL_RenderSetClipRect(r, d.clipped ? &d.clip : nullptr);
        last = &d;
        if (d.fill) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRect(r, &d.clip);
            continue;
        }
        if (d.texture)
            SDL_SetTextureBlendMode(d.texture, d.blend);
        else
            SDL_SetRenderDrawBlendMode(r, d.blend);
        SDL_RenderGeometry(r, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                           d.indices.data(), static_cast<int>(d.indices.size()));
        ++calls;
    }
    SDL_RenderSetClipRect(r, nullptr);
    return calls;
}

}  // namespace engine
