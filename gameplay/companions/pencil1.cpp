/*
 * Runs one routine per hanging pencil that checks, on each unpaused frame, first for a stopped
 * runner and then for leaving play. uda lets the slide start only once, while cekout goes on
 * during the slide and may end the pencil before it finishes.
 */
#include "gameplay/companions/pencil1.hpp"

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "gameplay/companions/pencil2.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(pencil1, "pencil1") {}

void pencil1::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine pencil1::begin() {
    for (;;) {
        if (g.paused == 0) {
            cekend();
            if (!gameObject().isAlive()) co_return;
            cekout();
            // cekout may just have called die, and a dead pencil must not wait for another frame.
            if (!gameObject().isAlive()) co_return;
        }
        co_await engine::nextFrame();
    }
}

void pencil1::cekend() {
    const player* pl = g.p.get();
    if (uda || !pl || pl->xs != 0) return;
    uda = true;
    slidepencilout(*this, 6, 0.5f);
}

void pencil1::cekout() {
    if (g.bgnow > kBgEarthMax) {
        if (wx() < g.camxmin - 2) die();
    } else {
        die();
    }
}
