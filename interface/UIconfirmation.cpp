/*
 * Runs a dialog from taking over the buttons to handing them back. onEnable binds yes to the
 * method named by title and no to close, while start holds the other buttons and notes the pause
 * state. Clicks pass through ready, and closing_ then lets a single ending through. close slides
 * the parent away and restores buttons and pause at the end of the slide; exitapp and quitgame
 * leave without restoring anything.
 */
#include "interface/UIconfirmation.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/scene/resources.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(UIconfirmation, "UIconfirmation") {
    t.field("title", &UIconfirmation::title);
    t.field("button1", &UIconfirmation::button1);
    t.field("button2", &UIconfirmation::button2);
    t.field("pausestatus", &UIconfirmation::pausestatus);
    t.method("exitapp", &UIconfirmation::exitapp);
    t.method("quitgame", &UIconfirmation::quitgame);
    t.method("resetgame", &UIconfirmation::resetgame);
    t.method("buyupgrade", &UIconfirmation::buyupgrade);
    t.method("close", &UIconfirmation::close);
}

namespace {
engine::GameObject* objectOf(const engine::Ref<engine::UiItem>& item) {
    engine::UiItem* i = item.get();
    return i ? &i->gameObject() : nullptr;
}
}  // namespace

std::string UIconfirmation::quitTarget() {
    // The title screen may not be part of this build yet: a missing scene would leave the run
    // paused under a dialog that is gone.
    if (!engine::Resources::resolve("scenes/titlescreen", {".json"}).empty()) return "titlescreen";
    return "start";
}

void UIconfirmation::start() {
    // Everything is disabled first, then the dialog's own two buttons are let through; the other
    // way round they would be held too.
    zub::disableallbuttons(3);
    zub::enablebutton(objectOf(button1));
    zub::enablebutton(objectOf(button2));
    // Must be read before the pause below, or close would always restore a paused game after
    // "quitgame".
    pausestatus = g.paused == 1;
    if (title == "quitgame") zub::pausegame(true);
}

void UIconfirmation::onEnable() {
    // Stays null for a title not listed here, and then button1 is not connected at all.
    void (UIconfirmation::*yes)() = nullptr;
    if (title == "exitapp")
        yes = &UIconfirmation::exitapp;
    else if (title == "quitgame")
        yes = &UIconfirmation::quitgame;
    else if (title == "resetgame")
        yes = &UIconfirmation::resetgame;
    else if (title == "buyupgrade")
        yes = &UIconfirmation::buyupgrade;
    if (engine::UiItem* b = button1.get(); b && yes)
        yes_ = b->clicked.connect([this, yes](engine::UiItem&) {
            if (ready()) (this->*yes)();
        });
    if (engine::UiItem* b = button2.get())
        no_ = b->clicked.connect([this](engine::UiItem&) {
            if (ready()) close();
        });
}

// Pairs with onEnable, so enabling the dialog again does not leave two handlers on one button.
void UIconfirmation::onDisable() {
    yes_.disconnect();
    no_.disconnect();
}

// Guards the clicks only; the methods called by name check closing_ but not the tween.
bool UIconfirmation::ready() const {
    return !closing_ && !engine::tween::isTweening(transform());
}

void UIconfirmation::exitapp() {
    if (closing_) return;
    closing_ = true;
    zub::playbuttonsfx();
    if (engine::Engine* e = engine::Engine::current()) e->requestQuit();
}

void UIconfirmation::quitgame() {
    if (closing_) return;
    // Also makes close() return at once, so the dialog cannot slide away and lift the pause while
    // the scene changes.
    closing_ = true;
    zub::playbuttonsfx();
    zub::buttondown(objectOf(button1));
    commonclass::loadscene(quitTarget());
    // The scene change takes the rest of the dialog.
    engine::destroy(this);
}

// closing_ is left for close() to set; setting it here would make close() return early and leave
// the dialog open.
void UIconfirmation::resetgame() {
    if (closing_) return;
    commonclass::resethighscore();
    close();
}

void UIconfirmation::buyupgrade() {
    if (closing_) return;
    zub::playbuttonsfx();
    close();
}

void UIconfirmation::close() {
    if (closing_) return;
    closing_ = true;
    zub::playbuttonsfx();
    zub::loadSoundOnDemand("zpopup2");
    zub::playsound("zpopup2");
    // Ends a drop-in still running on the controller itself; the slide below moves the parent.
    engine::tween::killTweensOf(transform());
    engine::Transform* parent = transform().parent();
    if (!parent) {
        // A controller placed without its dialog: give everything back at once.
        zub::enableallbuttons(3);
        zub::pausegame(pausestatus);
        engine::destroy(&gameObject());
        return;
    }
    engine::GameObject* dialog = &parent->gameObject();
    // Copied so that the callback needs nothing from the controller when the slide ends.
    const bool paused = pausestatus;
    // The target is relative: a dialog at y 1 leaves to y -2 in 0.4 seconds. Unscaled time keeps
    // the slide going whatever the game's time scale is.
    engine::tween::moveAxisTo(*parent, engine::Axis::Y, parent->position().y - 3.f, 0.4f)
        .setEase(engine::Ease::InQuart)
        .setUnscaled(true)
        .onComplete(
            [dialog, paused] {
                // Done only now, so the scene's buttons stay held during the slide.
                zub::enableallbuttons(3);
                zub::pausegame(paused);
                engine::destroy(dialog);
            },
            engine::Ref<engine::Object>(dialog));
}
