#pragma once
// The officer trap: a second police officer standing on the street behind a plain person (the
// people base's trap rule). Touching it makes the runner fall; the officer then leaps at a point
// 1.7 ahead of the runner and lands back on the street. A member of g.misc while it lives.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class cop2 : public zubmovieclip {
    ENGINE_TYPE(cop2, zubmovieclip)

    float ny = 0, ys = 0;
    float grav = -0.035f;
    /// Set when it leaps; nothing reads it.
    bool jumping = false;

    void started() override;
    void loop() override { cekout(); }
    void removed() override;
    /// The runner touched it: a leap. A hit during a leap starts it over.
    void hit();

    void cekout();
    engine::Routine jump();

private:
    engine::RoutineHandle leap;
};
