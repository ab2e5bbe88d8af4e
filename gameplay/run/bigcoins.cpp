/*
 * Checks once a second whether the arc's own x is more than 10 left of g.camxmin, and then removes
 * it.
 */
#include "gameplay/run/bigcoins.hpp"

#include "engine/routine/routine_system.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(bigcoins, "bigcoins") {}

void bigcoins::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine bigcoins::begin() {
    for (;;) {
        co_await engine::waitSeconds(1);
        if (wx() < g.camxmin - 10) {
            die();
            co_return;
        }
    }
}
