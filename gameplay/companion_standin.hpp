#pragma once
// Stands in for the companions that come later (the flying robot "bonus4fly", the ride
// "bonus5run", the flight companion leaving, "tuvoflyaway"): it shows its act, drifts by
// (xs, ys) per frame and goes after `lifetime` running frames, so the bonus it belongs to ends.
#include <string>

#include "framework/zubmovieclip.hpp"

class companionstandin : public zubmovieclip {
    ENGINE_TYPE(companionstandin, zubmovieclip)

    std::string showact;
    int lifetime = 120;
    float xs = 0, ys = 0;

    void started() override;
    void loop() override;
};
