/*
 * Drifts a planet left and keeps the chain going: cekout() gives it a speed and picture, measures
 * it a frame later, makes its successor and finally removes it.
 */
#include "gameplay/worlds/planet.hpp"

#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(planet, "planet") {
    t.field("xs", &planet::xs);
}

void planet::move() {
    if (g.paused != 1) x(x() + xs);
}

engine::Routine planet::cekout() {
    if (!uda) {
        xs = -0.003f;
        if (!g.planettype.empty()) zub::setpic(go, zub::getrandom(g.planettype, "planettype"));
    }
    co_await engine::nextFrame();
    if (!uda) {
        measure();
        for (;;) {
            move();
            // With a g.hscreenwid of 10, the successor is made once wx() falls below 4.
            if (wx() + 6 < g.hscreenwid) {
                replicate("planet", g.screenwid + zub::randomf(3), 2, false);
                uda = true;
                break;
            }
            co_await engine::nextFrame();
        }
    }
    for (;;) {
        move();
        if (wx() + wid + 1 < -g.hscreenwid) {
            die();
            co_return;
        }
        co_await engine::nextFrame();
    }
}
