#pragma once
// Keeps the object's left edge half its current width (with children) left of the x it had on
// its first frame, every frame for its life.
#include "engine/core/math.hpp"
#include "framework/zubmovieclip.hpp"

class autocenter : public zubmovieclip {
    ENGINE_TYPE(autocenter, zubmovieclip)

    float xx = 0;
    engine::Bounds bb;

    void started() override;

private:
    engine::Routine centre();
};
