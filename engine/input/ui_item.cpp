/*
 * Turns pointer presses and releases into events, raising the template-bound list first and the
 * code signal second. A press sets the flag that a later release needs, and a release over the
 * item leads on to the click.
 */
#include "engine/input/ui_item.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(UiItem, "UiItem") {
    t.field("onPress", &UiItem::onPress);
    t.field("onRelease", &UiItem::onRelease);
    t.field("onClick", &UiItem::onClick);
    t.method("simulateClick", &UiItem::simulateClick);
}

BoxCollider2D* UiItem::collider() const {
    return gameObject().getComponent<BoxCollider2D>();
}

bool UiItem::acceptsPointer() const {
    BoxCollider2D* box = collider();
    return isActiveAndEnabled() && box && box->isActiveAndEnabled();
}

void UiItem::awake() {
    if (!collider())
        logError(LogModule::Input,
                 "UiItem on '" + name() + "' has no BoxCollider2D; the pointer cannot reach it");
}

void UiItem::onPointerDown() {
    simulatePress();
}

void UiItem::simulatePress() {
    if (!acceptsPointer()) return;
    isPressed_ = true;
    onPress.invoke();
    pressed.emit(*this);
}

// The flag is cleared before the events, so a handler that releases again does nothing. Acceptance
// is checked after them, so an item disabled by its release handler gets no click.
void UiItem::simulateRelease(bool over) {
    if (!isPressed_) return;
    isPressed_ = false;
    onRelease.invoke();
    released.emit(*this);
    if (over && acceptsPointer()) simulateClick();
}

void UiItem::simulateClick() {
    onClick.invoke();
    clicked.emit(*this);
}

// Drops a held press silently: the release that follows raises neither release nor click.
void UiItem::onDisable() {
    isPressed_ = false;
}

}  // namespace engine
