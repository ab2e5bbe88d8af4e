/*
 * Turns one press on the offer into the ad object and the button's own removal.
 */
#include "interface/buttoncontinue.hpp"

#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "interface/popups.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(buttoncontinue, "buttoncontinue") {
    t.field("uda", &buttoncontinue::uda);
    t.method("clicked", &buttoncontinue::clicked);
}

void buttoncontinue::awake() {
    popups::directlabels(&gameObject());
}

void buttoncontinue::clicked() {
    // uda is set before anything is made, so a repeated press cannot make a second "adreward".
    if (uda || g.endgame != 0) return;
    uda = true;
    zub::playbuttonsfx();
    zub::make("adreward", 0, 0, nullptr, "all", 0);
    zub::kill(&gameObject(), 0);
}
