#pragma once
// Holtane::Ads: the one ads wrapper of the process, on a persistent object of the boot scene. It
// initialises the ads SDK (engine::findSystem<engine::AdService>(), the simulated one on desktop, a scripted
// fake in tests), keeps one rewarded and one interstitial ad loaded, tells whether an ad can be
// shown, runs a show to its end and loads the next ad.
//
// What keeps a show from hanging the game: a failure to open counts as a close without reward;
// a show still on screen after kShowLimitSeconds of real time is ended; a reward delivered just
// after the close (within kLateRewardSeconds) still counts; a show asked for while one runs is
// refused as a close without reward. A failed load clears its pending flag and is asked again
// after a back-off (kRetryFirstSeconds, doubling up to kRetryMaxSeconds). Every show ends with its
// callbacks called exactly once, also when the wrapper goes first.
//
// The SDK's callbacks arrive on the main tick (engine/ads/sdk_callbacks.hpp) and only set the
// flags and ids below; stale ones (an ad of an earlier request, a show that already ended) are
// dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_service.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "services/AdsSettings.hpp"

namespace Holtane {

class Ads : public engine::Behaviour {
    ENGINE_TYPE(Ads, engine::Behaviour)

    /// Key of the settings asset (set in the scene).
    std::string Settings = "settings/ads";

    // Process-wide state; all false / none at start.
    /// Set when initialisation is requested, before the SDK reports completion.
    static bool IsInitialized;
    static bool IsAdPlaying;
    static bool AllowedToPlayAds;
    static bool RewardedAdRequestPending;
    static bool InterstitialAdRequestPending;
    static engine::AdId RewardedAd;
    static engine::AdId InterstitialAd;
    static engine::Ref<Ads> Instance;

    static constexpr double kShowLimitSeconds = 90;
    static constexpr double kLateRewardSeconds = 0.5;
    static constexpr double kRetryFirstSeconds = 5;
    static constexpr double kRetryMaxSeconds = 60;

    /// A rewarded or an interstitial ad is ready, and the SDK is initialised.
    static bool CanDisplayAd();
    /// The rewarded ad is loaded, the SDK can show it and no load is pending.
    static bool IsRewardedAdReady();
    static bool IsInterstitialAdReady();
    /// Shows the rewarded ad; onAdClosed(rewarded) follows once. Nothing at all (no callback)
    /// without a live wrapper or before initialisation: callers ask CanDisplayAd first.
    static void ShowRewardedAd(std::function<void(bool)> onAdClosed);
    /// The same with a callback for each ending.
    static void ShowRewardedAd(std::function<void()> onAdClosedEarly,
                               std::function<void()> onAdRewarded);
    /// Shows the interstitial; onAdClosed follows once (at once when none is ready).
    static void ShowInterstitialAd(std::function<void()> onAdClosed);
    /// Initialises through the live wrapper when it has not been; nothing calls it.
    static void InitializeByHand();
    /// Asks the SDK for a rewarded ad of AdUnitRewarded(); refused (logged) while one is pending.
    static void RequestRewardedAd();
    static void RequestInterstitialAd();
    /// Load results; an error clears the pending flag and schedules the next request.
    static void OnRewardedAdLoaded(engine::AdId ad, const std::string& error);
    static void OnInterstitialAdLoaded(engine::AdId ad, const std::string& error);
    /// The units of the first settings record for this platform; "unexpected_platform" without
    /// one (or without a live wrapper).
    static std::string AdUnitRewarded();
    static std::string AdUnitInterstitial();
    /// "off", "loading", "waiting" (a retry is due), "ready" or "showing": the rewarded ad.
    static std::string StateName();
    /// Puts the process-wide state back to its start (tests).
    static void ResetStatics();

    /// Sets the SDK up (child-directed, under the age of consent) and requests the first ads when
    /// it reports back; nothing when initialised already. Waits for consent when there is none.
    void Initialize();
    /// Ads on (requests, or initialises) or off (Shutdown); nothing when unchanged.
    void OnSDKToggled(bool state);
    /// Destroys both ads and clears their pending flags.
    void Shutdown();
    void RequestAllAds();

    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    /// True for the wrapper that is Instance (a duplicate removes itself at creation).
    bool isLive() const { return live_; }

private:
    struct Show;
    void showRewarded(std::function<void()> onAdClosedEarly, std::function<void()> onAdRewarded,
                      std::function<void(bool)> onAdClosed);
    void showInterstitial(std::function<void()> onAdClosed);
    engine::Routine runShow(std::shared_ptr<Show> show);
    /// Calls the show's callbacks once and loads the next ad of its kind.
    void finish(std::shared_ptr<Show> show, bool rewarded);

    AdsSettings settings_;
    std::shared_ptr<Show> current_;
    bool live_ = false;
    bool waitingForConsent_ = false;
};

}  // namespace Holtane
