#include "interface/popexit.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"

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
    if (engine::UiItem* b = button1.get()) zub::enablebutton(&b->gameObject());
    if (engine::UiItem* b = button2.get()) zub::enablebutton(&b->gameObject());
    engine::tween::killTweensOf(*tr);
    state = comingIn;
    engine::tween::moveAxisTo(*tr, engine::Axis::Y, kShownY, 1.f)
        .setEase(engine::Ease::OutBounce)
        .setUnscaled(true)
        .onComplete([this] { state = shown; }, engine::Ref<engine::Object>(this));
}

void popexit::hide() {
    if (state != shown) return;
    zub::playbuttonsfx();
    engine::tween::killTweensOf(*tr);
    state = leaving;
    engine::tween::moveAxisTo(*tr, engine::Axis::Y, kRestY, 0.4f)
        .setEase(engine::Ease::InQuart)
        .setUnscaled(true)
        .onComplete(
            [this] {
                zub::enableallbuttons(3);
                state = hidden;
            },
            engine::Ref<engine::Object>(this));
}

void popexit::exitapp() {
    zub::playbuttonsfx();
    if (engine::Engine* e = engine::Engine::current()) e->requestQuit();
}
