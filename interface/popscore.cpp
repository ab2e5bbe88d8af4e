/*
 * Writes a score and an icon into its label; started replaces the inherited one without calling
 * runcycle, so the message's sound, waits and closing shrink do not apply here.
 */
#include "interface/popscore.hpp"

#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/text/rich_text_label.hpp"

ENGINE_DEFINE_TYPE(popscore, "popscore") {
    t.field("skor", &popscore::skor);
}

void popscore::started() {
    if (!tmp)
        if (engine::GameObject* text = getchild("text"))
            tmp = text->getComponent<engine::RichTextLabel>();
    std::ostringstream s;
    s << skor;  // the number's default text form: 100, 12.5
    if (engine::RichTextLabel* label = tmp.get())
        label->setText(s.str() + "<size=0.1> </size><sprite=1>");
}
