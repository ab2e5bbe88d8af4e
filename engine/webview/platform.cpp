#include "engine/webview/platform.hpp"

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

std::string Platform::installerName() {
    return {};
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
