/*
 * Runs a full-screen fade as one routine: started() sets the colour and, for a fade-in, alpha 0;
 * dofade() then steps the alpha once per frame.
 */
#include "framework/fadescreen.hpp"

#include <algorithm>

#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(fadescreen, "fadescreen") {
    t.field("fadespeed", &fadescreen::fadespeed);
    t.field("fadecolor", &fadescreen::fadecolor);
    t.field("done", &fadescreen::done);
}

void fadescreen::started() {
    tint(fadecolor);
    if (fadespeed < 0) alpha(0.f);
    engine::startRoutine(*this, dofade());
}

engine::Routine fadescreen::dofade() {
    int counter = 0;
    co_await engine::nextFrame();
    // Nine more waits, ten with the one above.
    while (++counter < 10)
        co_await engine::nextFrame();
    if (fadespeed > 0) {
        const float s = std::max(fadespeed, kMinStep);
        while (alpha() > 0.02f) {
            alpha(std::max(alpha() - s, 0.f));
            co_await engine::nextFrame();
        }
        zub::kill(go, 0.f);
        co_return;
    }
    const float s = std::max(-fadespeed, kMinStep);
    // At a speed of -0.04 this takes about 25 frames; min() stops the last step at 1.
    while (alpha() < 1.f) {
        alpha(std::min(alpha() + s, 1.f));
        co_await engine::nextFrame();
    }
    done = true;
}
