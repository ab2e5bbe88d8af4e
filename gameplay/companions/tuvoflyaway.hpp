#pragma once
// The flight's bearer flying off once the runner has let go: it drifts up and to the right and
// dies 10 units behind the runner, whatever its height.
#include "framework/zubmovieclip.hpp"

class tuvoflyaway : public zubmovieclip {
    ENGINE_TYPE(tuvoflyaway, zubmovieclip)

    float xs = 0.015f, ys = 0.02f;

    void started() override;
    void loop() override;
};
