/*
 * Writes a coin amount into a label and removes itself after a fixed wait. Drawing is off from
 * awaken() until started() has set the text.
 */
#include "interface/popcoins.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "interface/popups.hpp"

ENGINE_DEFINE_TYPE(popcoins, "popcoins") {
    t.field("total", &popcoins::total);
}

void popcoins::awaken() {
    popmessage::awaken();
    popups::drawn(go, false);
}

// The base started() is not called, unlike the base awaken(). A total of 100 reads "100", a narrow
// gap, then sprite 1.
void popcoins::started() {
    if (!tmp)
        if (engine::GameObject* text = getchild("text"))
            tmp = text->getComponent<engine::RichTextLabel>();
    if (engine::RichTextLabel* label = tmp.get())
        label->setText(std::to_string(total) + "<size=0.1> </size><sprite=1>");
    popups::drawn(go, true);
    engine::startRoutine(*this, expire());
}

engine::Routine popcoins::expire() {
    co_await engine::waitSeconds(1.5);
    die();
}
