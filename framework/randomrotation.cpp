#include "framework/randomrotation.hpp"

#include <cmath>

#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"

ENGINE_DEFINE_TYPE(randomrotation, "randomrotation") {
    t.field("randomwait", &randomrotation::randomwait);
    t.field("maxangle", &randomrotation::maxangle);
}

void randomrotation::started() {
    flip = zub::random(100) > 50;
    targetangle = anglenow = 0;
    engine::startRoutine(*this, sway());
}

void randomrotation::newTarget() {
    anglenow = targetangle;
    // A negative limit would turn the alternation around; only its size counts.
    float angle = zub::randomf(std::fabs(maxangle));
    if (flip) angle = -angle;
    flip = !flip;
    targetangle = angle;
    duration = std::fabs(angle - anglenow) * 0.03f;
    engine::tween::rotateTo(*tr, zub::quaternion(angle), duration).setEase(engine::Ease::InOutQuad);
}

engine::Routine randomrotation::sway() {
    for (;;) {
        newTarget();
        while (engine::tween::isTweening(*tr))
            co_await engine::waitSeconds(0.5);
        // Without a wait a finished zero-length tween would let this spin inside one frame.
        if (randomwait > 0)
            co_await engine::waitSeconds(randomwait);
        else
            co_await engine::nextFrame();
    }
}
