#pragma once
// A drifting diagonal pattern: rows ("patternrow", made at the scene root) enter at the top every
// `delay` frames and drift down-left until they leave. Its loop runs from a routine started on
// every enable, so switching the object off and on again never stops the pattern for good.
#include "gameplay/scenery/scenery_piece.hpp"

class bgpattern : public zubmovieclip {
    ENGINE_TYPE(bgpattern, zubmovieclip)

    int delay = 120;  ///< frames between rows
    float ystart = 3;
    float xspacing = 0.55f, yspacing = 0.62f;

    /// Lays out the first nine rows.
    void started() override;
    /// Counts `d` down; at 0 a new row enters at (0, ystart).
    void loop() override;

    void onEnable() override;
    bool hasLoop() const override { return false; }
};
