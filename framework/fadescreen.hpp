#pragma once
// The full-screen colour fade made by zub::fadescreen. Counted in frames: ten frames after its
// first frame the alpha changes by `fadespeed` per frame. A positive speed fades out and removes
// the object at alpha 0.02 or less; a negative one fades in to exactly 1 and sets `done`.
#include "engine/core/math.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class fadescreen : public zubmovieclip {
    ENGINE_TYPE(fadescreen, zubmovieclip)
    float fadespeed = 0.02f;
    engine::Color fadecolor{1, 1, 1, 1};
    bool done = false;

    /// Smallest alpha step per frame, so that a speed of 0 (a fade-in) still ends.
    static constexpr float kMinStep = 0.001f;

    void started() override;
    engine::Routine dofade();
};
