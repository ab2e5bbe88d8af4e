/*
 * Opens a panel that takes over the buttons at level 4 and gives them back on closing. The click
 * connection and the closing flag are its only private state.
 */
#include "interface/popcredits.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zub_sound.hpp"

ENGINE_DEFINE_TYPE(popcredits, "popcredits") {
    t.field("buttonclose", &popcredits::buttonclose);
    t.method("close", &popcredits::close);
}

void popcredits::started() {
    zub::cekscreenextents();
    zub::disableallbuttons(4);
    if (engine::UiItem* b = buttonclose.get()) {
        // Has to follow the disabling above, which would otherwise cover this button too.
        zub::enablebutton(&b->gameObject());
        close_ = b->clicked.connect([this](engine::UiItem&) { close(); });
    }
}

void popcredits::close() {
    if (closing_) return;
    closing_ = true;
    zub::enableallbuttons(4);
    zub::playbuttonsfx();
    die();
}
