/*
 * Draws a line by stretching and rotating one picture: length and angle come from the two end
 * points, and the horizontal scale from the length over the picture's width.
 */
#include "framework/drawline.hpp"

#include <cmath>

#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(drawline, "drawline") {
    t.field("x1", &drawline::x1);
    t.field("y1", &drawline::y1);
    t.field("x2", &drawline::x2);
    t.field("y2", &drawline::y2);
    t.field("picname", &drawline::picname);
}

namespace {
/// Width of the picture itself, before the sprite's own scale.
float pictureWidth(const engine::SpriteBase& s) {
    if (auto* plain = dynamic_cast<const engine::Sprite*>(&s)) return plain->localRect().width;
    if (auto* sliced = dynamic_cast<const engine::SlicedSprite*>(&s))
        return sliced->localRect().width;
    // Other sprite kinds report 0, which `started` treats as nothing to draw.
    return 0.f;
}
}  // namespace

void drawline::started() {
    len = zub::distance(x1, y1, x2, y2);
    ang = std::atan2(y2 - y1, x2 - x1);
    engine::SpriteBase* s = sprite.get();
    if (!s) {
        zub::trace("drawline: " + go->name() + " has no sprite");
        return;
    }
    // The picture must be set before its width is measured.
    zub::setpic(s, picname);
    zub::setsortinglayer(s, sortinglayer);
    zub::setsortingorder(s, sortingorder);
    lwid = pictureWidth(*s);
    if (lwid <= 0.f || len <= 0.f) {
        // Stretching by len / 0, or to nothing, would give a degenerate transform: draw nothing.
        if (lwid <= 0.f) zub::trace("drawline: picture '" + picname + "' has no width");
        ska = 0;
        s->enabled = false;
    } else {
        // From (0, 0) to (30, 40) the length is 50, so a picture 25 wide is scaled by 2; the y
        // scale, and with it the thickness, is kept.
        ska = len / lwid;
        s->scale = engine::Vec3(ska, s->scale.y, 0.f);
    }
    zub::setro(tr, zub::deg(ang));
}
