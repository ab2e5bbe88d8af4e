/*
 * Drops a panel in once, waits for its close button, then lifts it out and removes it; closing_ is
 * never reset, so an instance serves one showing.
 */
#include "interface/UIpopup.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"

ENGINE_DEFINE_TYPE(UIpopup, "UIpopup") {
    t.field("buttonclose", &UIpopup::buttonclose);
    t.method("close", &UIpopup::close);
}

void UIpopup::onEnable() {
    zub::disableallbuttons(4);
    if (engine::UiItem* b = buttonclose.get()) {
        zub::enablebutton(&b->gameObject());
        close_ = b->clicked.connect([this](engine::UiItem&) { close(); });
    }
}

void UIpopup::onDisable() {
    close_.disconnect();
    zub::enableallbuttons(4);
}

void UIpopup::started() {
    // Raised by 5 and then moved by a relative -5, the panel ends at its starting y.
    y(y() + 5.f);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, -5.f, 1.f)
        .setRelative(true)
        .setEase(engine::Ease::OutBounce);
}

void UIpopup::close() {
    if (closing_) return;
    closing_ = true;
    zub::playbuttonsfx();
    // Ends a drop still under way, so the panel can close at once, rising 3 units from wherever it
    // is.
    engine::tween::killTweensOf(*tr);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, 3.f, 0.3f)
        .setRelative(true)
        .setEase(engine::Ease::InQuart)
        .onComplete([this] { die(); }, engine::Ref<engine::Object>(this));
    // The settings panel calls fadecover(true) itself on closing, so credits shown over it skip
    // the call.
    const bool overSettings = go->name().find("popcredits") != std::string::npos &&
                              (zub::find("popsettings") || zub::find("popsettingsAndroid") ||
                               zub::find("popsettingsWebGL"));
    if (!overSettings) zub::fadecover(true);
}
