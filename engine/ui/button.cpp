/*
 * Carries a click through the interactable test to the bound events and then the signal; a toggle
 * stores its new state and updates its checkmark before either fires.
 */
#include "engine/ui/button.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(Selectable, "Selectable") {
    t.field("interactable", &Selectable::interactable);
}

ENGINE_DEFINE_TYPE(Button, "Button") {
    t.field("onClick", &Button::onClick);
    t.method("invokeClick", &Button::invokeClick);
}

ENGINE_DEFINE_TYPE(Toggle, "Toggle") {
    // Loads the starting value, not the live one; awake() copies it over without raising events.
    t.field("isOn", &Toggle::initialIsOn);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.field("checkmark", &Toggle::checkmark);
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::effectiveInteractable(gameObject());
}

void Button::click() {
    if (isInteractable()) invokeClick();
}

void Button::invokeClick() {
    onClick.invoke();
    clicked.emit(*this);
}

void Toggle::awake() {
    isOn_ = initialIsOn;
    showCheckmark();
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::setIsOn(bool on) {
    // Setting the current value raises nothing, so a handler that sets the same value again does
    // not loop.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(MessageArg{on ? 1 : 0});
    valueChanged.emit(*this, on);
}

void Toggle::click() {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::showCheckmark() {
    if (GameObject* c = checkmark.get()) c->setActive(isOn_);
}

}  // namespace engine
