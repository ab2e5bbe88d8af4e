#pragma once
// Review tooling: the scene "popupreview" shows every kind of pop-up with sample values, in three
// pages of two seconds each (then again), so a screenshot at a chosen frame shows a page:
// 1 the message, the coin award, the combo and the multiplier banners; 2 the hint, the score,
// the bonus name and the hit counter; 3 the stage clear with its coin rain, the earnings panel
// and the debug label. No game scene uses it.
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

class PopupReview : public zubmovieclip {
    ENGINE_TYPE(PopupReview, zubmovieclip)

    /// Frames each page stays.
    int pageFrames = 120;

    void started() override;
    bool hasLoop() const override { return false; }

private:
    engine::Routine pages();
};
