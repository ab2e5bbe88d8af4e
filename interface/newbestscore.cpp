/*
 * Steps a label's colour through a list, in a routine that started() launches and that has no end
 * of its own. The position in the list and the frame countdown are members, and flash() resets
 * both when it begins.
 */
#include "interface/newbestscore.hpp"

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"

ENGINE_DEFINE_TYPE(newbestscore, "newbestscore") {
    t.field("txt", &newbestscore::txt);
    t.field("colors", &newbestscore::colors);
    t.field("idx", &newbestscore::idx);
}

void newbestscore::started() {
    if (!txt) txt = go->getComponentInChildren<engine::RichTextLabel>(true);
    engine::startRoutine(*this, flash());
}

engine::Routine newbestscore::flash() {
    idx = 0;
    // Starting at 1 makes the first pass reach 0 and colour at once; the reset to 2 then gives
    // frames 0, 2, 4.
    d = 1;
    for (;;) {
        d -= 1;
        if (d == 0) {
            if (!colors.empty()) {
                // The list and the index are both registered fields, so the index is brought back
                // into range before it is used.
                if (idx < 0 || idx >= static_cast<int>(colors.size())) idx = 0;
                if (engine::RichTextLabel* label = txt.get()) label->color = colors[idx];
                idx = (idx + 1) % static_cast<int>(colors.size());
            }
            d = 2;
        }
        co_await engine::nextFrame();
    }
}
