/*
 * Runs a two-button panel as a small state machine. awaken wires the buttons to exitapp and hide,
 * while show and hide pass `state` to dropPanel along with the transform and the height to move
 * to. show acts only from hidden and hide only from shown, so with any other value of `state` the
 * call does nothing.
 */
#include "interface/popexit.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "interface/drop_panel.hpp"

ENGINE_DEFINE_TYPE(popexit, "popexit") {
    t.field("button1", &popexit::button1);
    t.field("button2", &popexit::button2);
    t.field("state", &popexit::state);
    t.method("show", &popexit::show);
    t.method("hide", &popexit::hide);
    t.method("exitapp", &popexit::exitapp);
}

void popexit::awaken() {
    if (engine::UiItem* b = button1.get())
        exit_ = b->clicked.connect([this](engine::UiItem&) { exitapp(); });
    if (engine::UiItem* b = button2.get())
        stay_ = b->clicked.connect([this](engine::UiItem&) { hide(); });
    state = hidden;
}

void popexit::show() {
    if (state != hidden) return;
    zub::disableallbuttons(3);
    // The panel's own buttons are enabled after the general disable, since in the other order the
    // disable could switch them off again.
    if (engine::UiItem* b = button1.get()) zub::enablebutton(&b->gameObject());
    if (engine::UiItem* b = button2.get()) zub::enablebutton(&b->gameObject());
    dropPanel::dropIn(*this, *tr, kShownY, state);
}

void popexit::hide() {
    if (state != shown) return;
    dropPanel::liftOut(*this, *tr, kRestY, state);
}

void popexit::exitapp() {
    zub::playbuttonsfx();
    if (engine::Engine* e = engine::Engine::current()) e->requestQuit();
}
