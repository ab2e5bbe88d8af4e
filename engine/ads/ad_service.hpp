#pragma once
// The advertising SDK as the game's ads wrapper sees it: one loaded full-screen ad per id,
// rewarded or interstitial. Every callback is delivered on the main tick (see sdk_callbacks.hpp).
// Two implementations: SimulatedAdService (the desktop stand-in with an on-screen overlay) and
// FakeAdService (scripted, for tests).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/system.hpp"

namespace engine {

enum class AdFormat { Rewarded, Interstitial };

/// One loaded ad; 0 is "no ad".
struct AdId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const AdId&) const = default;
};

struct AdRequestConfiguration {
    bool childDirected = false;
    bool underAgeOfConsent = false;
};

/// Events of one show. onReward comes before onClosed; a show ends with exactly one of
/// onClosed or onFailedToShow.
struct AdShowCallbacks {
    std::function<void()> onReward;
    std::function<void()> onClosed;
    std::function<void(const std::string& error)> onFailedToShow;
};

/// Result of a load: an ad and an empty error, or no ad and the reason.
using AdLoadCallback = std::function<void(AdId ad, const std::string& error)>;

/// An engine system: the app adds one implementation and game code finds it as
/// findSystem<AdService>().
class AdService : public System {
public:
    using SystemInterface = AdService;
    AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    virtual void setRequestConfiguration(const AdRequestConfiguration& config) = 0;
    virtual AdRequestConfiguration requestConfiguration() const = 0;
    /// Starts the SDK; onComplete follows on a later tick.
    virtual void initialize(std::function<void()> onComplete) = 0;
    /// Asks for an ad of the unit; onLoaded follows on a later tick, also for failures.
    virtual void load(AdFormat format, const std::string& unitId, AdLoadCallback onLoaded) = 0;
    /// True while the ad is loaded and not yet shown or destroyed.
    virtual bool canShow(AdId ad) const = 0;
    /// Shows the ad full screen; a failure (not loaded, another ad playing) arrives as
    /// onFailedToShow on a later tick.
    virtual void show(AdId ad, AdShowCallbacks callbacks) = 0;
    /// Releases the ad; a showing ad is closed without callbacks. Unknown ids are ignored.
    virtual void destroy(AdId ad) = 0;
    /// True while an ad covers the screen.
    virtual bool isShowing() const = 0;
};

}  // namespace engine
