#pragma once
// The ad test panel: it clears its label and removes its own object at creation, so players never
// see it. Its handlers, for the buttons of the panel, show a rewarded or an interstitial ad.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

class AdDebugger : public engine::Behaviour {
    ENGINE_TYPE(AdDebugger, engine::Behaviour)

    engine::Ref<engine::GameObject> RewardAdButton, InterstitialAdButton;
    engine::Ref<engine::RichTextLabel> RewardAdResult;

    void ShowRewardAd();
    void ShowInterstitialAd();
    void OnRewardAdClosed(bool rewarded);
    void SetResultText(std::string text);

    void awake() override;
    /// Each button takes the pointer only while the SDK is initialised and its kind of ad ready.
    void update() override;
};
