#pragma once
// A background that wraps vertically with the run camera: it moves against the camera's y by
// the factor `ydiv` and wraps every screen height (g.screenhei). Until the screen extents are
// known (a screen height of 0) it stays where it is. Its loop runs from a routine started on
// every enable, so switching the object off and on again never stops it for good.
#include "gameplay/scenery/scenery_piece.hpp"

class movingbg : public zubmovieclip {
    ENGINE_TYPE(movingbg, zubmovieclip)

    float ydiv = 0;  ///< vertical parallax factor, set in the template
    float ynow = 0;  ///< last applied offset
    float ypos = 0;  ///< base y

    /// Starts at y 0, its base.
    void started() override;
    /// Follows the camera's y when it changed: y = (ypos - ydiv * camera y) mod screen height.
    void loop() override;

    void onEnable() override;
    bool hasLoop() const override { return false; }
};
