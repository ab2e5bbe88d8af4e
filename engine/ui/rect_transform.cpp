/*
 * Resolves anchors, pivot and size into rectangles and screen pixels. Sizes are found by asking
 * the parent for its rectangle, up to the canvas, whose rectangle is the screen in canvas units.
 * Points travel the same way: toScreen() turns a point into the parent's space and passes it up
 * until the canvas scale makes it pixels. Nothing is stored between calls, so deep trees repeat
 * the climb for each query.
 */
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(RectTransform, "RectTransform") {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    Vec3 cur = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, cur.z});
}

RectTransform* RectTransform::parentRect() const {
    // A canvas object is the layout root even when it has a parent. For others only the direct
    // parent is looked at; if it has no RectTransform, layout falls back to the whole canvas.
    if (gameObject().getComponent<Canvas>()) return nullptr;
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

namespace {
// Parent rectangle relative to the parent's pivot, in the parent's units.
Rect parentLocalRect(const RectTransform& r) {
    if (RectTransform* p = r.parentRect()) return p->rect();
    Canvas* c = r.canvas();
    if (c && &c->gameObject() != &r.gameObject()) return c->rect();
    // Without a parent rectangle or canvas the anchors add nothing, and the size is sizeDelta
    // alone.
    return {0.f, 0.f, 0.f, 0.f};
}
}  // namespace

Vec2 RectTransform::size() const {
    if (Canvas* c = gameObject().getComponent<Canvas>()) {
        Rect cr = c->rect();
        return {cr.width, cr.height};
    }
    Rect pr = parentLocalRect(*this);
    // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give a width of 180.
    return (anchorMax - anchorMin) * Vec2(pr.width, pr.height) + sizeDelta;
}

Rect RectTransform::rect() const {
    if (Canvas* c = gameObject().getComponent<Canvas>()) return c->rect();
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::toScreen(Vec2 local) const {
    // The canvas rectangle starts at 0,0 and not at a pivot offset, so scaling alone gives pixels.
    if (Canvas* c = gameObject().getComponent<Canvas>()) return local * c->scaleFactor();
    Vec3 ls = transform().localScale();
    Rect pr = parentLocalRect(*this);
    // The anchored position counts from the point between the anchors that the pivot selects:
    // anchors 0 and 1 with pivot 0.5 give the parent's middle.
    Vec2 ref = anchorMin + (anchorMax - anchorMin) * pivot;
    Vec2 inParent = Vec2(pr.x, pr.y) + Vec2(pr.width, pr.height) * ref + anchoredPosition() +
                    local * Vec2(ls.x, ls.y);
    if (RectTransform* p = parentRect()) return p->toScreen(inParent);
    if (Canvas* c = canvas()) return inParent * c->scaleFactor();
    return inParent;
}

Vec2 RectTransform::screenScale() const {
    // Subtracting two mapped points cancels the offsets and leaves the combined scale.
    Vec2 a = toScreen({0.f, 0.f});
    Vec2 b = toScreen({1.f, 1.f});
    return b - a;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    Vec2 bl = toScreen({r.xMin(), r.yMin()});
    Vec2 tl = toScreen({r.xMin(), r.yMax()});
    Vec2 tr = toScreen({r.xMax(), r.yMax()});
    Vec2 br = toScreen({r.xMax(), r.yMin()});
    return {Vec3(bl, 0.f), Vec3(tl, 0.f), Vec3(tr, 0.f), Vec3(br, 0.f)};
}

Rect RectTransform::screenRect() const {
    auto c = worldCorners();
    // A negative scale swaps the corners, so the bounds are searched for, not read from fixed
    // corners.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
