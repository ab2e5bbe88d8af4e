/*
 * Runs a menu in which a press on a language button goes through choose, which either hands the
 * name to the confirmation panel or stores it in selectedLang, and then repaints the labels. With
 * a confirmation panel it is UIlanguageConfirm::ok that fills selectedLang and calls play.
 * Enabling takes button level 2 and disabling gives it back, while leaving_ blocks a second exit
 * until the next enable.
 */
#include "interface/UIlanguage.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "interface/UIlanguageConfirm.hpp"
#include "services/AnalyticsController.hpp"

ENGINE_DEFINE_TYPE(UIlanguage, "UIlanguage") {
    t.field("buttonlanguages", &UIlanguage::buttonlanguages);
    t.field("buttonplay", &UIlanguage::buttonplay);
    t.field("uilanguageConfirm", &UIlanguage::uilanguageConfirm);
    t.field("normal", &UIlanguage::normal);
    t.field("selected", &UIlanguage::selected);
    t.field("AnalyticsKey", &UIlanguage::AnalyticsKey);
    t.field("OnPlay", &UIlanguage::OnPlay);
    t.field("ypos", &UIlanguage::ypos);
    t.field("selectedLang", &UIlanguage::selectedLang);
    t.field("AutoSelectLanguage", &UIlanguage::AutoSelectLanguage);
    t.field("HideButtonIfNoLangSelected", &UIlanguage::HideButtonIfNoLangSelected);
    t.method("play", &UIlanguage::play);
    t.method("refresh", &UIlanguage::refresh);
    t.method("leave", &UIlanguage::leave);
}

void UIlanguage::started() {
    for (auto& ref : buttonlanguages)
        if (engine::UiItem* b = ref.get()) {
            engine::Ref<engine::UiItem> self(b);
            links_.push_back(b->clicked.connect([this](engine::UiItem& item) {
                choose(item.gameObject().name());
            }));
        }
    if (engine::UiItem* b = buttonplay.get())
        links_.push_back(b->clicked.connect([this](engine::UiItem&) { play(); }));
    refreshplay();
}

void UIlanguage::onEnable() {
    leaving_ = false;
    if (AutoSelectLanguage)
        refresh();
    else
        refreshplay();
    // The hold on the scene's buttons comes first and the menu's own are freed after it; in the
    // other order the hold would take them too.
    zub::disableallbuttons(2);
    zub::enablebuttonsinchildren(go);
    // The resting y is read before the jump of 5 units, so the transform has to be at rest here.
    ypos = tr->localPosition().y;
    y(ypos + 5.f);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, ypos, 1.f).setEase(engine::Ease::OutBounce);
}

void UIlanguage::onDisable() {
    zub::enableallbuttons(2);
}

bool UIlanguage::moving() const {
    return engine::tween::isTweening(*tr);
}

void UIlanguage::choose(const std::string& name) {
    if (name == selectedLang) return;
    // With a panel selectedLang stays as it was, so a cancelled choice keeps the old highlight.
    if (UIlanguageConfirm* c = uilanguageConfirm.get()) {
        c->language = name;
        c->gameObject().setActive(true);
    } else {
        selectedLang = name;
    }
    refresh();
}

void UIlanguage::refresh() {
    for (auto& ref : buttonlanguages) {
        engine::UiItem* b = ref.get();
        if (!b) continue;
        if (auto* label = b->gameObject().getComponentInChildren<engine::RichTextLabel>(true))
            label->color = b->gameObject().name() == selectedLang ? selected : normal;
    }
    refreshplay();
}

void UIlanguage::refreshplay() {
    // Without the flag the play button's active state is left alone.
    if (!HideButtonIfNoLangSelected) return;
    if (engine::UiItem* b = buttonplay.get()) b->gameObject().setActive(!selectedLang.empty());
}

void UIlanguage::play() {
    engine::Localization::setCurrentLanguage(selectedLang);
    AnalyticsController::TrackLanguage(AnalyticsKey);
    if (moving() || leaving_) return;
    zub::playbuttonsfx();
    leaveThen(true);
}

void UIlanguage::leave() {
    if (moving() || leaving_) return;
    zub::playbuttonsfx();
    leaveThen(false);
}

void UIlanguage::leaveThen(bool raise) {
    leaving_ = true;
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, tr->localPosition().y + 3.f, 0.3f)
        .setEase(engine::Ease::InQuart)
        .onComplete(
            [this, raise] {
                // Back at rest before it is hidden, so the next onEnable reads the right ypos.
                // OnPlay is raised last, when the menu is already switched off.
                y(ypos);
                go->setActive(false);
                if (raise) OnPlay.invoke();
            },
            engine::Ref<engine::Object>(this));
}
