/*
 * Plays the part of an ad SDK with timers and a seeded random generator. A load creates an entry
 * whose outcome is drawn at once but reported when its timer runs out; a show moves a loaded entry
 * to the showing phase, and closing erases it. The per-frame onAnimate advances start-up, loads
 * and the current show. Results go out through the queue, so callers don't get callbacks from
 * inside their own calls.
 */
#include "engine/ads/simulated_ad_service.hpp"

#include <algorithm>

#include "engine/ads/ad_overlay.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

namespace engine {

// State of one ad from load to close. The timer counts loading time first, then restarts from zero
// as time on screen.
struct SimulatedAdService::Entry {
    enum class Phase { Loading, Loaded, Showing };
    AdFormat format;
    std::string unit;
    Phase phase = Phase::Loading;
    double timer = 0;
    bool fills = true;
    bool fails = false;
    bool rewarded = false;
    AdLoadCallback onLoaded;
    AdShowCallbacks callbacks;
};

SimulatedAdService::SimulatedAdService(MainThreadQueue& queue, SimulatedAdSettings settings)
    : queue_(queue), settings_(settings), rng_(settings.seed) {}

SimulatedAdService::~SimulatedAdService() {
    // The pointer capture holds a pointer to this service, so it has to be cleared before the
    // service goes away.
    removeOverlay();
}

void SimulatedAdService::capturePointer(bool on) {
    InputSystem* input = findSystem<InputSystem>();
    if (!input) return;
    if (!on) {
        input->setPointerCapture({});
        return;
    }
    input->setPointerCapture([this](Vec2 px) {
        // The floor of 1 prevents a division by zero when the screen has no size. On a 1000 by 500
        // screen, a press at (900, 450) becomes (0.9, 0.9), inside the close button.
        const Vec2 size(static_cast<float>(std::max(1, Screen::width())),
                        static_cast<float>(std::max(1, Screen::height())));
        pointerDown(px / size);
    });
}

void SimulatedAdService::removeOverlay() {
    if (GameObject* go = overlayObject_.get()) engine::destroy(go);
    overlayObject_.reset();
    capturePointer(false);
}

// The render layer the front-most camera draws first, so the overlay covers everything.
static int frontLayer() {
    std::vector<Camera*> cams = Camera::allCameras();
    if (cams.empty()) return 0;
    // Takes the lowest set bit of the last camera's mask: a mask of 0b1100 gives layer 2. An empty
    // mask falls back to layer 0.
    const uint32_t mask = cams.back()->cullingMask;
    for (int i = 0; i < 32; ++i)
        if (mask & (1u << i)) return i;
    return 0;
}

void SimulatedAdService::initialize(std::function<void()> onComplete) {
    if (initialized_) {
        queue_.post(std::move(onComplete));
        return;
    }
    onInitialized_ = std::move(onComplete);
    // A repeat call during start-up doesn't restart the timer.
    if (!initializing_) {
        initializing_ = true;
        initTimer_ = 0;
    }
}

void SimulatedAdService::load(AdFormat format, const std::string& unitId, AdLoadCallback onLoaded) {
    if (!initialized_) {
        queue_.post([cb = std::move(onLoaded)] {
            if (cb) cb(AdId{}, "The ads SDK is not initialised");
        });
        return;
    }
    auto e = std::make_unique<Entry>();
    e->format = format;
    e->unit = unitId;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Both draws are made whatever the first one gives, so a load uses up the same share of the
    // random sequence for any rates. A failure outranks a fill: with failRate 0.2, a draw of 0.15
    // fails even if fillRate is 1.
    e->fails = chance(rng_) < settings_.failRate;
    e->fills = chance(rng_) < settings_.fillRate;
    e->onLoaded = std::move(onLoaded);
    ads_[nextId_++] = std::move(e);
}

bool SimulatedAdService::canShow(AdId ad) const {
    auto it = ads_.find(ad.value);
    return it != ads_.end() && it->second->phase == Entry::Phase::Loaded;
}

void SimulatedAdService::show(AdId ad, AdShowCallbacks callbacks) {
    std::string error;
    // The order picks the message: showing the ad that is already on screen reports it as not
    // loaded, since its phase has changed. The random draw is reached only when the other checks
    // pass.
    if (!canShow(ad))
        error = "The ad is not loaded";
    else if (showing_)
        error = "Another ad is on screen";
    else if (std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < settings_.showFailRate)
        error = "The ad could not be opened";
    // The entry is untouched here, so a loaded ad that was refused can be shown again.
    if (!error.empty()) {
        queue_.post([cb = std::move(callbacks.onFailedToShow), error] {
            if (cb) cb(error);
        });
        return;
    }
    Entry* e = ads_[ad.value].get();
    e->phase = Entry::Phase::Showing;
    e->timer = 0;
    e->callbacks = std::move(callbacks);
    showing_ = ad.value;
    // Without a current engine there is no overlay object, but the show still counts as running
    // and can be closed.
    if (Engine::current() && !overlayObject_) {
        GameObject* go = GameObject::create("__adoverlay");
        go->setRenderLayer(frontLayer());
        go->addComponent<AdOverlay>();
        Engine::current()->dontDestroyOnLoad(go);
        overlayObject_ = go;
    }
    capturePointer(true);
}

void SimulatedAdService::destroy(AdId ad) {
    auto it = ads_.find(ad.value);
    if (it == ads_.end()) return;
    if (showing_ == ad.value) {
        showing_ = 0;
        removeOverlay();
    }
    ads_.erase(it);
}

SimulatedAdService::OverlayState SimulatedAdService::overlay() const {
    OverlayState s;
    // No entry has id 0, so when nothing is showing the lookup fails and the state stays
    // invisible.
    auto it = ads_.find(showing_);
    if (it == ads_.end()) return s;
    s.visible = true;
    s.format = it->second->format;
    s.elapsed = it->second->timer;
    s.showSeconds = settings_.showSeconds;
    s.rewardGranted = it->second->rewarded;
    return s;
}

void SimulatedAdService::pressClose() {
    if (showing_) finishShow(true);
}

bool SimulatedAdService::pointerDown(Vec2 normalised) {
    if (!showing_ || !closeButtonArea().contains(normalised)) return false;
    pressClose();
    return true;
}

void SimulatedAdService::finishShow(bool closedByUser) {
    // Looked up before showing_ is reset, because that field is the key.
    auto it = ads_.find(showing_);
    showing_ = 0;
    removeOverlay();
    if (it == ads_.end()) return;
    Entry* e = it->second.get();
    if (closedByUser && !e->rewarded && e->format == AdFormat::Rewarded)
        logInfo(LogModule::Ads, "SimulatedAdService: rewarded ad closed before its reward");
    // No reward is posted here; it was queued earlier if the show reached its reward point. The
    // callback is moved out before the entry is erased.
    queue_.post(std::move(e->callbacks.onClosed));
    // A shown ad is used up; the wrapper loads a new one.
    ads_.erase(it);
}

void SimulatedAdService::onAnimate(Engine& engine) {
    const double dt = engine.time().unscaledDeltaTime();
    if (initializing_) {
        initTimer_ += dt;
        if (initTimer_ >= settings_.initializeSeconds) {
            initializing_ = false;
            initialized_ = true;
            queue_.post(std::move(onInitialized_));
            onInitialized_ = nullptr;
        }
    }
    // Erasing inside the loop would invalidate its iterator, so finished failures are gathered and
    // removed afterwards.
    std::vector<uint32_t> failed;
    for (auto& [id, e] : ads_) {
        if (e->phase != Entry::Phase::Loading) continue;
        e->timer += dt;
        if (e->timer < settings_.loadSeconds) continue;
        if (e->fails) {
            // The unit name is copied into the callback because the entry is gone by the time the
            // queue runs.
            queue_.post([cb = std::move(e->onLoaded), unit = e->unit] {
                if (cb) cb(AdId{}, "Network error while loading ad unit " + unit);
            });
            failed.push_back(id);
        } else if (e->fills) {
            e->phase = Entry::Phase::Loaded;
            queue_.post([cb = std::move(e->onLoaded), ad = AdId{id}] {
                if (cb) cb(ad, {});
            });
        } else {
            queue_.post([cb = std::move(e->onLoaded), unit = e->unit] {
                if (cb) cb(AdId{}, "No fill for ad unit " + unit);
            });
            failed.push_back(id);
        }
    }
    for (uint32_t id : failed)
        ads_.erase(id);
    auto it = ads_.find(showing_);
    if (it == ads_.end()) return;
    Entry* e = it->second.get();
    e->timer += dt;
    // The flag limits the reward to one per show. It is set for interstitials too, though they
    // post no reward.
    if (e->timer >= settings_.showSeconds && !e->rewarded) {
        e->rewarded = true;
        if (e->format == AdFormat::Rewarded) queue_.post(e->callbacks.onReward);
    }
    // With the default times of 5 and 3 seconds, the ad closes at 8. If one long frame jumps from
    // 4.9 to 8.1, the reward is queued first and the close after it.
    if (settings_.autoCloseSeconds > 0 &&
        e->timer >= settings_.showSeconds + settings_.autoCloseSeconds) {
        finishShow(false);
        return;
    }
    if (GameObject* go = overlayObject_.get())
        if (AdOverlay* o = go->getComponent<AdOverlay>()) o->refreshCaption();
}

}  // namespace engine
