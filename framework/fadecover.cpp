/*
 * Tweens the alpha of the object's own sprite to alphaValue or to zero. Both public calls go
 * through fadeTo(), which replaces a running tween and does nothing when the object has no sprite.
 */
#include "framework/fadecover.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/tween/tween_api.hpp"

ENGINE_DEFINE_TYPE(fadecover, "fadecover") {
    t.field("alphaValue", &fadecover::alphaValue);
    t.method("fadein", &fadecover::fadein);
    t.method("fadeout", &fadecover::fadeout);
}

void fadecover::started() {
    if (!pic) pic = gameObject().getComponent<engine::SpriteBase>();
}

void fadecover::fadein() {
    fadeTo(alphaValue, 0.4f);
}
void fadecover::fadeout() {
    fadeTo(0.f, 0.6f);
}

void fadecover::fadeTo(float a, float seconds) {
    // A call in the scene's first frame comes before started(): take the sprite here too.
    if (!pic) pic = gameObject().getComponent<engine::SpriteBase>();
    engine::SpriteBase* s = pic.get();
    if (!s) return;
    // The old tween has to go first, or two tweens would write the same alpha in every frame.
    if (engine::tween::isTweening(*s)) engine::tween::killTweensOf(*s, false);
    engine::tween::fadeTo(*s, a, seconds).setUnscaled(true);
}
