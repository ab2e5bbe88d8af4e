#include "interface/pausescreen.hpp"

#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"

ENGINE_DEFINE_TYPE(pausescreen, "pausescreen") {
    t.method("resume", &pausescreen::resume);
}

void pausescreen::started() {
    resuming = false;
    zub::pausegame(true);
    zub::disableallbuttons(1);
    zub::enablebuttonsinchildren(go);
}

void pausescreen::resume() {
    if (resuming) return;
    resuming = true;
    zub::playbuttonsfx();
    zub::pausegame(false);
    zub::enableallbuttons(1);
    die();
}
