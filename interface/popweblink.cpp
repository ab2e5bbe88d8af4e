/*
 * Connects the two buttons when the panel awakens and leaves the movement to dropPanel. `state` is
 * handed to those helpers, so the moves and the guards here share one variable. A click on button1
 * runs onWeblink and hide, one on button2 hide alone.
 */
#include "interface/popweblink.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/webview/app_info.hpp"
#include "engine/webview/platform.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "interface/drop_panel.hpp"

ENGINE_DEFINE_TYPE(popweblink, "popweblink") {
    t.field("button1", &popweblink::button1);
    t.field("button2", &popweblink::button2);
    t.field("state", &popweblink::state);
    t.method("show", &popweblink::show);
    t.method("hide", &popweblink::hide);
    t.method("onWeblink", &popweblink::onWeblink);
}

void popweblink::awaken() {
    if (engine::UiItem* b = button1.get()) {
        // Connected ahead of hide, because onWeblink acts only while state is shown and hide
        // starts the move that ends it.
        open_ = b->clicked.connect([this](engine::UiItem&) { onWeblink(); });
        openhide_ = b->clicked.connect([this](engine::UiItem&) { hide(); });
    }
    if (engine::UiItem* b = button2.get())
        close_ = b->clicked.connect([this](engine::UiItem&) { hide(); });
    state = hidden;
}

void popweblink::show() {
    if (state != hidden) return;
    zub::disableallbuttons(3);
    // Follows the scene-wide disabling, which would otherwise take in the panel's own buttons.
    zub::enablebuttonsinchildren(go);
    dropPanel::dropIn(*this, *tr, kShownY, state);
}

void popweblink::hide() {
    if (state != shown) return;
    dropPanel::liftOut(*this, *tr, kHiddenY, state);
}

void popweblink::onWeblink() {
    if (state != shown) return;
    zub::playbuttonsfx();
    engine::Platform::openUrl(engine::AppInfo::load().moreAppsUrl);
}
