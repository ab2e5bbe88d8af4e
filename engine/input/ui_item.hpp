#pragma once
// World-space button ("interface item"): needs a BoxCollider2D on its object and is hit-tested
// through the camera that sees it (see input_system.hpp). A disabled collider, a disabled item or
// an inactive object ignores the pointer.
//
// Events bound in templates (fields "onPress", "onRelease", "onClick") send their messages;
// listeners added by code go on the signals `pressed`, `released`, `clicked`. A click is a
// release over the same item that was pressed.
#include "engine/core/component.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/value.hpp"

namespace engine {

class BoxCollider2D;

class UiItem : public Behaviour {
    ENGINE_TYPE(UiItem, Behaviour)

    EventList onPress;
    EventList onRelease;
    EventList onClick;

    Signal<UiItem&> pressed;
    Signal<UiItem&> released;
    Signal<UiItem&> clicked;

    /// True between a press on this item and the following release.
    bool isPressed() const { return isPressed_; }
    /// The item's box collider; null when the object has none.
    BoxCollider2D* collider() const;
    /// Whether the pointer can reach it now: active, enabled, with an enabled box collider.
    bool acceptsPointer() const;

    /// Presses the item as if the pointer went down on it (ignored when it does not accept).
    void simulatePress();
    /// Releases it; a click follows when `over` and it was pressed.
    void simulateRelease(bool over);
    /// Raises the click events directly (code that invokes a button's action).
    void simulateClick();

    void awake() override;
    void onPointerDown() override;
    void onDisable() override;

private:
    bool isPressed_ = false;
};

}  // namespace engine
