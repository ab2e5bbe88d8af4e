#pragma once
// The run's counter panel: score, coins of this run and the multiplier, each redrawn only when
// its value changes. The end screen finds the panel by its object name "statistics".
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class statistics : public zubmovieclip {
    ENGINE_TYPE(statistics, zubmovieclip)

    // Found at the first frame as the children "score", "coins" and "multiplier".
    engine::Ref<engine::RichTextLabel> scoretext, coinstext, multitext;
    int scorenow = -999, coinsnow = -999, multinow = 0;

    void started() override;
    void loop() override;
};
