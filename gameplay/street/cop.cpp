/*
 * Drives the chaser with two routines started together: begin() runs the walk-in and then one
 * state step per frame, while cekbonus() refreshes adabonus, which accel() and decel() read. The
 * state steps change xs and state, move() applies xs, and cekstate() picks the act from the
 * resulting speed. A pause skips the steps, but the routine keeps yielding.
 */
#include "gameplay/street/cop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(cop, "cop") {
    t.field("state", &cop::state);
    t.field("distance", &cop::distance);
    t.field("xs", &cop::xs);
    t.field("maxspeed", &cop::maxspeed);
    t.field("targetx", &cop::targetx);
}

void cop::started() {
    sortinglayer = "m4";
    sortingorder = 100;
    act("coprun");
    distance = 2.7f;
    maxspeed = 0.16f;
    adabonus = false;
    engine::startRoutine(*this, begin());
    engine::startRoutine(*this, cekbonus());
}

engine::Routine cop::begin() {
    act("copstand");
    co_await engine::nextFrame();
    act("coprun");
    co_await engine::nextFrame();

    // The walk-in: close behind the runner, closing in. Before the runner's first frame there
    // is nobody to follow yet.
    for (player* p = g.p.get(); !p || p->state == introstate; p = g.p.get()) {
        if (p && g.paused == 0) {
            // Placed from distance, not xs: after 60 unpaused frames the gap is down from 2.7 to
            // 1.86.
            x(p->x() - distance);
            distance -= 0.014f;
        }
        co_await engine::nextFrame();
    }
    xs = 0.1f;
    targetx = zub::randomf(1);
    state = accelstate;
    for (;;) {
        if (g.paused == 0) {
            cekstate();
            cekbackgroundchange();
        }
        co_await engine::nextFrame();
    }
}

engine::Routine cop::cekbonus() {
    for (;;) {
        co_await engine::waitSeconds(0.5);
        adabonus = bonusout();
    }
}

bool cop::bonusout() {
    for (const auto& r : g.en)
        if (enemy* p = r.get())
            if (p->nama.find("bonus") != std::string::npos ||
                p->nama.find("en29") != std::string::npos)
                return true;
    return false;
}

void cop::cekstate() {
    switch (state) {
        case waitingstate:
            waiting();
            break;
        case decelstate:
            decel();
            break;
        case accelstate:
            accel();
            break;
        default:
            break;
    }
    // Comparing with exactly 0 works because accel() and decel() set or clamp xs to 0 when
    // stopping.
    act(xs == 0 ? "copstand" : "coprun");
}

void cop::move() {
    // Even at xs 0 the clamp drags it along once the view has moved on far enough.
    x(std::max(g.camxmin - 2.5f, x() + xs));
}

void cop::accel() {
    move();
    player* p = g.p.get();
    if (!p) return;
    const float px = p->x();
    const bool runnerbehind = px < x();
    const bool catchup = p->state == crashstate || p->xs == 0 || (runnerbehind && p->y() > 1);
    if (catchup && x() > px - 2.65f) {
        // From 0.16 this takes 16 frames to drop below 0.03, where xs is cut to 0; multiplying
        // alone would only creep towards it.
        xs *= 0.9f;
        if (xs > 0 && xs < 0.03f) {
            xs = 0;
            state = waitingstate;
            d = 10;
            if (runnerbehind) {
                // It overshot the runner, so it turns round; waiting() makes flipX positive again.
                flipX(-flipX());
                x(std::max(x(), px + 1));
            }
        }
        return;
    }
    xs = std::min(maxspeed, xs + 0.001f);
    if (x() > g.camxmin + targetx || (p->state >= ridestate && p->state <= 79) || adabonus)
        state = decelstate;
}

void cop::decel() {
    if (adabonus) {
        // Reset on every frame with a bonus out, so the random return to chasing waits at least
        // 120 frames after adabonus clears.
        d = 120;
        xs = std::max(xs - 0.01f, -1.f);
    } else {
        xs = std::max(xs - 0.001f, 0.f);
    }
    move();
    d -= 1;
    if (xs == 0 && d < 0 && !adabonus && zub::random(100) > 95) {
        state = accelstate;
        xs = 0.12f;
    }
    // A crash skips that wait: accel() then brings it up to the runner.
    if (player* p = g.p.get(); p && p->state == crashstate) {
        state = accelstate;
        xs = 0.12f;
    }
}

void cop::waiting() {
    player* p = g.p.get();
    if (!p || p->state != runningstate) return;
    // Counts down from the 10 set in accel(), and only while the runner is running.
    d -= 1;
    if (d == 0) {
        state = decelstate;
        flipX(std::fabs(flipX()));
    }
}

// Runs after cekstate(), so parking overrides that frame's step. cekstate() has no case for
// parked, which keeps it at 0.
void cop::cekbackgroundchange() {
    if (g.bgnow <= kBgEarthMax) {
        if (state == parked)
            if (player* p = g.p.get(); p && p->nojump == 0) state = accelstate;
    } else if (state != parked) {
        x(0);
        state = parked;
    }
}
