/*
 * Drives the bus right by xs a frame while d counts down from 35; the roof act is attached at 0.
 */
#include "gameplay/worlds/bus.hpp"

#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

ENGINE_DEFINE_TYPE(bus, "bus") {
    t.field("xs", &bus::xs);
}

void bus::started() {
    d = 35;
    xs = 0.4f;
    zub::playsound("zbus");
}

void bus::loop() {
    d -= 1;
    x(x() + xs);
    // Set afresh from g.yland each frame, so the shaking never adds up.
    y(g.yland - zub::randomf(0.03f));
    if (d == 0) zub::attachani(g.playername.value_or("") + "roof", -2.4f, 2.44f, tr, "all", 0, false);
    if (g.bgnow > kBgEarthMax || d < -100) die();
}
