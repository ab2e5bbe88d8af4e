/*
 * Ties a toggle to the stored agreement and the Continue button, skipping whichever widget is not
 * linked.
 */
#include "services/GDPR.hpp"

#include "engine/ui/button.hpp"
#include "services/consent.hpp"

ENGINE_DEFINE_TYPE(GDPR, "GDPR") {
    t.field("Accepted", &GDPR::Accepted);
    t.field("Continue", &GDPR::Continue);
    t.method("OnAccepted", &GDPR::OnAccepted);
}

void GDPR::awake() {
    if (consent::accepted()) {
        if (engine::Button* b = Continue.get()) b->invokeClick();
        return;
    }
    if (engine::Toggle* t = Accepted.get()) {
        // Connected before the toggle is set, so any change signal from setIsOn() reaches
        // OnAccepted() as well.
        toggled_ = t->valueChanged.connect([this](engine::Toggle&, bool on) { OnAccepted(on); });
        t->setIsOn(false);
    }
    // Set directly, so Continue is disabled even if setIsOn() signals nothing.
    if (engine::Button* b = Continue.get()) b->interactable = false;
}

void GDPR::OnAccepted(bool accepted) {
    consent::store(accepted);
    if (engine::Button* b = Continue.get()) b->interactable = accepted;
}
