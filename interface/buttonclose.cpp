#include "interface/buttonclose.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"

ENGINE_DEFINE_TYPE(buttonclose, "buttonclose") {
    t.field("ObjectToClose", &buttonclose::ObjectToClose);
}

void buttonclose::onPointerDown() {
    // Destroying is immediate, so a second press (even in the same frame) finds nothing here
    // and cannot give the buttons back a second time.
    engine::GameObject* target = ObjectToClose.get();
    if (!target) {
        zub::trace("buttonclose: nothing to close");
        return;
    }
    zub::fadescreen(0.02f, "#FFFFFF");
    zub::enableallbuttons(1);
    zub::playbuttonsfx();
    engine::destroy(target);
}
