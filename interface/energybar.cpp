#include "interface/energybar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_color.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "interface/hud_runner.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(energybar, "energybar") {
    t.field("frame", &energybar::frame);
    t.field("bar", &energybar::bar);
    t.method("ceknotifyenergynotenough", &energybar::ceknotifyenergynotenough);
    t.method("energyboost", &energybar::energyboost);
    t.method("tintframe", &energybar::tintframe);
}

energybar::energybar() {
    boost_ = player::onEnergyBoost([this](engine::Transform* bar) {
        if (bar->gameObject().getComponent<::energybar>() == this) energyboost();
    });
}

namespace {

using engine::Ease;
namespace tween = engine::tween;

// Where the pop leaves the bar, relative to its home.
constexpr engine::Vec2 kPopOffset{-0.01f, -0.1f};
// Where the boost's punch takes it, relative to its resting pose.
constexpr engine::Vec2 kBoostOffset{-0.017f, -0.17f};
constexpr float kBoostScale = 1.7f;
// The warning: 25 frames of countdown, the shake and its sound near its end.
constexpr int kWarningFrames = 25;
constexpr int kShakeFrames = 30;

bool onheads() {
    return hud::runnerin(headrunstate);
}

}  // namespace

void energybar::awaken() {
    if (engine::Sprite* b = bar.get()) {
        fullska = ska = b->scale.x;
        // The picture's pivot is its centre: the bar keeps its left end still as it shrinks.
        barleft_ = b->transform().localPosition().x + b->localRect().xMin() * fullska;
    }
    const engine::Vec3 p = tr->position();
    energybarpos = {p.x, p.y};
    fade = pop = false;
    xs = 0;
    mpressvalue = 0;
    sd = 0;
    accel = 0.9f;
    convert = 0.3f;
    bigska = 1.6f;
    color1 = zub::hex2color("58FF2E");
    color2 = zub::hex2color("FFDD00");
    color3 = zub::hex2color("FF4E25");
}

void energybar::onEnable() {
    tr->setLocalScale({1.f, 1.f, 1.f});
    tr->setPosition({energybarpos.x, energybarpos.y, 0.f});
    zub::tint(frame.get(), engine::Color::white());
    engine::startRoutine(*this, energyroutine());
}

engine::Routine energybar::energyroutine() {
    co_await engine::nextFrame();
    tintrule();
    for (;;) {
        // Runs whatever the time scale: only the pause flag holds the bar still.
        if (g.paused == 0) {
            regenerate();
            scalebar();
            tintrule();
            shakerule();
            poprule();
        }
        co_await engine::nextFrame();
    }
}

void energybar::regenerate() {
    if (onheads() || g.endgame) return;
    g.energy1 = std::min(g.energy1 + g.energyadd, g.energy1max);
    if (g.adaburger) g.energy1 = std::min(g.energy1 + 8 * g.energyadd, g.energy1max);
}

void energybar::scalebar() {
    // No maximum (or a broken one) shows an empty bar rather than a division by it.
    float target = 0;
    if (g.energy1max > 0) target = g.energy1 / g.energy1max * fullska;
    if (!std::isfinite(target)) target = 0;
    if (!std::isfinite(xs)) xs = 0;
    xs = xs * accel + (target - ska) * convert;
    ska = std::min(std::max(ska + xs, 0.2f), fullska);
    engine::Sprite* b = bar.get();
    if (!b) return;
    b->scale.x = ska;
    engine::Transform& bt = b->transform();
    engine::Vec3 lp = bt.localPosition();
    lp.x = barleft_ - b->localRect().xMin() * ska;
    bt.setLocalPosition(lp);
}

void energybar::tintrule() {
    engine::Sprite* b = bar.get();
    if (g.energy1 != g.energy1max) {
        if (!onheads() && !fade) {
            zub::tint(b, color3);
            zub::setalpha(b, 0.7f);
            fade = true;
        }
    } else if (fade && zub::r(tr) == 0.f) {
        zub::tint(b, color1);
        zub::setalpha(b, 1.f);
        fade = false;
    }
}

