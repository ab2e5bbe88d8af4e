/*
 * Fills a label once from the fields set on it, then checks its own position until the view has
 * moved past. Later changes to the fields do not reach the label, since markup() is read only in
 * started().
 */
#include "interface/enemyinfo.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/text/rich_text_label.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(enemyinfo, "enemyinfo") {
    t.field("num", &enemyinfo::num);
    t.field("inline", &enemyinfo::inline_);
    t.field("firstinline", &enemyinfo::firstinline);
    t.field("nama", &enemyinfo::nama);
    t.field("clr", &enemyinfo::clr);
    t.field("txt", &enemyinfo::txt);
}

void enemyinfo::awaken() {
    popups::noted("enemyinfo", go);
}

std::string enemyinfo::markup() const {
    // Outside a line a dot stands in for the number, so the name stays on the second row in both
    // forms.
    if (!inline_) return ".\n<size=0.4><color=green>" + nama;
    return std::string(firstinline ? "<color=white>" : "<color=yellow>") + std::to_string(num) +
           "\n<size=0.4><color=green>" + nama;
}

void enemyinfo::started() {
    if (!txt) txt = go->getComponentInChildren<engine::RichTextLabel>(true);
    if (engine::RichTextLabel* l = txt.get()) l->setText(markup());
    engine::startRoutine(*this, watch());
}

engine::Routine enemyinfo::watch() {
    for (;;) {
        // Checking twice a second is enough here; the label may outlast the limit by about half a
        // second.
        co_await engine::waitSeconds(0.5);
        if (wx() < g.camxmin - 4) {
            die();
            co_return;
        }
    }
}
