#pragma once
// Desktop stand-in for the advertising SDK. Loads finish after loadSeconds of real time and fill
// with probability fillRate (seeded, so runs repeat); a shown ad covers the screen with an
// overlay (AdOverlay) for showSeconds, after which a rewarded ad grants its reward. The close
// button ends the show at any time; before the reward it forfeits it. With autoCloseSeconds > 0
// the overlay also closes by itself that long after the reward point, so headless runs never
// hang. Time runs unscaled: ads play while the game is paused. While the overlay is up it holds
// the pointer (InputSystem::setPointerCapture): presses reach its close button and nothing of
// the game under it. It is drawn by the front-most camera.
#include <map>
#include <memory>
#include <random>

#include "engine/ads/ad_service.hpp"
#include "engine/ads/ads_settings.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"

namespace engine {

class GameObject;
class MainThreadQueue;

class SimulatedAdService final : public AdService {
public:
    /// Callbacks go through `queue`, which must outlive the service.
    SimulatedAdService(MainThreadQueue& queue, SimulatedAdSettings settings);
    ~SimulatedAdService() override;

    void setRequestConfiguration(const AdRequestConfiguration& config) override {
        config_ = config;
    }
    AdRequestConfiguration requestConfiguration() const override { return config_; }
    void initialize(std::function<void()> onComplete) override;
    void load(AdFormat format, const std::string& unitId, AdLoadCallback onLoaded) override;
    bool canShow(AdId ad) const override;
    void show(AdId ad, AdShowCallbacks callbacks) override;
    void destroy(AdId ad) override;
    bool isShowing() const override { return showing_ != 0; }

    /// What the overlay shows; visible is false when no ad is on screen.
    struct OverlayState {
        bool visible = false;
        AdFormat format = AdFormat::Rewarded;
        double elapsed = 0;
        double showSeconds = 0;
        bool rewardGranted = false;
    };
    OverlayState overlay() const;
    /// The close button: ends the current show (before the reward point: without reward).
    void pressClose();
    /// Close button area in normalised screen coordinates (0..1, origin bottom-left).
    static Rect closeButtonArea() { return {0.86f, 0.86f, 0.1f, 0.1f}; }
    /// A pointer press at a normalised screen point; true when it hit the close button.
    bool pointerDown(Vec2 normalised);

    void onAnimate(Engine& engine) override;

private:
    struct Entry;
    void finishShow(bool closedByUser);
    /// The pointer to the overlay (on) or back to the game (off).
    void capturePointer(bool on);
    /// Removes the overlay object and gives the pointer back.
    void removeOverlay();

    MainThreadQueue& queue_;
    SimulatedAdSettings settings_;
    AdRequestConfiguration config_;
    std::mt19937 rng_;
    std::map<uint32_t, std::unique_ptr<Entry>> ads_;
    uint32_t nextId_ = 1;
    uint32_t showing_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    double initTimer_ = 0;
    std::function<void()> onInitialized_;
    Ref<GameObject> overlayObject_;
};

}  // namespace engine
