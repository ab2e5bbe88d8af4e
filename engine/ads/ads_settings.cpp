/*
 * Turns the ads settings asset into an AdsSettings value. Loading fetches the text and hands it to
 * the parser, which starts from the struct defaults and overwrites what the JSON supplies in
 * usable form. A missing file or a document that isn't an object is logged and leaves the
 * defaults.
 */
#include "engine/ads/ads_settings.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// A missing key and a value of another type both come back as an empty string, without a log line.
std::string text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing key takes the fallback silently, while a value of the wrong type is logged first.
double number(const Json& obj, const char* key, double fallback, double lo, double hi,
              const std::string& source) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
        logError(LogModule::Ads,
                 "AdsSettings: " + source + ": '" + key + "' is not a number; using the default");
        return fallback;
    }
    // Out-of-range numbers are pulled to the nearest bound without a log line: a fillRate of 1.5
    // becomes 1.
    return std::clamp(it->get<double>(), lo, hi);
}

}  // namespace

AdsSettings AdsSettings::load() {
    auto json = Resources::loadText("settings/ads", {".json"});
    if (!json) {
        logError(LogModule::Ads, "AdsSettings: settings/ads.json is missing; using defaults");
        return {};
    }
    return parse(*json, "settings/ads.json");
}

AdsSettings AdsSettings::parse(const std::string& json, const std::string& source) {
    AdsSettings out;
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    Json doc = Json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        logError(LogModule::Ads,
                 "AdsSettings: " + source + " is not a valid JSON object; using defaults");
        return out;
    }
    if (auto it = doc.find("delayInitialization"); it != doc.end() && it->is_boolean())
        out.delayInitialization = it->get<bool>();
    if (auto it = doc.find("platforms"); it != doc.end() && it->is_array()) {
        for (const Json& p : *it) {
            if (!p.is_object()) continue;
            out.platforms.push_back({text(p, "name"), text(p, "runtimePlatform"), text(p, "appId"),
                                     text(p, "adUnitId"), text(p, "adUnitIdInterstitial")});
        }
    }
    if (auto it = doc.find("simulation"); it != doc.end() && it->is_object()) {
        // The fallbacks passed below are the struct's own defaults, since nothing has written to
        // this member yet.
        SimulatedAdSettings& s = out.simulation;
        s.initializeSeconds = number(*it, "initializeSeconds", s.initializeSeconds, 0, 60, source);
        s.loadSeconds = number(*it, "loadSeconds", s.loadSeconds, 0, 600, source);
        s.fillRate = number(*it, "fillRate", s.fillRate, 0, 1, source);
        s.failRate = number(*it, "failRate", s.failRate, 0, 1, source);
        s.showFailRate = number(*it, "showFailRate", s.showFailRate, 0, 1, source);
        s.showSeconds = number(*it, "showSeconds", s.showSeconds, 0, 120, source);
        s.autoCloseSeconds = number(*it, "autoCloseSeconds", s.autoCloseSeconds, 0, 600, source);
        // The upper bound is the largest 32-bit unsigned value, so the clamped double fits the
        // cast.
        s.seed = static_cast<unsigned>(number(*it, "seed", s.seed, 0, 4294967295.0, source));
    }
    return out;
}

}  // namespace engine
