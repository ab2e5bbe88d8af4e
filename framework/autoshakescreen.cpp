/*
 * Uses the shared counter g.shakescreen as both the remaining length of the shake and the source
 * of its left-right alternation.
 */
#include "framework/autoshakescreen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(autoshakescreen, "autoshakescreen") {
    t.field("dx", &autoshakescreen::dx);
    t.field("dy", &autoshakescreen::dy);
}

void autoshakescreen::start() {
    // Replaces any values that `dx` and `dy` held before the first frame.
    dx = 0.1f;
    dy = 0.02f;
}

void autoshakescreen::lateUpdate() {
    if (g.shakescreen < 1) return;
    if (engine::ToolkitCamera* cam = g.camera.get()) {
        engine::Transform& t = cam->transform();
        campos = t.position();
        const float r = engine::random().range(0.f, dx);
        // Even counts push right and odd counts left, each by 0.1 to 0.2 from the camera's current
        // position.
        xx = g.shakescreen % 2 == 0 ? campos.x + 0.1f + r : campos.x - 0.1f - r;
        const float s = engine::random().range(0.f, dy);
        yy = zub::random(100) > 50 ? campos.y + s : campos.y - s;
        t.setPosition({xx, yy, campos.z});
    }
    // Counts down without a camera too, so a shake still runs out.
    --g.shakescreen;
}
