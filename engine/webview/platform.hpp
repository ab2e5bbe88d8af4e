#pragma once
// Platform queries the game makes of the device. On desktop there is no store, no installer and
// no package manager, and the game never goes on line, so each answers "none"; openUrl only logs
// what a phone would hand to the system browser or store.
#include <string>
#include <string_view>

namespace engine {

struct Platform {
    /// The platform identifier the settings assets use ("Linux", "Windows", "macOS").
    static std::string runtimePlatform();
    /// Name of the store that installed the app; empty on desktop unless overridden (the
    /// GAME_INSTALLER_NAME variable, or setInstallerName), so the store branches can be tried.
    static std::string installerName();
    /// Overrides the installer name; empty goes back to the environment (or none).
    static void setInstallerName(std::string name);
    static constexpr const char* kInstallerEnv = "GAME_INSTALLER_NAME";
    /// Whether another app (by package id) is installed; always false on desktop.
    static bool isAppInstalled(std::string_view packageId);
    /// Whether the device reports any network reachability; false: the game ships what it shows.
    static bool isNetworkReachable();
    /// Hands an address to the system (browser, store deep link); here it logs one line and
    /// returns false. Addresses that are not https, market:// or amzn:// are refused.
    static bool openUrl(std::string_view url);
};

}  // namespace engine
