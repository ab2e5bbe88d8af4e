#pragma once
// The bank counter: shows the banked coins g.coins, redrawn only when they change.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class coinstat : public zubmovieclip {
    ENGINE_TYPE(coinstat, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt;  // set in the scene
    int coinnow = -1;

    void started() override;
    void loop() override;
};
