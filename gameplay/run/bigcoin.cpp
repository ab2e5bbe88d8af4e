/*
 * Pays out on the first trigger contact and otherwise checks once a second whether the view has
 * left it behind. Both ways end in die.
 */
#include "gameplay/run/bigcoin.hpp"

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(bigcoin, "bigcoin") {
    t.method("collect", &bigcoin::collect);
}

void bigcoin::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine bigcoin::begin() {
    for (;;) {
        co_await engine::waitSeconds(1);
        if (wx() < g.camxmin - 1.5f) {
            die();
            co_return;
        }
    }
}

void bigcoin::onTriggerEnter2D(engine::Collider2D&) {
    // Only the runner's layer meets the pickup layer.
    collect();
}

void bigcoin::collect() {
    if (paid_) return;
    // Set before paying, so a further contact that arrives after die was called finds it set and
    // pays nothing.
    paid_ = true;
    commonclass::makecoins(&gameObject(), 3 * g.multiplier, -0.8f);
    commonclass::popcoins(3 * g.multiplier, wx(), wy() + 1);
    die();
}
