#pragma once
// One coin of the stage-clear coin rain, in the screen space of the pop-up that holds it
// (g.screenwid / g.hscreenwid / g.hscreenhei). It falls and starts again above the top edge;
// the rain ends with its pop-up.
#include "framework/zubmovieclip.hpp"

class coindrop : public zubmovieclip {
    ENGINE_TYPE(coindrop, zubmovieclip)

    /// World units per frame.
    float ys = 0, grav = 0;

    void started() override;
    void loop() override;
    void move();
    using zubmovieclip::move;
};
