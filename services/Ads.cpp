/*
 * Keeps one ad of each kind loaded and runs one show at a time. Consent leads to Initialize, whose
 * completion callback requests both ads; load results fill the static ids, and update repeats
 * failed requests when they fall due. The static Show functions go through Instance to
 * showRewarded or showInterstitial, which start runShow as a routine. SDK callbacks set flags in a
 * shared Show record, the routine watches them frame by frame, and finish reports to the caller
 * and requests the next ad. IsAdPlaying and current_ together keep a second show out.
 */
#include "services/Ads.hpp"

#include <algorithm>

#include "engine/audio/audio_listener.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/webview/platform.hpp"
#include "services/AdsConsent.hpp"

namespace Holtane {

bool Ads::IsInitialized = false;
bool Ads::IsAdPlaying = false;
bool Ads::AllowedToPlayAds = false;
bool Ads::RewardedAdRequestPending = false;
bool Ads::InterstitialAdRequestPending = false;
engine::AdId Ads::RewardedAd;
engine::AdId Ads::InterstitialAd;
engine::Ref<Ads> Ads::Instance;

ENGINE_DEFINE_TYPE(Ads, "Holtane.Ads") {
    t.field("Settings", &Ads::Settings);
    t.method("Initialize", &Ads::Initialize);
    t.method("Shutdown", &Ads::Shutdown);
    t.method("RequestAllAds", &Ads::RequestAllAds);
    t.method("OnSDKToggled", &Ads::OnSDKToggled);
}

// The record of one show, shared by the routine, current_ and, weakly, the SDK callbacks. Which
// functions are filled in depends on the entry point used; the others stay empty and are skipped.
struct Ads::Show {
    engine::AdFormat format = engine::AdFormat::Rewarded;
    std::function<void()> onAdClosedEarly, onAdRewarded;
    std::function<void(bool)> onAdClosed;
    std::function<void()> onInterstitialClosed;
    // `closed` and `failed` are set by the SDK's answers, `done` by finish. Once `done` is set,
    // later close and failure callbacks are ignored.
    bool rewarded = false, closed = false, failed = false, done = false;
    std::string error;
};

namespace {

// Per kind of ad: the request in flight (results of older requests are dropped) and the next
// request after a failed load.
struct LoadState {
    uint64_t generation = 0;
    double retryAt = -1;  // real seconds; -1: none due
    double backoff = Ads::kRetryFirstSeconds;
};
LoadState gRewarded, gInterstitial;

// Real time, so retries and show limits keep running while game time is paused.
double now() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->time().unscaledTime() : 0.0;
}

engine::AdService* sdk() {
    return engine::findSystem<engine::AdService>();
}

// The pending test comes on top of canShow: from the moment a new request starts, the kind counts
// as not ready.
bool ready(engine::AdId ad, bool pending) {
    engine::AdService* s = sdk();
    return ad && s && s->canShow(ad) && !pending;
}

const char* kindName(engine::AdFormat f) {
    return f == engine::AdFormat::Rewarded ? "rewarded" : "interstitial";
}

// A failed load: the flag is cleared so the kind can be asked for again, after a back-off.
void scheduleRetry(LoadState& s, engine::AdFormat f, const std::string& error) {
    // Uses the present wait and then doubles it for the next failure: 5, 10, 20, 40, then 60 s, as
    // 80 is cut to the maximum. A successful load puts it back to 5.
    s.retryAt = now() + s.backoff;
    engine::logInfo("Ads: the " + std::string(kindName(f)) + " ad did not load (" + error +
                    "); next request in " + std::to_string(static_cast<int>(s.backoff)) + " s");
    s.backoff = std::min(s.backoff * 2, Ads::kRetryMaxSeconds);
}

// Takes the id by reference and empties it even when no SDK is found, so a destroyed ad cannot be
// shown or destroyed again through it.
void dropAd(engine::AdId& ad) {
    if (ad)
        if (engine::AdService* s = sdk()) s->destroy(ad);
    ad = {};
}

}  // namespace

// --- Readiness and the static entry points ------------------------------------------------

bool Ads::CanDisplayAd() {
    return (IsRewardedAdReady() || IsInterstitialAdReady()) && IsInitialized;
}

