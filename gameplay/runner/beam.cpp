/*
 * Stretches a picture by tweens on its transform: up from nearly flat at the start, then larger or
 * down to almost nothing on request. Both requests first kill the running tweens, since an
 * unfinished one would go on writing the same scale.
 */
#include "gameplay/runner/beam.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "gameplay/street/enemy.hpp"

ENGINE_DEFINE_TYPE(beam, "beam") {
    t.method("grow", &beam::grow).method("shrink", &beam::shrink);
}

void beam::started() {
    engine::Transform* up = tr->parent();
    parent = up ? up->gameObject().getComponent<enemy>() : nullptr;
    // A wider person stands in a wider beam.
    if (engine::SpriteBase* s = sprite.get())
        if (enemy* p = parent.get()) s->scale = engine::Vec3(5 * p->wid, 1, 1);
    scaleY(0.1f);
    engine::tween::scaleAxisTo(*tr, engine::Axis::Y, 1.6f, 0.5f).setEase(engine::Ease::OutQuad);
}

void beam::grow() {
    engine::tween::killTweensOf(*tr);
    if (sprite) zub::setpic(sprite.get(), "beam2");
    engine::tween::scaleTo(*tr, engine::Vec3(1.4f, 3, 1), 0.5f).setEase(engine::Ease::OutQuad);
}

void beam::shrink() {
    // Only the height is tweened, so a beam caught while growing keeps the width it has reached.
    engine::tween::killTweensOf(*tr);
    engine::tween::scaleAxisTo(*tr, engine::Axis::Y, 0.01f, 0.3f).setEase(engine::Ease::OutQuad);
}
