/*
 * Picks one of three fixed hint texts by `idx` and hands it to the inherited message cycle, with
 * setall overridden so that only the text child is activated.
 */
#include "interface/pophint.hpp"

#include "engine/core/game_object.hpp"

ENGINE_DEFINE_TYPE(pophint, "pophint") {
    t.field("idx", &pophint::idx);
}

const char* pophint::hintterm(int n) {
    switch (n) {
        case 1:
            return "Tap enemies to attack";
        case 2:
            return "Hit multiple enemies to earn combos.";
        case 3:
            return "Don't let them get past you.\nEvery miss will cost you energy.";
        default:
            return "";
    }
}

void pophint::started() {
    // Set before runcycle, which reads `message` and keeps the template's text when it is empty.
    message = hintterm(idx);
    runcycle();
}

void pophint::setall() {
    if (engine::GameObject* text = txt.get()) text->setActive(true);
}
