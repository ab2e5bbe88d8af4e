/*
 * Copies the engine's ads settings into this namespace's own records, which are then searched by
 * platform.
 */
#include "services/AdsSettings.hpp"

#include "engine/ads/ads_settings.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace Holtane {

AdsSettings AdsSettings::load(const std::string& key) {
    AdsSettings out;
    engine::AdsSettings read;
    // An empty key means the default asset, read by the engine's own loader.
    if (key.empty() || key == "settings/ads") {
        read = engine::AdsSettings::load();
    } else if (auto text = engine::Resources::loadText(key, {".json"})) {
        read = engine::AdsSettings::parse(*text, key + ".json");
    } else {
        engine::logError("Ads: the settings asset '" + key + "' is missing; no ad units");
        return out;
    }
    out.m_DelayInitialization = read.delayInitialization;
    for (const engine::AdsPlatformRecord& r : read.platforms) {
        AdsPlatform p{r.name, r.runtimePlatform, r.appId, r.adUnitId, r.adUnitIdInterstitial};
        // Replaces the name just copied from r.name with RuntimePlatform.
        p.OnValidate();
        out.m_Platforms.push_back(std::move(p));
    }
    return out;
}

const AdsPlatform* AdsSettings::recordFor(const std::string& runtimePlatform) const {
    // The result points into m_Platforms, so it is valid only while that vector is unchanged and
    // the settings object lives.
    for (const AdsPlatform& p : m_Platforms)
        if (p.RuntimePlatform == runtimePlatform) return &p;
    return nullptr;
}

}  // namespace Holtane
