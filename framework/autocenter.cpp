/*
 * Re-measures the bounds every frame, so the object follows changes in its width.
 */
#include "framework/autocenter.hpp"

#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(autocenter, "autocenter") {}

void autocenter::started() {
    xx = x();
    engine::startRoutine(*this, centre());
}

engine::Routine autocenter::centre() {
    for (;;) {
        bb = zub::getbounds(tr);
        // Computed from the stored `xx`, not the current x, so shifts don't add up: with `xx` 10
        // and width 4, x stays 8.
        x(xx - bb.size().x * 0.5f);
        co_await engine::nextFrame();
    }
}
