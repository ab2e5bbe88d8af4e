/*
 * Runs the walk as an endless routine: wait out the start delay, then step, turn at a bound and
 * yield a frame. Without a routine scheduler the object stays still.
 */
#include "framework/autoseesaw.hpp"

#include <algorithm>

#include "engine/routine/scheduler.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(autoseesaw, "autoseesaw") {
    t.field("xs", &autoseesaw::xs);
    t.field("xmin", &autoseesaw::xmin);
    t.field("xmax", &autoseesaw::xmax);
    t.field("startdelay", &autoseesaw::startdelay);
    t.field("turndelay", &autoseesaw::turndelay);
    t.field("turnFlip", &autoseesaw::turnFlip);
}

void autoseesaw::started() {
    if (engine::RoutineScheduler* s = engine::findSystem<engine::RoutineScheduler>())
        s->run(walk(), engine::Segment::Update, go);
}

engine::Routine autoseesaw::walk() {
    // The scheduler ends this with the object, so `this` is alive at every resume.
    co_await engine::waitSeconds(startdelay);
    for (;;) {
        x(x() + xs);
        // The direction is tested with the bound, so an object outside the range but heading
        // inward isn't turned.
        if ((xs > 0 && x() > xmax) || (xs < 0 && x() < xmin)) {
            xs = -xs;
            // An object at 9 with `xs` 3 and xmax 10 reaches 12 and is put back to 10. Ordering
            // the bounds keeps std::clamp valid if they are swapped.
            x(std::clamp(x(), std::min(xmin, xmax), std::max(xmin, xmax)));
            if (turnFlip) flipX(-flipX());
            co_await engine::waitSeconds(turndelay);
        }
        co_await engine::nextFrame();
    }
}
