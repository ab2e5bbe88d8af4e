#pragma once
// The confirmation of a language choice in the settings: ok makes the language current, tells
// the menu it is the selected one and closes the menu; cancel only leaves. Holds the scene's
// buttons at level 3 while open; presses while it moves are ignored.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class UiItem;
}
class UIlanguage;

class UIlanguageConfirm : public zubmovieclip {
    ENGINE_TYPE(UIlanguageConfirm, zubmovieclip)

    engine::Ref<engine::UiItem> buttonok, buttoncancel;
    engine::Ref<UIlanguage> uilanguage;
    float ypos = 0;
    std::string language;

    void started() override;
    void onEnable() override;
    void onDisable() override;
    bool hasLoop() const override { return false; }

    void ok();
    void close();
    bool moving() const;

private:
    void leave();
    engine::Connection ok_, cancel_;
    bool leaving_ = false;
};
