#pragma once
// The new-best label: its text runs through six colours, one step every second frame, from its
// first frame on and whether the game is paused or not.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class newbestscore : public zubmovieclip {
    ENGINE_TYPE(newbestscore, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt;
    std::vector<engine::Color> colors = {
        {1.f, 0.33f, 0.67f, 1.f}, {1.f, 0.96f, 0.f, 1.f},  {0.f, 1.f, 0.2f, 1.f},
        {0.2f, 0.84f, 1.f, 1.f},  {0.9f, 0.6f, 0.94f, 1.f}, {1.f, 0.4f, 0.f, 1.f}};
    /// The next colour.
    int idx = 0;

    void started() override;
    bool hasLoop() const override { return false; }

private:
    engine::Routine flash();
};
