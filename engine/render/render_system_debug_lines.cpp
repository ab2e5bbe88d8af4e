/*
 * Draws the immediate shapes and debug lines held in the overlay store, and lets callers add to
 * that store. Triangles and quads go through the geometry batch, then lines go straight to SDL, so
 * lines end up on top. drawOverlay only reads the store; it removes nothing from it.
 */
#include "engine/render/render_system.hpp"

#include <SDL.h>

#include <vector>

#include "engine/core/system.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/render_system_internal.hpp"

namespace engine {

void RenderSystem::Impl::drawOverlay(detail::GeometryBatch& batch) {
    for (const detail::ImmediateBatch& b : overlay.batches) {
        const auto& v = b.vertices;
        if (b.primitive == ImmediatePrimitive::Triangles) {
            // Vertices that do not fill a triangle are dropped: 7 / 3 * 3 gives 6. Null indices
            // mean the vertices are taken in order.
            batch.drawTriangles(b.texture, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0,
                                b.blend);
        } else if (b.primitive == ImmediatePrimitive::Quads) {
            std::vector<int> idx;
            // Each quad becomes the triangles 0,1,2 and 0,2,3, sharing its diagonal. With 10
            // vertices q takes 0 and 4, and the last two vertices are left out.
            for (int q = 0; q + 3 < static_cast<int>(v.size()); q += 4)
                idx.insert(idx.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
            if (!idx.empty())
                batch.drawTriangles(b.texture, v.data(), static_cast<int>(v.size()), idx.data(),
                                    static_cast<int>(idx.size()), b.blend);
        }
    }
    // The lines below bypass the batch, so its pending triangles must be submitted first or they
    // would land over the lines.
    batch.flush();
    auto line = [&](Vec2 a, Vec2 b, const Color& c) {
        const SDL_FPoint pa = batch.project(a), pb = batch.project(b);
        const SDL_Color sc = detail::toSdlColor(c);
        SDL_SetRenderDrawColor(renderer, sc.r, sc.g, sc.b, sc.a);
        SDL_RenderDrawLineF(renderer, pa.x, pa.y, pb.x, pb.y);
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const detail::ImmediateBatch& b : overlay.batches) {
        if (b.primitive != ImmediatePrimitive::Lines) continue;
        // Two vertices make a line in the colour of the first. Written as i + 1 < size, the test
        // also holds for an empty batch, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < b.vertices.size(); i += 2)
            line(b.vertices[i].position, b.vertices[i + 1].position, b.vertices[i].color);
    }
    for (const detail::DebugLine& l : overlay.lines)
        line(Vec2(l.from), Vec2(l.to), l.color);
    if (capture) {
        for (const detail::ImmediateBatch& b : overlay.batches)
            if (b.primitive == ImmediatePrimitive::Lines)
                capture->lines += static_cast<int>(b.vertices.size() / 2);
        capture->lines += static_cast<int>(overlay.lines.size());
    }
}

// Stores the time at which the line ends: at now = 10, a duration of 2 gives 12, while 0 or a
// negative one gives 10.
void RenderSystem::addDebugLine(Vec3 from, Vec3 to, Color color, float durationSeconds) {
    impl_->overlay.lines.push_back(
        {from, to, color, impl_->overlay.now + (durationSeconds > 0.f ? durationSeconds : 0.0)});
}

int RenderSystem::debugLineCount() const {
    return static_cast<int>(impl_->overlay.lines.size());
}

namespace detail {
// Null when no render system is found. The pointer leads into that system's own state, so it must
// not be kept beyond the system's life.
OverlayStore* currentOverlay() {
    RenderSystem* rs = engine::findSystem<RenderSystem>();
    return rs ? &rs->impl_->overlay : nullptr;
}
}  // namespace detail

}  // namespace engine