bool Ads::IsRewardedAdReady() {
    return ready(RewardedAd, RewardedAdRequestPending);
}

bool Ads::IsInterstitialAdReady() {
    return ready(InterstitialAd, InterstitialAdRequestPending);
}

void Ads::ShowRewardedAd(std::function<void(bool)> onAdClosed) {
    Ads* live = Instance.get();
    // Returns without calling back, unlike a refusal inside showRewarded, which reports a close
    // without reward.
    if (!live || !IsInitialized) return;
    live->showRewarded(nullptr, nullptr, std::move(onAdClosed));
}

void Ads::ShowRewardedAd(std::function<void()> onAdClosedEarly,
                         std::function<void()> onAdRewarded) {
    Ads* live = Instance.get();
    if (!live || !IsInitialized) return;
    live->showRewarded(std::move(onAdClosedEarly), std::move(onAdRewarded), nullptr);
}

void Ads::ShowInterstitialAd(std::function<void()> onAdClosed) {
    Ads* live = Instance.get();
    if (!live || !IsInitialized) return;
    live->showInterstitial(std::move(onAdClosed));
}

void Ads::InitializeByHand() {
    Ads* live = Instance.get();
    if (!live || IsInitialized) return;
    engine::logInfo("Ads: initialising the ads SDK by hand");
    live->Initialize();
}

std::string Ads::AdUnitRewarded() {
    Ads* live = Instance.get();
    // Points into the live wrapper's settings_; the unit is copied into the returned string before
    // the pointer goes out of use.
    const AdsPlatform* p =
        live ? live->settings_.recordFor(engine::Platform::runtimePlatform()) : nullptr;
    return p ? p->AdUnitId : kUnexpectedPlatform;
}

std::string Ads::AdUnitInterstitial() {
    Ads* live = Instance.get();
    const AdsPlatform* p =
        live ? live->settings_.recordFor(engine::Platform::runtimePlatform()) : nullptr;
    return p ? p->AdUnitIdInterstitial : kUnexpectedPlatform;
}

std::string Ads::StateName() {
    // The first match wins, so the order counts: an ad on screen may still be held as loaded, and
    // must read "showing". An interstitial on screen gives "showing" too.
    if (IsAdPlaying) return "showing";
    if (IsRewardedAdReady()) return "ready";
    if (RewardedAdRequestPending) return "loading";
    if (gRewarded.retryAt >= 0) return "waiting";
    return "off";
}

void Ads::ResetStatics() {
    IsInitialized = IsAdPlaying = AllowedToPlayAds = false;
    RewardedAdRequestPending = InterstitialAdRequestPending = false;
    RewardedAd = InterstitialAd = {};
    Instance.reset();
    gRewarded = gInterstitial = LoadState{};
}

// --- Requests and loads -------------------------------------------------------------------

void Ads::RequestRewardedAd() {
    const std::string unit = AdUnitRewarded();
    if (unit.empty()) return;
    if (RewardedAdRequestPending) {
        engine::logInfo("ERROR: Rewarded ad already requested. Hold your horses!");
        return;
    }
    engine::AdService* s = sdk();
    if (!s) return;  // no SDK: nothing could ever clear the flag
    // Set before load is called, so that an answer arriving inside that call can clear it. Set
    // afterwards, the flag would stay up and block further requests.
    RewardedAdRequestPending = true;
    dropAd(RewardedAd);
    gRewarded.retryAt = -1;
    // Numbers this request so its answer can be recognised. If request 3 is in flight when
    // Shutdown raises the counter to 4, its answer finds 3 != 4 and the ad it brings is destroyed,
    // as nothing else holds its id.
    const uint64_t gen = ++gRewarded.generation;
    s->load(engine::AdFormat::Rewarded, unit, [gen](engine::AdId ad, const std::string& error) {
        if (gen != gRewarded.generation) {
            dropAd(ad);
            return;
        }
        OnRewardedAdLoaded(ad, error);
    });
    engine::logInfo("Requesting AdUnit (Rewarded): " + unit);
}

