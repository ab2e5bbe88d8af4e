#pragma once
// The settings panel, a scene object of the title screen switched on by its settings button. It
// drops in from 5 units above its resting y and holds the scene's buttons (level 1) while open.
// Its buttons: language (the language menu), achievements (the badge list, one at a time), rate
// (the store page: the Amazon link when the installer's name holds "amazon", else the market
// link; no installer name counts as not the store's own), credits, sound on/off, privacy and
// terms (the legal page over the panel), close. Presses while the panel moves are ignored, but
// for privacy and terms. resetgame is bound by name (the reset confirmation).
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class GameObject;
class TweenAnimation;
class UiItem;
}  // namespace engine

class UIsettings : public zubmovieclip {
    ENGINE_TYPE(UIsettings, zubmovieclip)

    engine::Ref<engine::UiItem> buttonlanguage, buttonachievements, buttonrate, buttoninfo,
        buttonsound, buttonclose, buttonprivacy, buttonterms;
    engine::Ref<engine::GameObject> languagemenu;
    float ypos = 0;
    engine::Ref<engine::TweenAnimation> QLBannerAnimationDisappear;

    void onEnable() override;
    void onDisable() override;
    bool hasLoop() const override { return false; }

    void language();
    void achievements();
    void rate();
    void credits();
    void sound();
    void privacy();
    void terms();
    void close();
    void resetgame();

    void OnTMPLinkClicked(std::string linkID, std::string linkText);
    /// By anchor name ("textBox_priv_a", ...).
    void ShowAgreement(std::string anchor);
    /// By anchor value (0 privacy, 1 terms, 2 analytics, 3 ads).
    void ShowAgreementInWindow(int anchor);
    void OpenPrivacyPolicy();
    void OpenTerms();
    void CloseWebview();

    /// The store address the rate button opens for an installer name.
    static std::string rateaddress(const std::string& installer);
    /// True while the panel's own transform moves.
    bool moving() const;

private:
    void refreshsound();
    std::vector<engine::Connection> links_;
    bool closing_ = false;
};
