#pragma once
// The goal panel of the continue offer: how far the run came from the multiplier it reached
// towards the next one, as a bar (flattered from the second multiplier on) and "x" + next.
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
class SlicedSprite;
}  // namespace engine

class popgoal : public zubmovieclip {
    ENGINE_TYPE(popgoal, zubmovieclip)

    /// Pixels at 1x: the bar's target width, its longest and its shortest.
    int barwid = 0;
    int barmax = 320;
    int minvalue = 20;
    float completedratio = 0;
    engine::Ref<engine::SlicedSprite> bar;
    engine::Ref<engine::RichTextLabel> txt;

    void started() override;
    bool hasLoop() const override { return false; }

    /// The share of the way from `prev` to `next` at `xnow`, 0..1; 0 when the two meet (or a
    /// value is not finite), so no division by zero or NaN ever reaches the bar.
    static float ratiofor(float xnow, float prev, float next);
    /// The bar's target width for that share at that multiplier.
    static int widthfor(float ratio, int multiplier, int barmax = 320, int minvalue = 20);

private:
    engine::Routine grow();
};
