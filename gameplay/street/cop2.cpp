/*
 * Keeps the officer in g.misc from started() to removed() and turns a hit into a leap routine that
 * steers towards the runner while grav pulls it back to g.yland. The leap handle is what lets a
 * new hit replace a running leap.
 */
#include "gameplay/street/cop2.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(cop2, "cop2") {
    t.field("grav", &cop2::grav);
    t.method("hit", &cop2::hit);
}

void cop2::started() {
    g.misc.emplace_back(go);
    sortinglayer = "m2";
    // In front of the people of its layer.
    auto order = g.sortingorders.find("m2");
    sortingorder = (order != g.sortingorders.end() ? order->second : 0) + 100;
    jumping = false;
    act("cop2bounce");
    act("cop2hit");
    act("cop2");
    grav = -0.035f;
}

void cop2::cekout() {
    if (x() < g.camxmin - 2) die();
}

void cop2::hit() {
    // One leap at a time: a second hit starts it over rather than running two.
    engine::stopRoutine(leap);
    leap = engine::startRoutine(*this, jump());
}

engine::Routine cop2::jump() {
    jumping = true;
    resetact();
    act("cop2hit");
    ys = 0.4f;
    x(x() + 0.1f);
    y(y() + 0.2f);
    setscale(0.85f * (flipX() < 0 ? -1.f : 1.f), 0.85f);
    bool landed = false;
    for (;;) {
        if (landed) {
            act("cop2bounce");
            co_return;
        }
        if (g.paused == 0) {
            const float target = g.p ? g.p->x() + 1.7f : x();
            // Closes an eighth of the remaining distance per frame, so a gap of 1.6 shrinks to
            // 1.4; the target is read afresh as the runner moves.
            x(x() + (target - x()) * 0.125f);
            // Starting at 0.4 with grav -0.035, it rises for 11 frames before falling.
            ys += grav;
            ny = y() + ys;
            if (ny < g.yland) {
                ny = g.yland;
                landed = true;
            }
            y(ny);
        }
        co_await engine::nextFrame();
    }
}

void cop2::removed() {
    std::erase(g.misc, engine::Ref<engine::GameObject>(go));
}
