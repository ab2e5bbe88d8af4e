/*
 * Hands the starting height to zub::initfloating, then replaces y with the result of zub::floating
 * on each loop.
 */
#include "framework/autoyfloat.hpp"

#include "framework/zub_motion.hpp"

ENGINE_DEFINE_TYPE(autoyfloat, "autoyfloat") {
    t.field("range", &autoyfloat::range);
    t.field("speed", &autoyfloat::speed);
}

void autoyfloat::started() {
    zub::initfloating(go, y(), range, speed);
}

void autoyfloat::loop() {
    y(zub::floating(go, y()));
}
