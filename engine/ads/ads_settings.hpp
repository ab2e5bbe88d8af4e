#pragma once
// The ads settings asset "settings/ads": per-platform unit ids for the game's ads wrapper and
// the simulated provider's fill rate and timings. Unit ids are not secrets; a missing or broken
// asset gives the defaults below (logged).
#include <string>
#include <vector>

namespace engine {

struct AdsPlatformRecord {
    std::string name;
    std::string runtimePlatform;
    std::string appId;
    std::string adUnitId;
    std::string adUnitIdInterstitial;
};

struct SimulatedAdSettings {
    double initializeSeconds = 0.5;
    double loadSeconds = 2.0;
    /// Share of loads that fill, 0..1 (the rest answer "no fill").
    double fillRate = 1.0;
    /// Share of loads that fail with an error before any fill is decided, 0..1.
    double failRate = 0.0;
    /// Share of shows of a loaded ad that fail to open, 0..1.
    double showFailRate = 0.0;
    /// Time on screen before a rewarded ad grants its reward and an interstitial may be skipped.
    double showSeconds = 5.0;
    /// Closes the overlay this long after showSeconds when nobody presses close; 0 waits.
    double autoCloseSeconds = 3.0;
    unsigned seed = 1;
};

struct AdsSettings {
    bool delayInitialization = false;
    std::vector<AdsPlatformRecord> platforms;
    SimulatedAdSettings simulation;

    /// Reads "settings/ads" from the resource root.
    static AdsSettings load();
    /// Parses the asset's JSON text; `source` names it in log lines.
    static AdsSettings parse(const std::string& json, const std::string& source);
};

}  // namespace engine
