/*
 * Moves a row by a constant step on each loop() call, driven by the routine from onEnable(), until
 * it dies.
 */
#include "gameplay/scenery/patternrow.hpp"

#include "engine/routine/routine_system.hpp"

ENGINE_DEFINE_TYPE(patternrow, "patternrow") {
    t.field("xs", &patternrow::xs);
    t.field("ys", &patternrow::ys);
}

void patternrow::onEnable() {
    engine::startRoutine(*this, loopwhileenabled(this));
}

void patternrow::started() {
    xs = ys = -0.005f;
}

void patternrow::loop() {
    x(x() + xs);
    y(y() + ys);
    if (y() < -3) die();
}
