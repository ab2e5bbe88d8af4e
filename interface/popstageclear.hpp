#pragma once
// The space stage's clear bonus at a screen position: the bonus with the coin icon, a fanfare 20
// frames in, the coin rain 50 frames in, 8-bit coin sounds from 0.5 s on, gone as soon as the run
// is back in the town (so a quick return never makes the rain).
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class popstageclear : public zubmovieclip {
    ENGINE_TYPE(popstageclear, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt;

    void awaken() override;
    void started() override;
    void loop() override;
    /// Plays "zpopup1" (an animation event of the template).
    void zpopup1();

private:
    engine::Routine coinsounds();
};
