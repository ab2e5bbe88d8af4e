#include "gameplay/run/coin.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zubclip.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(coin, "coin") {
    t.field("xs", &coin::xs);
    t.field("ys", &coin::ys);
    t.field("grav", &coin::grav);
}

namespace {
// Margin below the view before a falling coin is dropped.
constexpr float kBelowView = 1.f;
// Without a camera: this far below the ground.
constexpr float kBelowGround = 8.f;

// The clip of the coin's picture: the animator on itself or its child "a".
engine::SpriteAnimator* spin(zubmovieclip& mc) {
    if (auto* anim = mc.gameObject().getComponent<engine::SpriteAnimator>()) return anim;
    engine::GameObject* art = mc.a.get();
    return art ? art->getComponent<engine::SpriteAnimator>() : nullptr;
}
}  // namespace

float runcoins::floorofplay() {
    if (engine::ToolkitCamera* cam = g.camera.get()) return cam->worldRect().yMin() - kBelowView;
    return g.yland - kBelowGround;
}

int runcoins::randomframe(int count) {
    return count > 1 ? zub::random(count - 1) : 0;
}

void coin::started() {
    g.allcoins.emplace_back(this);
    xs = zub::randomf(g.uphigh ? 0.1f : 0.04f) + 0.01f;
    ys = zub::randomf(g.uphigh ? 0.15f : 0.1f) + 0.25f;
    if (zub::random(100) > 50) xs = -xs;
    grav = -0.02f;
    // The start frame is drawn over the frames the clip really has.
    if (engine::SpriteAnimator* anim = spin(*this)) {
        anim->play();
        anim->setFrame(runcoins::randomframe(anim->frameCount()));
    }
}

void coin::loop() {
    move();
}

void coin::move() {
    x(x() + xs);
    ys += grav;
    y(y() + ys);
    if (g.bgnow <= kBgEarthMax && y() < g.yland) {
        y(g.yland);
        xs *= 0.8f;
        ys *= -0.5f;
    }
    // Left behind; or fallen out of the view where the camera will never pass it (the special
    // worlds have no street to land on, and a standing runner leaves the camera still).
    if (wx() < g.camxmin - 2 || wy() < runcoins::floorofplay()) die();
}

void coin::removed() {
    std::erase(g.allcoins, engine::Ref<coin>(this));
}
