/*
 * Lays a picture out as a grid of 4 by 4 vertices whose outer cells hold the borders. draw(),
 * record() and worldBounds() each call shown() once and hand the result to gridOf() or rectOf(),
 * so one call works with one picture throughout. gridOf() computes positions and texture
 * coordinates, and submitGrid() of the base class turns them into triangles.
 */
#include "engine/toolkit/sliced_sprite.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(SlicedSprite, "SlicedSprite") {
    t.field("dimensions", &SlicedSprite::dimensions);
}

namespace {
// Two borders that do not fit in `length` shrink by the same factor.
void fitBorders(float length, float& a, float& b) {
    // The second test keeps a negative length from leading to a division by zero when both borders
    // are 0.
    if (a + b > length && a + b > 0) {
        // Borders 20 and 40 in a length of 30 give k = 0.5, so they become 10 and 20.
        const float k = std::max(length, 0.f) / (a + b);
        a *= k;
        b *= k;
    }
}
}  // namespace

Rect SlicedSprite::localRect() const {
    return rectOf(shown());
}

Rect SlicedSprite::rectOf(const Shown& s) const {
    const SpriteDefinition* d = s.definition;
    if (!d) return {};
    const float ppu = s.collection->pixelsPerUnit();
    const float w = std::max(dimensions.x, 0.f) / ppu, h = std::max(dimensions.y, 0.f) / ppu;
    return {-d->pivot.x * w, -d->pivot.y * h, w, h};
}

bool SlicedSprite::grid(float xs[4], float us[4], float ys[4], float vs[4]) const {
    return gridOf(shown(), xs, us, ys, vs);
}

bool SlicedSprite::gridOf(const Shown& s, float xs[4], float us[4], float ys[4],
                          float vs[4]) const {
    const SpriteDefinition* d = s.definition;
    if (!d) return false;
    const SpriteCollection& c = *s.collection;
    const float ppu = c.pixelsPerUnit();
    const Rect r = rectOf(s);
    float l = d->border.x, b = d->border.y, rt = d->border.z, t = d->border.w;
    // Borders never exceed the picture they are cut from.
    fitBorders(d->rect.width, l, rt);
    fitBorders(d->rect.height, b, t);
    const float ul = l / c.size().x, ur = rt / c.size().x;
    const float vb = b / c.size().y, vt = t / c.size().y;
    // Only the drawn borders shrink with the box; the texture coordinates keep the borders found
    // above, so a small box squeezes its corners rather than cropping them.
    float gl = l, gr = rt, gb = b, gt = t;
    fitBorders(std::max(dimensions.x, 0.f), gl, gr);
    fitBorders(std::max(dimensions.y, 0.f), gb, gt);
    // With dimensions.x = 100, 100 pixels per unit, pivot.x = 0.5 and borders of 20, xs becomes
    // -0.5, -0.3, 0.3, 0.5.
    xs[0] = r.xMin();
    xs[1] = r.xMin() + gl / ppu;
    xs[2] = r.xMax() - gr / ppu;
    xs[3] = r.xMax();
    ys[0] = r.yMin();
    ys[1] = r.yMin() + gb / ppu;
    ys[2] = r.yMax() - gt / ppu;
    ys[3] = r.yMax();
    us[0] = d->uvMin.x;
    us[1] = d->uvMin.x + ul;
    us[2] = d->uvMax.x - ur;
    us[3] = d->uvMax.x;
    vs[0] = d->uvMax.y;  // texture rows run downwards
    vs[1] = d->uvMax.y - vb;
    vs[2] = d->uvMin.y + vt;
    vs[3] = d->uvMin.y;
    return true;
}

void SlicedSprite::draw(RenderContext& ctx) {
    const Shown s = shown();
    float xs[4], us[4], ys[4], vs[4];
    if (gridOf(s, xs, us, ys, vs)) submitGrid(ctx, *s.collection, xs, us, 4, ys, vs, 4);
}

void SlicedSprite::record(FrameRecorder& out) {
    const Shown s = shown();
    float xs[4], us[4], ys[4], vs[4];
    if (gridOf(s, xs, us, ys, vs)) submitGrid(out, *s.collection, xs, us, 4, ys, vs, 4, &out);
}

Bounds SlicedSprite::worldBounds() const {
    const Shown s = shown();
    // Without a picture the bounds are a point at the object's position.
    if (!s.definition) return {Vec3(transform().position()), Vec3(0.f)};
    const Rect r = rectOf(s);
    return boundsOf({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()});
}

}  // namespace engine
