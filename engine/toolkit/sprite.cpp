/*
 * Draws a picture as a grid of 2 by 2 vertices, the smallest that submitGrid() of the base class
 * accepts. draw() and record() share submit() and differ only in whether a recorder is passed on,
 * so both produce the same quad.
 */
#include "engine/toolkit/sprite.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(Sprite, "Sprite") {}

Rect Sprite::localRect() const {
    return rectOf(shown());
}

Rect Sprite::rectOf(const Shown& s) {
    const SpriteDefinition* d = s.definition;
    if (!d) return {};
    const float ppu = s.collection->pixelsPerUnit();
    const float w = d->rect.width / ppu, h = d->rect.height / ppu;
    // A picture 200 wide at 100 pixels per unit with pivot.x = 0.25 spans x from -0.5 to 1.5.
    return {-d->pivot.x * w, -d->pivot.y * h, w, h};
}

void Sprite::draw(RenderContext& ctx) {
    submit(ctx, nullptr);
}

void Sprite::record(FrameRecorder& out) {
    // The recorder goes in twice: as the context and as the pointer that selects the recording
    // path.
    submit(out, &out);
}

void Sprite::submit(RenderContext& ctx, FrameRecorder* recording) {
    const Shown s = shown();
    const SpriteDefinition* d = s.definition;
    if (!d) return;
    const Rect r = rectOf(s);
    const float xs[2] = {r.xMin(), r.xMax()}, ys[2] = {r.yMin(), r.yMax()};
    const float us[2] = {d->uvMin.x, d->uvMax.x};
    const float vs[2] = {d->uvMax.y, d->uvMin.y};  // texture rows run downwards
    submitGrid(ctx, *s.collection, xs, us, 2, ys, vs, 2, recording);
}

Bounds Sprite::worldBounds() const {
    const Shown s = shown();
    if (!s.definition) return {Vec3(transform().position()), Vec3(0.f)};
    const Rect r = rectOf(s);
    return boundsOf({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()});
}

}  // namespace engine
