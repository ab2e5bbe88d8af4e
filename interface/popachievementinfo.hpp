#pragma once
// The achievement panel of the badge list: drops in with one achievement's title and message,
// and while it shows only its own close button takes the pointer (button level 5).
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class popachievementinfo : public zubmovieclip {
    ENGINE_TYPE(popachievementinfo, zubmovieclip)

    engine::Ref<engine::GameObject> button1;  ///< closes it (set in the template)
    engine::Ref<engine::RichTextLabel> txt;
    bool showing = false;
    float ypos = -0.88f;  ///< local y while shown; hidden 5 below

    /// Shows achievement 1..10; ignored while showing, traced and ignored for another number.
    void show(int idx);
    /// Hides it and gives the other buttons back; ignored unless showing.
    void close();
    bool hasLoop() const override { return false; }
};
