/*
 * Dresses the sprite found by the base class with its picture, layer, order and pivot, once, in
 * started().
 */
#include "framework/zubpicture.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(zubpicture, "zubpicture") {
    t.field("pivotX", &zubpicture::pivotX);
    t.field("pivotY", &zubpicture::pivotY);
}

void zubpicture::started() {
    engine::SpriteBase* s = sprite.get();
    zub::setpic(s, go->name());
    zub::setsortinglayer(s, sortinglayer);
    zub::setsortingorder(s, sortingorder);
    // One nonzero coordinate is enough to apply both.
    if (pivotX != 0 || pivotY != 0) zub::setpivot(tr, pivotX, pivotY);
}
