/*
 * Asks before a language picked in UIlanguage takes effect. The menu writes the name into language
 * and switches the panel on; ok applies the name and passes it back to the menu, close drops it,
 * and both end in leave, which slides the panel out and hides it. From then on leaving_ blocks
 * presses until the next onEnable.
 */
#include "interface/UIlanguageConfirm.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "interface/UIlanguage.hpp"

ENGINE_DEFINE_TYPE(UIlanguageConfirm, "UIlanguageConfirm") {
    t.field("buttonok", &UIlanguageConfirm::buttonok);
    t.field("buttoncancel", &UIlanguageConfirm::buttoncancel);
    t.field("uilanguage", &UIlanguageConfirm::uilanguage);
    t.field("ypos", &UIlanguageConfirm::ypos);
    t.field("language", &UIlanguageConfirm::language);
    t.method("ok", &UIlanguageConfirm::ok);
    t.method("close", &UIlanguageConfirm::close);
}

void UIlanguageConfirm::started() {
    if (engine::UiItem* b = buttonok.get())
        ok_ = b->clicked.connect([this](engine::UiItem&) { ok(); });
    if (engine::UiItem* b = buttoncancel.get())
        cancel_ = b->clicked.connect([this](engine::UiItem&) { close(); });
}

void UIlanguageConfirm::onEnable() {
    leaving_ = false;
    zub::disableallbuttons(3);
    zub::enablebuttonsinchildren(go);
    // Read at rest and used twice: as the end of the drop and to restore the position after
    // leaving, so the next opening starts from the same height.
    ypos = tr->localPosition().y;
    y(ypos + 5.f);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, ypos, 1.f).setEase(engine::Ease::OutBounce);
}

void UIlanguageConfirm::onDisable() {
    zub::enableallbuttons(3);
}

bool UIlanguageConfirm::moving() const {
    return engine::tween::isTweening(*tr);
}

void UIlanguageConfirm::ok() {
    if (moving() || leaving_) return;
    // Set here as well as in menu->play, so the choice counts even when uilanguage is unset.
    engine::Localization::setCurrentLanguage(language);
    if (UIlanguage* menu = uilanguage.get()) {
        // The menu learns the choice, so it is highlighted and choosing it again does nothing.
        menu->selectedLang = language;
        menu->refresh();
        // Slides the menu out in 0.3 s, while this panel takes 0.25 s.
        menu->play();
    }
    zub::playbuttonsfx();
    leave();
}

void UIlanguageConfirm::close() {
    if (moving() || leaving_) return;
    zub::playbuttonsfx();
    leave();
}

void UIlanguageConfirm::leave() {
    leaving_ = true;
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, tr->localPosition().y + 3.f, 0.25f)
        .setEase(engine::Ease::InQuart)
        .onComplete(
            [this] {
                y(ypos);
                go->setActive(false);
            },
            engine::Ref<engine::Object>(this));
}
