/*
 * Rocks a transform between two rotations that are fixed on the first frame. While swinging, each
 * frame adds the elapsed time to a clock, turns a sine of it into a blend amount and then shrinks
 * the amplitude. Clock, phase and amplitude are shared state, so restarting a swing means setting
 * all three, as the punch does.
 */
#include "gameplay/runner/pendulum.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "framework/zub.hpp"

namespace {
constexpr float kHalfPi = 1.5707964f;
}

ENGINE_DEFINE_TYPE(pendulum, "pendulum") {
    t.field("angle", &pendulum::angle);
    t.field("speed", &pendulum::speed);
    t.field("startPos", &pendulum::startPos);
    t.field("autostart", &pendulum::autostart);
    t.field("friction", &pendulum::friction);
    t.field("factor", &pendulum::factor);
    t.field("offset", &pendulum::offset);
    t.field("startTime", &pendulum::startTime);
    t.field("swing", &pendulum::swing);
    t.method("startswing", &pendulum::startswing);
    t.method("stopswing", &pendulum::stopswing);
    t.method("resettimer", &pendulum::resettimer);
}

void pendulum::started() {
    factor = 1;
    offset = 0;
    swing = autostart;
    if (startPos == StartPos::Left) offset = kHalfPi;
    if (startPos == StartPos::Right) offset = -kHalfPi;
    qStart = zub::quaternion(angle);
    qEnd = zub::quaternion(-angle);
}

void pendulum::loop() {
    if (!swing) return;
    engine::Engine* e = engine::Engine::current();
    startTime += e ? e->time().deltaTime() : 1.f / 60.f;
    // At factor 1, t runs from 0 (qStart) to 1 (qEnd); as factor fades, t settles at 0.5, midway.
    const float t = (factor * std::sin(startTime * speed + offset) + 1) / 2;
    tr->setLocalRotation(glm::slerp(qStart, qEnd, t));
    factor *= friction;
}

void pendulum::punch(float, bool fromLeft) {
    startTime = 0;
    offset = fromLeft ? kHalfPi : -kHalfPi;
    factor = 1;
}
