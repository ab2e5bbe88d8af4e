#pragma once
// The ads wrapper's settings asset ("settings/ads"): whether the wrapper waits to be initialised
// by hand, and one record per platform with the ad unit ids. Read once by the wrapper; a missing
// or broken asset gives no platform records (every unit is then "unexpected_platform").
#include <string>
#include <vector>

namespace Holtane {

/// One platform's ad units.
struct AdsPlatform {
    /// Set to the platform identifier when the record is validated.
    std::string name;
    /// The engine's platform identifier ("Linux", "Android", ...).
    std::string RuntimePlatform;
    std::string AppId;  // nothing reads it
    std::string AdUnitId;
    std::string AdUnitIdInterstitial;

    void OnValidate() { name = RuntimePlatform; }
};

/// A per-platform settings record of its own; nothing uses it.
struct Platform {
    std::string RuntimePlatform;
    std::string AppId;
    std::string AdUnitId;
    std::string AdUnitIdInterstitial;
};

class AdsSettings {
public:
    bool m_DelayInitialization = false;
    std::vector<AdsPlatform> m_Platforms;

    bool DelayInitialization() const { return m_DelayInitialization; }
    const std::vector<AdsPlatform>& Platforms() const { return m_Platforms; }

    /// Reads the asset `key` (e.g. "settings/ads") from the resource root; defaults (logged by
    /// the reader) when it is missing or broken.
    static AdsSettings load(const std::string& key);
    /// The first record for the platform, or null.
    const AdsPlatform* recordFor(const std::string& runtimePlatform) const;
};

/// The unit every request uses on a platform without a record.
inline constexpr const char* kUnexpectedPlatform = "unexpected_platform";

}  // namespace Holtane
