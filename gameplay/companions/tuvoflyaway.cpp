/*
 * Drifts by a fixed step on every loop call, with no time factor, and dies by its horizontal
 * distance from the runner alone.
 */
#include "gameplay/companions/tuvoflyaway.hpp"

#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(tuvoflyaway, "tuvoflyaway") {
    t.field("xs", &tuvoflyaway::xs);
    t.field("ys", &tuvoflyaway::ys);
}

void tuvoflyaway::started() {
    sortinglayer = "m4";
    sortingorder = 0;
    act("bonus3");
    r(20);
    xs = 0.015f;
    ys = 0.02f;
}

void tuvoflyaway::loop() {
    x(x() + xs);
    y(y() + ys);
    // Without a runner the view's left edge stands in for it.
    const player* pl = g.p.get();
    const float behind = pl ? zub::x(&pl->gameObject()) : g.camxmin;
    // With the runner at 30 it dies once its x is below 20; while it is ahead the difference is
    // negative and it stays.
    if (behind - x() > 10) die();
}
