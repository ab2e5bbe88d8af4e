#pragma once
// Canvas controls. A press on a graphic reaches the nearest Button or Toggle on it or above it;
// the click comes on release over the same control, unless a scroll area took the press as a
// drag. A control that is not interactable (itself or through a CanvasGroup) ignores the pointer.
#include "engine/core/component.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/value.hpp"

namespace engine {

class Selectable : public Behaviour {
    ENGINE_TYPE(Selectable, Behaviour)

    bool interactable = true;
    /// Own flag, enabled, active, and every CanvasGroup above interactable.
    bool isInteractable() const;

    /// Called by the UI system on a click over this control.
    virtual void click() {}
};

class Button final : public Selectable {
    ENGINE_TYPE(Button, Selectable)

    EventList onClick;
    Signal<Button&> clicked;

    /// Raises the click (bound events, then listeners) when interactable.
    void click() override;
    /// Raises the click whatever the interactable state (code that triggers a button's action).
    void invokeClick();
};

class Toggle final : public Selectable {
    ENGINE_TYPE(Toggle, Selectable)

    /// Bound events get the new value as an int (1 on, 0 off).
    EventList onValueChanged;
    Signal<Toggle&, bool> valueChanged;
    /// Shown while on, hidden while off (optional).
    Ref<GameObject> checkmark;

    bool isOn() const { return isOn_; }
    /// Changes the value; the events fire only when it changes.
    void setIsOn(bool on);
    /// Changes the value without any event.
    void setIsOnWithoutNotify(bool on);
    /// A click flips the value.
    void click() override;

    void awake() override;

    bool initialIsOn = false;  // the template's "isOn"

private:
    void showCheckmark();
    bool isOn_ = false;
};

}  // namespace engine
