#pragma once
// The pause button in the top-right corner of the interface view: a press on its collider
// opens the pause screen, unless the run cannot be paused now (already paused, ended, before
// the first jump, scrolling, crashed or on the trampoline).
#include "framework/zubmovieclip.hpp"

class pausebutton : public zubmovieclip {
    ENGINE_TYPE(pausebutton, zubmovieclip)

    /// True when a press would open the pause screen now.
    static bool canpause();

    void onPointerDown() override;
    bool hasLoop() const override { return false; }
};
