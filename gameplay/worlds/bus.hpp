#pragma once
// The school bus that picks the runner up from a "bonus8" holder: it drives in from behind the
// view, shaking on the road, and 35 frames on the runner's roof act rides on it. It goes with
// the change to the paper world, or at the latest 136 frames into its ride.
#include "framework/zubmovieclip.hpp"

class bus : public zubmovieclip {
    ENGINE_TYPE(bus, zubmovieclip)

    /// Speed per frame.
    float xs = 0;

    void started() override;
    void loop() override;
};
