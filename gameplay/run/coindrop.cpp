/*
 * Moves one picture down the screen with growing speed and, once it is a full unit below the
 * bottom edge, puts it back above the top at a new random x, so the same object is used again and
 * again.
 */
#include "gameplay/run/coindrop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/run/coin.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(coindrop, "coindrop") {
    t.field("ys", &coindrop::ys);
    t.field("grav", &coindrop::grav);
}

void coindrop::started() {
    x(zub::randomf(g.screenwid) - g.hscreenwid);
    y(g.hscreenhei + 0.5f);
    ys = -zub::randomf(0.1f);
    grav = -0.0015f;
    setscale(0.5f, 0.5f);
    engine::SpriteAnimator* anim = gameObject().getComponent<engine::SpriteAnimator>();
    if (!anim && a) anim = a->getComponent<engine::SpriteAnimator>();
    if (anim) {
        anim->play();
        anim->setFrame(runcoins::randomframe(anim->frameCount()));
    }
}

void coindrop::loop() {
    move();
}

void coindrop::move() {
    ys += grav;
    y(y() + ys);
    if (y() < -1 - g.hscreenhei) {
        y(g.hscreenhei + 0.5f);
        // Drawn afresh because grav has been adding to the speed all the way down.
        ys = -zub::randomf(0.05f);
        x(zub::randomf(g.screenwid) - g.hscreenwid);
    }
}