void energybar::shakerule() {
    if (mpressvalue >= 1) {
        d -= 1;
        if (g.mousepress < mpressvalue) {
            // The touch was lifted or replaced: the warning is dropped.
            d = 0;
            mpressvalue = 0;
            sd = 0;
        } else if (d == 1) {
            sd = kShakeFrames;
            zub::playsound("zmiss", 1.f, 0.f);
        }
    }
    if (sd > 0 || (d >= 1 && d <= 4)) {
        zub::setro(tr, static_cast<float>(zub::random(20) - 10));
        sd -= 1;
    } else if (zub::r(tr) != 0.f) {
        zub::setro(tr, 0.f);
    }
}

void energybar::poprule() {
    // Only while the runner is on heads: after a run that ended on its second head the count
    // stays 2 until the next tap, and popping there would undo itself every frame.
    if (g.headcount == 2 && !pop && onheads()) {
        tween::killTweensOf(*tr);
        tr->setPosition({energybarpos.x, energybarpos.y, 0.f});
        tween::scaleTo(*tr, engine::Vec3(bigska, bigska, 1.f), 1.5f).setEase(Ease::InOutQuad);
        tween::moveTo(*tr, {kPopOffset.x, kPopOffset.y, 0.f}, 1.5f)
            .setRelative(true)
            .setEase(Ease::InOutQuad);
        zub::tint(frame.get(), color2);
        pop = true;
    }
    if (pop && !onheads()) {
        tween::killTweensOf(*tr);
        tween::scaleTo(*tr, engine::Vec3(1.f), 0.3f).setEase(Ease::OutQuad);
        tween::moveTo(*tr, {energybarpos.x, energybarpos.y, 0.f}, 0.3f).setEase(Ease::OutQuad);
        zub::tint(frame.get(), engine::Color::white());
        pop = false;
    }
}

void energybar::ceknotifyenergynotenough() {
    d = kWarningFrames;
    mpressvalue = g.mousepress;
}

void energybar::energyboost() {
    if (!go->activeInHierarchy()) return;
    engine::startRoutine(*this, boostroutine());
}

engine::Routine energybar::boostroutine() {
    tween::killTweensOf(*tr);
    // The punch returns to the pose the pop rule holds the bar in, not to wherever an
    // interrupted tween had left it, so boosts never walk the bar away from home.
    const float restska = pop ? bigska : 1.f;
    const engine::Vec2 rest = pop ? energybarpos + kPopOffset : energybarpos;
    const engine::Vec3 restpos{rest.x, rest.y, 0.f};
    const engine::Vec3 out{rest.x + kBoostOffset.x, rest.y + kBoostOffset.y, 0.f};
    const float big = kBoostScale * bigska;
    tween::scaleTo(*tr, engine::Vec3(big, big, 1.f), 0.2f).setEase(Ease::OutQuad);
    tween::scaleTo(*tr, engine::Vec3(restska, restska, 1.f), 0.2f)
        .setDelay(0.2f)
        .setEase(Ease::OutQuad);
    tween::moveTo(*tr, out, 0.2f).setEase(Ease::OutQuad);
    tween::moveTo(*tr, restpos, 0.2f).setDelay(0.2f).setEase(Ease::OutQuad);

    co_await engine::waitSeconds(0.16);
    zub::tintflash(frame.get(), engine::Color(1.f, 235.f / 255.f, 4.f / 255.f, 1.f),
                   engine::Color(1.f, 0.f, 1.f, 1.f), 1.f);
    zub::make("fxboost", -0.3f, 0.f, tr, "all", 0);
    g.energy1 = g.energy1max;
}

void energybar::tintframe() {
    zub::tintflash(frame.get(), engine::Color::white(), engine::Color(1.f, 0.f, 1.f, 1.f), 1.5f);
    zub::tintflash(bar.get(), engine::Color(1.f, 0.f, 0.f, 1.f), engine::Color::white(), 1.5f);
}
