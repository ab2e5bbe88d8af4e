/*
 * Builds the app's identity from JSON text. load fetches the asset and hands it to parse, which
 * starts from a default record and overwrites a field only when its key holds a string that passes
 * that field's check. Fields are judged one by one, so a bad value costs only itself.
 */
#include "engine/webview/app_info.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

namespace {

constexpr size_t kMaxText = 256;

bool safeText(std::string_view s) {
    if (s.empty() || s.size() > kMaxText) return false;
    // Bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they
    // would be negative and fail the 0x20 test.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

bool AppInfo::isValidPackageId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id.front() == '.' || id.back() == '.') return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

AppInfo AppInfo::parse(std::string_view json, std::string_view source) {
    AppInfo info;
    // With exceptions turned off, bad JSON comes back as a discarded value, which the is_object
    // test also turns away.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        logError(LogModule::AppInfo,
                 std::string(source) + " is not a valid JSON object; using defaults");
        return info;
    }
    auto text = [&](const char* key, std::string& out, bool (*valid)(std::string_view)) {
        auto it = doc.find(key);
        if (it == doc.end()) return;
        // The type test must run first, because get_ref throws on a value that is not a string.
        if (!it->is_string() || !valid(it->get_ref<const std::string&>())) {
            logError(LogModule::AppInfo,
                     std::string(source) + ": '" + key + "' is not usable; using '" + out + "'");
            return;
        }
        out = it->get<std::string>();
    };
    text("version", info.version, safeText);
    text("appName", info.appName, safeText);
    text("title", info.title, safeText);
    text("category", info.category, safeText);
    text("packageId", info.packageId, isValidPackageId);
    text("moreAppsUrl", info.moreAppsUrl, [](std::string_view u) {
        return safeText(u) && u.starts_with("https://") && u.size() > 8 &&
               u.find_first_of(" \"'<>\\`") == std::string_view::npos;
    });
    return info;
}

AppInfo AppInfo::load() {
    auto text = Resources::loadText("settings/app", {".json"});
    if (!text) {
        logWarning(LogModule::AppInfo, "settings/app.json is missing; using defaults");
        return AppInfo{};
    }
    return parse(*text, "settings/app.json");
}

}  // namespace engine