void Ads::RequestInterstitialAd() {
    const std::string unit = AdUnitInterstitial();
    if (unit.empty()) {
        engine::logInfo("ERROR: Interstitial ad unit string empty!");
        return;
    }
    if (InterstitialAdRequestPending) {
        engine::logInfo("ERROR: Interstitial ad already requested. Hold your horses!");
        return;
    }
    engine::AdService* s = sdk();
    if (!s) return;
    // The same order as for rewarded ads: flag up, old ad destroyed, due retry cancelled, new
    // generation, then the load.
    InterstitialAdRequestPending = true;
    dropAd(InterstitialAd);
    gInterstitial.retryAt = -1;
    const uint64_t gen = ++gInterstitial.generation;
    s->load(engine::AdFormat::Interstitial, unit,
            [gen](engine::AdId ad, const std::string& error) {
                if (gen != gInterstitial.generation) {
                    dropAd(ad);
                    return;
                }
                OnInterstitialAdLoaded(ad, error);
            });
    engine::logInfo("Requesting AdUnit (Interstitial): " + unit);
}

void Ads::OnRewardedAdLoaded(engine::AdId ad, const std::string& error) {
    RewardedAd = ad;
    // Cleared on success and failure alike; on failure the retry would otherwise be refused as
    // already requested.
    RewardedAdRequestPending = false;
    if (error.empty()) {
        gRewarded.backoff = kRetryFirstSeconds;
        return;
    }
    scheduleRetry(gRewarded, engine::AdFormat::Rewarded, error);
}

void Ads::OnInterstitialAdLoaded(engine::AdId ad, const std::string& error) {
    InterstitialAd = ad;
    InterstitialAdRequestPending = false;
    if (error.empty()) {
        gInterstitial.backoff = kRetryFirstSeconds;
        return;
    }
    scheduleRetry(gInterstitial, engine::AdFormat::Interstitial, error);
}

// --- The instance ---------------------------------------------------------------------------

void Ads::awake() {
    // A second wrapper leaves before live_ is set, so its update and onDestroy do nothing to the
    // state shared with the first.
    if (Ads* other = Instance.get(); other && other != this) {
        engine::logInfo("Ads: an ads wrapper is live already; this one removes itself");
        engine::destroy(&gameObject());
        return;
    }
    // Instance and settings_ have to be in place before OnSDKToggled, because the requests it can
    // lead to read their ad units through them.
    Instance = this;
    live_ = true;
    settings_ = AdsSettings::load(Settings);
    if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(&gameObject());
    OnSDKToggled(true);
    if (!settings_.DelayInitialization()) {
        engine::logInfo("Ads: initialising the ads SDK by itself");
        Initialize();
    }
}

void Ads::Initialize() {
    if (IsInitialized) return;
    // Without consent this only raises waitingForConsent_; update then calls again once consent is
    // given. The flag also keeps the log line from repeating.
    if (!AdsConsentGiven()) {
        if (!waitingForConsent_)
            engine::logInfo("Ads: waiting for consent before initialising the ads SDK");
        waitingForConsent_ = true;
        return;
    }
    waitingForConsent_ = false;
    engine::AdService* s = sdk();
    // IsInitialized stays false here, so a later call can try again.
    if (!s) {
        engine::logWarning("Ads: no ads SDK in this build; ads stay off");
        return;
    }
    engine::logInfo("Ads: initialising the ads SDK");
    // Starts from the SDK's present configuration, so that settings other than the two below are
    // kept.
    engine::AdRequestConfiguration config = s->requestConfiguration();
    config.childDirected = true;
    config.underAgeOfConsent = true;
    s->setRequestConfiguration(config);
    // Pausing the app in the background is an iOS setting of the SDK; desktop has none.
    s->initialize([] {
        // Looks the wrapper up when the SDK answers, since this one may be gone by then.
        if (Ads* live = Instance.get()) live->RequestAllAds();
    });
    IsInitialized = true;
    engine::logInfo("Ads: the ads SDK is initialised");
}

void Ads::OnSDKToggled(bool state) {
    // Makes repeated calls harmless: switching on twice does not request the ads twice.
    if (state == AllowedToPlayAds) return;
    AllowedToPlayAds = state;
    if (!state)
        Shutdown();
    else if (IsInitialized)
        RequestAllAds();
    else
        Initialize();
}

