#pragma once
// The language menu: one button per language, each named after its language (name or code).
// In the settings a choice asks for confirmation (UIlanguageConfirm); without a confirmation
// panel a choice is only selected, and play makes it current. The selected language's label is
// highlighted; choosing the selected language again does nothing. While open it holds the
// scene's buttons at level 2 and drops in from 5 units above its resting y.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/value.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class UiItem;
}
class UIlanguageConfirm;

class UIlanguage : public zubmovieclip {
    ENGINE_TYPE(UIlanguage, zubmovieclip)

    std::vector<engine::Ref<engine::UiItem>> buttonlanguages;
    engine::Ref<engine::UiItem> buttonplay;
    engine::Ref<UIlanguageConfirm> uilanguageConfirm;
    engine::Color normal = engine::Color::white();
    engine::Color selected{1.f, 0.85f, 0.2f, 1.f};
    std::string AnalyticsKey = "default";
    engine::EventList OnPlay;
    float ypos = 0;
    std::string selectedLang;
    bool AutoSelectLanguage = true;
    bool HideButtonIfNoLangSelected = false;

    void started() override;
    void onEnable() override;
    void onDisable() override;
    bool hasLoop() const override { return false; }

    /// The choice of a language button (by its object's name).
    void choose(const std::string& name);
    /// Makes selectedLang current and reports it, then (unless moving) leaves.
    void play();
    /// Each label's colour from selectedLang, and the play button's visibility.
    void refresh();
    void refreshplay();
    bool moving() const;
    /// Leaves without changing the language (the back key); ignored while moving.
    void leave();

private:
    void leaveThen(bool raisePlay);
    std::vector<engine::Connection> links_;
    bool leaving_ = false;
};
