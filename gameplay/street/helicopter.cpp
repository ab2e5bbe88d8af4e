#include "gameplay/street/helicopter.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/music.hpp"
#include "framework/zub.hpp"
#include "framework/zub_music.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(helicopter, "helicopter") {
    t.field("forwardangle", &helicopter::forwardangle);
    t.field("ischopper", &helicopter::ischopper);
}

namespace {

struct runnerview {
    float x = 0, y = 0;
    int state = runningstate;
};
runnerview runnerat() {
    if (player* p = g.p.get()) return {p->x(), p->y(), p->state};
    return {};
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

void helicopter::started() {
    registerflyer();
    engine::startRoutine(*this, begin());
}

engine::Routine helicopter::begin() {
    ischopper = nama != "witch";
    forwardangle = ischopper ? 20.f : 5.f;

    // Waiting off screen.
    d = 100;
    while (d > 0) {
        x(g.camxmax + 3);
        if (runnerat().state > fallstate || g.bgnow > kBgEarthMax || g.enfly.size() >= 2) {
            die();
            co_return;
        }
        if (d == 80 && ischopper)
            if (music* loop = zub::playloop("zhelicopter", 1, true, 0.15f)) sfx = loop;
        d -= 1;
        co_await engine::nextFrame();
    }

    // Coming in: the camera outruns it, so it drifts into view from the right.
    if (engine::GameObject* shown = actgo.get())
        engine::tween::localMoveAxisTo(shown->transform(), engine::Axis::Y, zub::y(shown) + 0.8f,
                                       1.2f)
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo);
    xs = 0.05f;
    int waited = 0;
    while (x() > g.camxmax) {
        if (g.paused == 0) {
            // A camera that stopped never lets it arrive: it leaves instead of waiting for ever.
            if (runnerat().state >= crashstate || g.bgnow > kBgEarthMax ||
                ++waited > kComeInFrames) {
                die();
                co_return;
            }
            x(x() + xs);
        }
        co_await engine::nextFrame();
    }

    // Arrival: clear the street ahead and start a line of 15 under it.
    const float hoveroffset = ischopper ? 3.f : 1.5f;
    const float easing = 20;
    g.nextperson = g.camxmax + 1;
    zub::trace("Helicopter set nextperson at " + num(g.nextperson));
    commonclass::removepeopleafter(g.camxmax);
    g.linetotal = 15;
    g.nextline = 35 + zub::random(8);
    if (!ischopper) zub::playsound("zwitch");
    d = 100 + zub::random(40);

    // Hovering at the right edge, leaning forward near the end.
    for (;;) {
        if (g.paused == 0) {
            d -= 1;
            x(x() + (g.camxmax + hoveroffset - x()) / easing);
            if (d <= 29) r(r() + (forwardangle - r()) / easing);
            const bool onlyflyer = g.enfly.size() == 1;
            if (d < 0 || (runnerat().state >= flyingstate && onlyflyer)) break;
        }
        co_await engine::nextFrame();
    }

    // The sweep leftwards across the view.
    xs = 0;
    if (!ischopper) zub::playsound("zwitchfly");
    while (x() > g.camxmin - 6) {
        if (g.paused == 0) {
            x(x() + xs);
            xs = std::max(xs - 0.008f, -0.7f);
            const runnerview pl = runnerat();
            if (ischopper) {
                r(r() + (forwardangle + 10 - r()) / 30);
                if (pl.state == headrunstate && pl.x > x() - 4) xs = std::max(xs - 0.01f, -0.7f);
            } else {
                // The witch follows the runner's height, never lower than 3 over the street.
                y(y() + (std::max(g.yland + 3, pl.y + 0.2f) - y()) / 20);
                if (pl.state == headrunstate && pl.x > x() - 2) xs = std::max(xs - 0.01f, -0.7f);
            }
        }
        co_await engine::nextFrame();
    }

    if (ischopper) {
        g.avoidcount += 1;
        if (g.avoidcount >= 3) commonclass::achievement(kAchievementChopperDodger);
    }
    die();
}

void helicopter::removed() {
    // Whatever ends the obstacle ends its engine loop with it.
    if (music* loop = sfx.get()) {
        loop->fadein = false;
        loop->fadeout = true;
        loop->fadeoutmusic(0.2f);
    }
    flyingenemy::removed();
}
