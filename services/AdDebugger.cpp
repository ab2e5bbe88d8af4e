/*
 * Passes button presses on to Holtane::Ads and writes the outcome of a rewarded ad to a label. The
 * result comes back through a callback, possibly many frames after the press. Readiness is polled
 * in update, not signalled.
 */
#include "services/AdDebugger.hpp"

#include <span>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/l10n/format.hpp"
#include "engine/text/rich_text_label.hpp"
#include "services/Ads.hpp"

ENGINE_DEFINE_TYPE(AdDebugger, "AdDebugger") {
    t.field("RewardAdButton", &AdDebugger::RewardAdButton);
    t.field("InterstitialAdButton", &AdDebugger::InterstitialAdButton);
    t.field("RewardAdResult", &AdDebugger::RewardAdResult);
    t.method("ShowRewardAd", &AdDebugger::ShowRewardAd);
    t.method("ShowInterstitialAd", &AdDebugger::ShowInterstitialAd);
    t.method("OnRewardAdClosed", &AdDebugger::OnRewardAdClosed);
    t.method("SetResultText", &AdDebugger::SetResultText);
}

void AdDebugger::awake() {
    SetResultText("");
    engine::destroy(&gameObject());
}

void AdDebugger::ShowRewardAd() {
    // Clears the previous result first; if Ads has no live wrapper or is not initialised, no
    // callback comes and the label stays empty.
    SetResultText("");
    // The callback can outlive this component, so it holds a Ref and checks it instead of
    // capturing `this`.
    engine::Ref<AdDebugger> self(this);
    Holtane::Ads::ShowRewardedAd([self](bool rewarded) {
        if (AdDebugger* d = self.get()) d->OnRewardAdClosed(rewarded);
    });
}

void AdDebugger::ShowInterstitialAd() {
    SetResultText("");
    // A null callback is accepted: Ads tests it before calling.
    Holtane::Ads::ShowInterstitialAd(nullptr);
}

void AdDebugger::OnRewardAdClosed(bool rewarded) {
    const std::string result = rewarded ? "REWARDED" : "DENIED";
    SetResultText(engine::formatText("REWARD AD RESULT: {0}", std::span(&result, 1)));
}

void AdDebugger::SetResultText(std::string text) {
    if (engine::RichTextLabel* label = RewardAdResult.get()) label->setText(text);
}

void AdDebugger::update() {
    // Skips a button that is unset or has no UiItem.
    auto set = [](engine::GameObject* button, bool on) {
        if (!button) return;
        if (auto* item = button->getComponent<engine::UiItem>()) item->setEnabled(on);
    };
    set(RewardAdButton.get(), Holtane::Ads::IsInitialized && Holtane::Ads::IsRewardedAdReady());
    set(InterstitialAdButton.get(),
        Holtane::Ads::IsInitialized && Holtane::Ads::IsInterstitialAdReady());
}
