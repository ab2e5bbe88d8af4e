/*
 * Enabling records the time and the alpha step; `update` then holds fromAlpha through the delay
 * and adds the step each frame until real time runs out.
 */
#include "framework/autofadegameobject.hpp"

#include "framework/zub_motion.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(autofadegameobject, "autofadegameobject") {
    t.field("delay", &autofadegameobject::delay);
    t.field("fadeTime", &autofadegameobject::fadeTime);
    t.field("fromAlpha", &autofadegameobject::fromAlpha);
    t.field("toAlpha", &autofadegameobject::toAlpha);
}

void autofadegameobject::onEnable() {
    timestart = zub::detail::realTime();
    astep = zub::detail::alphaStep(fromAlpha, toAlpha, fadeTime, g.targetFPS);
}

void autofadegameobject::update() {
    if (!begin) {
        alpha(fromAlpha);
        if (zub::detail::realPassed(timestart, delay)) begin = true;
        return;
    }
    alpha(alpha() + astep);
    if (zub::detail::realPassed(timestart, delay + fadeTime)) {
        // The step assumes the target frame rate while the end follows the clock, so the last
        // value is set outright.
        alpha(toAlpha);
        setEnabled(false);
    }
}
