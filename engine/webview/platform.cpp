/*
 * Answers device queries with fixed desktop results, apart from the installer name, which is
 * looked up in order: the override held in a function-local static, then the environment, then
 * empty. openUrl filters by scheme and logs, and both outcomes return false, so a caller cannot
 * tell them apart by the result.
 */
#include "engine/webview/platform.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {

std::string Platform::runtimePlatform() {
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Linux";
#endif
}

namespace {
std::string& installerOverride() {
    static std::string name;
    return name;
}
}  // namespace

std::string Platform::installerName() {
    if (!installerOverride().empty()) return installerOverride();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv(kInstallerEnv); env && *env) return env;
    return {};
}

void Platform::setInstallerName(std::string name) {
    installerOverride() = std::move(name);
}

bool Platform::isAppInstalled(std::string_view) {
    return false;
}

bool Platform::isNetworkReachable() {
    return false;
}

bool Platform::openUrl(std::string_view url) {
    const bool allowed =
        url.starts_with("https://") || url.starts_with("market://") || url.starts_with("amzn://");
    if (!allowed) {
        logError(LogModule::WebView, "Platform: refused to open '" + std::string(url) +
                                         "' (only https and store links)");
        return false;
    }
    logInfo(LogModule::WebView,
            "Platform: would open '" + std::string(url) + "' in the system browser or store");
    return false;
}

}  // namespace engine
