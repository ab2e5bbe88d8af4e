/*
 * Spawns pattern rows on a countdown: a diagonal of nine at the start, then one more whenever d
 * runs out.
 */
#include "gameplay/scenery/bgpattern.hpp"

#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(bgpattern, "bgpattern") {
    t.field("delay", &bgpattern::delay);
    t.field("ystart", &bgpattern::ystart);
    t.field("xspacing", &bgpattern::xspacing);
    t.field("yspacing", &bgpattern::yspacing);
}

void bgpattern::onEnable() {
    engine::startRoutine(*this, loopwhileenabled(this));
}

void bgpattern::started() {
    // Assigned here, so values loaded into these fields before the start do not survive it.
    yspacing = 0.62f;
    xspacing = 0.55f;
    ystart = 3;
    delay = 120;
    d = 120;
    // The last row, i = 8, lands at x -4.4, y -1.96.
    for (int i = 0; i < 9; ++i)
        zub::make("patternrow", -xspacing * static_cast<float>(i),
                  ystart - yspacing * static_cast<float>(i), nullptr, "all", 0);
}

void bgpattern::loop() {
    d -= 1;
    if (d > 0) return;
    d = delay;
    zub::make("patternrow", 0, ystart, nullptr, "all", 0);
}
