#include "interface/popweblink.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/webview/app_info.hpp"
#include "engine/webview/platform.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"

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
    zub::enablebuttonsinchildren(go);
    engine::tween::killTweensOf(*tr);
    state = comingIn;
    engine::tween::moveAxisTo(*tr, engine::Axis::Y, kShownY, 1.f)
        .setEase(engine::Ease::OutBounce)
        .setUnscaled(true)
        .onComplete([this] { state = shown; }, engine::Ref<engine::Object>(this));
}

void popweblink::hide() {
    if (state != shown) return;
    zub::playbuttonsfx();
    engine::tween::killTweensOf(*tr);
    state = leaving;
    engine::tween::moveAxisTo(*tr, engine::Axis::Y, kHiddenY, 0.4f)
        .setEase(engine::Ease::InQuart)
        .setUnscaled(true)
        .onComplete(
            [this] {
                zub::enableallbuttons(3);
                state = hidden;
            },
            engine::Ref<engine::Object>(this));
}

void popweblink::onWeblink() {
    if (state != shown) return;
    zub::playbuttonsfx();
    engine::Platform::openUrl(engine::AppInfo::load().moreAppsUrl);
}