void Ads::Shutdown() {
    // Leaves IsInitialized as it is, so switching ads back on requests new ones without setting
    // the SDK up again.
    dropAd(RewardedAd);
    RewardedAdRequestPending = false;
    dropAd(InterstitialAd);
    InterstitialAdRequestPending = false;
    // Loads still in flight and retries due belong to the ads switched off.
    ++gRewarded.generation;
    ++gInterstitial.generation;
    gRewarded.retryAt = gInterstitial.retryAt = -1;
}

void Ads::RequestAllAds() {
    engine::logInfo("Ads: requesting the first ads");
    RequestRewardedAd();
    RequestInterstitialAd();
}

void Ads::update() {
    if (!live_) return;
    // Stands before the early return below, so sound also comes back after a show when ads have
    // been switched off meanwhile.
    engine::AudioListener::setPaused(IsAdPlaying);
    if (waitingForConsent_ && AllowedToPlayAds && AdsConsentGiven()) Initialize();
    if (!AllowedToPlayAds || !IsInitialized) return;
    const double t = now();
    if (gRewarded.retryAt >= 0 && t >= gRewarded.retryAt) {
        // Cleared before the request, which can return early, for example on an empty unit; the
        // retry would otherwise fire again on each tick.
        gRewarded.retryAt = -1;
        RequestRewardedAd();
    }
    if (gInterstitial.retryAt >= 0 && t >= gInterstitial.retryAt) {
        gInterstitial.retryAt = -1;
        RequestInterstitialAd();
    }
}

void Ads::onDisable() {
    // A routine ends with its object's deactivation: its show ends here, without reward.
    if (current_ && !current_->done) finish(current_, false);
}

void Ads::onDestroy() {
    if (!live_) return;  // a duplicate shuts nothing down
    // Cleared before finish, which requests a next ad only for a live wrapper; the show's
    // callbacks still run.
    live_ = false;
    // A show cut short by the wrapper's end still ends for its caller: without reward.
    if (current_ && !current_->done) finish(current_, false);
    Shutdown();
    if (IsAdPlaying) engine::AudioListener::setPaused(false);
    IsAdPlaying = false;
    if (Instance.get() == this || !Instance) Instance.reset();
}

// --- Shows ----------------------------------------------------------------------------------

void Ads::showRewarded(std::function<void()> onAdClosedEarly, std::function<void()> onAdRewarded,
                       std::function<void(bool)> onAdClosed) {
    // Captures by reference, so it may be used only in this function and before the callbacks are
    // moved into the Show.
    auto closeEarly = [&] {
        if (onAdClosedEarly) onAdClosedEarly();
        if (onAdClosed) onAdClosed(false);
    };
    // current_ covers the time when IsAdPlaying is false already but the show has not finished,
    // such as the wait for a late reward.
    if (IsAdPlaying || (current_ && !current_->done)) {
        engine::logWarning("Ads: an ad is on screen already; this rewarded show is refused");
        closeEarly();
        return;
    }
    if (!IsRewardedAdReady()) {
        closeEarly();
        return;
    }
    auto show = std::make_shared<Show>();
    show->format = engine::AdFormat::Rewarded;
    show->onAdClosedEarly = std::move(onAdClosedEarly);
    show->onAdRewarded = std::move(onAdRewarded);
    show->onAdClosed = std::move(onAdClosed);
    current_ = show;
    // If the routine cannot start, the show is ended here so the caller still gets its answer. Had
    // it finished already, `done` makes this call do nothing.
    if (!engine::startRoutine(*this, runShow(show)).valid()) finish(show, false);
}

