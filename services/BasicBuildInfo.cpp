/*
 * Loads two short text fields from a JSON asset, all or nothing. load() finds the text and parse()
 * checks it; a failure in either is logged with the asset's name and gives nullopt.
 */
#include "services/BasicBuildInfo.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace Holtane {

std::optional<BasicBuildInfo> BasicBuildInfo::parse(std::string_view json,
                                                    std::string_view source) {
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
    // so the check below catches it too.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        engine::logError("BasicBuildInfo: " + std::string(source) + " is not a JSON object");
        return std::nullopt;
    }
    BasicBuildInfo info;
    for (auto [key, out] : {std::pair<const char*, std::string*>{"m_buildNumber", &info.m_buildNumber},
                            {"m_buildDate", &info.m_buildDate}}) {
        auto it = doc.find(key);
        // The limit counts bytes, not characters, and an empty string passes. Bytes from 0x80 up
        // also pass the control check below, so UTF-8 text is accepted.
        bool ok = it != doc.end() && it->is_string() && it->get_ref<const std::string&>().size() <= 64;
        if (ok)
            for (unsigned char c : it->get_ref<const std::string&>())
                if (c < 0x20 || c == 0x7f) ok = false;
        if (!ok) {
            engine::logError("BasicBuildInfo: " + std::string(source) + ": '" + key +
                             "' is missing or not a short text");
            return std::nullopt;
        }
        *out = it->get<std::string>();
    }
    return info;
}

std::optional<BasicBuildInfo> BasicBuildInfo::load(std::string_view key) {
    auto text = engine::Resources::loadText(key, {".json"});
    if (!text) {
        engine::logError("BasicBuildInfo: " + std::string(key) + ".json is missing");
        return std::nullopt;
    }
    return parse(*text, std::string(key) + ".json");
}

}  // namespace Holtane
