#pragma once
// The earnings panel: the score and the tips, a flash, a springy scale-in, gone on its 38th frame.
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class popearning : public zubmovieclip {
    ENGINE_TYPE(popearning, zubmovieclip)

    int skor = 100;
    int tips = 100;
    engine::Ref<engine::RichTextLabel> tmp1, tmp2;

    void awaken() override;
    void started() override;
    void loop() override;
};
