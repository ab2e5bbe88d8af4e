/*
 * Drifts a void rock left and has it make the next one. cekout() sets height, speed and picture
 * unless uda shows that a successor exists, then moves the rock until it is past the left edge or
 * the void is left.
 */
#include "gameplay/worlds/voidrock.hpp"

#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(voidrock, "voidrock") {
    t.field("xs", &voidrock::xs);
}

namespace {
float rockheight() {
    // Steps down from 2.5 by 0.2: a draw of 3 gives 1.9.
    return 2.5f - 0.2f * static_cast<float>(zub::random(10));
}
}  // namespace

void voidrock::move() {
    if (g.paused != 1) x(x() + xs);
}

engine::Routine voidrock::cekout() {
    if (!uda) {
        y(rockheight());
        xs = -0.005f;
        if (!g.voidrocktype.empty())
            zub::setpic(go, zub::getrandom(g.voidrocktype, "voidrocktype"));
    }
    co_await engine::nextFrame();
    if (!uda) {
        measure();
        for (;;) {
            move();
            // With a g.hscreenwid of 10 and a wid of 2, this holds below 8.
            if (wx() < g.hscreenwid - wid) {
                replicate("voidrock", g.screenwid + zub::randomf(3), rockheight(), false);
                uda = true;
                break;
            }
            co_await engine::nextFrame();
        }
    }
    for (;;) {
        if (g.bgnow <= kBgEarthMax) {
            die();
            co_return;
        }
        move();
        if (wx() + wid + 1 < -g.hscreenwid) {
            die();
            co_return;
        }
        co_await engine::nextFrame();
    }
}
