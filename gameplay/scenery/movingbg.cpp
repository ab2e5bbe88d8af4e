/*
 * Shifts a background against the camera's y and wraps the offset by the screen height, writing
 * the position only when the offset has changed.
 */
#include "gameplay/scenery/movingbg.hpp"

#include <cmath>

#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(movingbg, "movingbg") {
    t.field("ydiv", &movingbg::ydiv);
    t.field("ynow", &movingbg::ynow);
    t.field("ypos", &movingbg::ypos);
}

void movingbg::onEnable() {
    engine::startRoutine(*this, loopwhileenabled(this));
}

void movingbg::started() {
    y(0);
    ypos = y();
    ynow = 0;
}

void movingbg::loop() {
    engine::ToolkitCamera* cam = g.camera.get();
    if (!cam) return;
    const float camy = zub::y(&cam->transform());
    const float target = -ydiv * camy;
    if (ynow == target) return;
    // No wrap before the screen extents are measured; ynow stays, so the move comes later.
    if (!(g.screenhei > 0)) return;
    ynow = target;
    // fmod keeps the sign of its dividend: with ypos 0, ydiv 0.5 and a screen height of 8, camera
    // y 20 gives -10, which wraps to -2.
    y(std::fmod(ypos - ydiv * camy, g.screenhei));
}
