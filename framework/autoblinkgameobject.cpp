/*
 * Adds a signed alpha step each frame and reverses its sign at the end of each half cycle. Real
 * time decides when the half cycle is over, then the counter `d` holds off the turn for some
 * further frames.
 */
#include "framework/autoblinkgameobject.hpp"

#include "framework/zub_motion.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(autoblinkgameobject, "autoblinkgameobject") {
    t.field("delay", &autoblinkgameobject::delay);
    t.field("fadeTime", &autoblinkgameobject::fadeTime);
    t.field("fromAlpha", &autoblinkgameobject::fromAlpha);
    t.field("toAlpha", &autoblinkgameobject::toAlpha);
}

void autoblinkgameobject::started() {
    alpha(fromAlpha);
    // A frame count: a fadeTime of 0.5 gives 5.
    showtime = static_cast<int>(fadeTime * 10.f);
    d = showtime;
    timestart = zub::detail::realTime();
    astep = zub::detail::alphaStep(fromAlpha, toAlpha, fadeTime, g.targetFPS);
}

void autoblinkgameobject::update() {
    if (!udastarted) return;
    alpha(alpha() + astep);
    if (!zub::detail::realPassed(timestart, delay + fadeTime)) return;
    if (d > 0) {
        --d;
        return;
    }
    timestart = zub::detail::realTime();
    // The sign still describes the half cycle just finished, so this must run before the flip.
    alpha(astep > 0 ? toAlpha : fromAlpha);
    d = showtime;
    astep = -astep;
}
