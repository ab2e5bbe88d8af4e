#pragma once
// One row of the drifting pattern: moves by (xs, ys) every frame and dies below y -3 (1,200
// frames from y 3). Its loop runs from a routine started on every enable.
#include "gameplay/scenery/scenery_piece.hpp"

class patternrow : public zubmovieclip {
    ENGINE_TYPE(patternrow, zubmovieclip)

    float xs = 0, ys = 0;  ///< drift per frame

    /// The drift: 0.005 down and left a frame.
    void started() override;
    /// Moves by the drift; below y -3 the row dies.
    void loop() override;

    void onEnable() override;
    bool hasLoop() const override { return false; }
};