void Ads::showInterstitial(std::function<void()> onAdClosed) {
    if (IsAdPlaying || (current_ && !current_->done)) {
        engine::logWarning("Ads: an ad is on screen already; this interstitial is refused");
        if (onAdClosed) onAdClosed();
        return;
    }
    // Asks for an ad and looks again, which helps only if the load answers within the call.
    // Otherwise the caller is told at once that the show is over, and the ad serves a later one.
    if (!IsInterstitialAdReady()) RequestInterstitialAd();
    if (!IsInterstitialAdReady()) {
        if (onAdClosed) onAdClosed();
        return;
    }
    engine::logInfo("Showing interstitial!");
    auto show = std::make_shared<Show>();
    show->format = engine::AdFormat::Interstitial;
    show->onInterstitialClosed = std::move(onAdClosed);
    current_ = show;
    if (!engine::startRoutine(*this, runShow(show)).valid()) finish(show, false);
}

engine::Routine Ads::runShow(std::shared_ptr<Show> show) {
    const bool rewardedKind = show->format == engine::AdFormat::Rewarded;
    // Refers to the static id itself, not a copy, so dropping the ad at the time limit also clears
    // the shared id.
    engine::AdId& ad = rewardedKind ? RewardedAd : InterstitialAd;
    // Callbacks of a show that has ended (the limit, the wrapper gone) change nothing.
    std::weak_ptr<Show> weak = show;
    engine::AdShowCallbacks callbacks;
    callbacks.onReward = [weak] {
        if (auto s = weak.lock()) s->rewarded = true;
    };
    callbacks.onClosed = [weak] {
        // Without the `done` test, a late close from a show ended by the limit could clear
        // IsAdPlaying while the next show is on screen.
        if (auto s = weak.lock(); s && !s->done) {
            s->closed = true;
            IsAdPlaying = false;
        }
    };
    callbacks.onFailedToShow = [weak](const std::string& error) {
        if (auto s = weak.lock(); s && !s->done) {
            s->failed = true;
            s->error = error;
            IsAdPlaying = false;
        }
    };
    // Raised before the SDK is asked to show, because a callback that comes within that call has
    // to be able to lower it again.
    IsAdPlaying = true;
    if (engine::AdService* s = sdk()) {
        s->show(ad, std::move(callbacks));
    } else {
        show->failed = true;
        show->error = "no ads SDK";
        IsAdPlaying = false;
    }
    const double shown = now();
    while (IsAdPlaying) {
        // A show begun at 100 s is ended on the first frame at or after 190 s. `closed` stays
        // false in that case, so the wait for a late reward is skipped, but a reward already
        // reported still counts.
        if (now() - shown >= kShowLimitSeconds) {
            engine::logWarning("Ads: the " + std::string(kindName(show->format)) +
                               " ad was still on screen after " +
                               std::to_string(static_cast<int>(kShowLimitSeconds)) +
                               " s; it is closed");
            dropAd(ad);
            IsAdPlaying = false;
            break;
        }
        co_await engine::nextFrame();
    }
    if (show->failed)
        engine::logInfo("Ads: the " + std::string(kindName(show->format)) +
                        " ad could not be shown (" + show->error + "); no reward");
    // Some SDKs report the reward just after the close.
    if (rewardedKind && show->closed && !show->rewarded) {
        // The wait ends as soon as the reward arrives, or after half a second without one.
        const double closed = now();
        while (!show->rewarded && now() - closed < kLateRewardSeconds)
            co_await engine::nextFrame();
    }
    finish(show, show->rewarded);
}

void Ads::finish(std::shared_ptr<Show> show, bool rewarded) {
    // Several paths can end the same show: the routine, a failed start, onDisable and onDestroy.
    // The first one through sets `done` before any callback runs, so the callbacks cannot be
    // called twice.
    if (show->done) return;
    show->done = true;
    IsAdPlaying = false;
    // Released before the callbacks, so one of them may ask for another show without being refused
    // for this one.
    if (current_ == show) current_.reset();
    if (show->format == engine::AdFormat::Rewarded) {
        // Requested ahead of the callbacks; the request also destroys the ad just used.
        if (live_) RequestRewardedAd();
        if (rewarded) {
            if (show->onAdRewarded) show->onAdRewarded();
        } else if (show->onAdClosedEarly) {
            show->onAdClosedEarly();
        }
        if (show->onAdClosed) show->onAdClosed(rewarded);
    } else {
        if (live_) RequestInterstitialAd();
        if (show->onInterstitialClosed) show->onInterstitialClosed();
    }
}

}  // namespace Holtane
