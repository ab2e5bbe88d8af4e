#pragma once
// The app's identity, from the settings asset "settings/app": the version players see and
// analytics reports, the name, title and category sent with analytics hits, the store package id
// (rate links) and the maker's apps page (more-apps link). A missing or broken asset gives the
// defaults below (logged); a value of the wrong type or form keeps its default (logged).
#include <string>
#include <string_view>

namespace engine {

struct AppInfo {
    std::string version = "1.0.0";
    std::string appName = "headhopper";
    std::string title = "Head Hopper";
    std::string category = "arcade";
    /// Reverse-domain id: letters, digits, '_' and '.', as store links embed it.
    std::string packageId = "com.example.headhopper";
    /// https only.
    std::string moreAppsUrl = "https://headhopper.example/apps/";

    /// Reads "settings/app" from the resource root.
    static AppInfo load();
    /// Parses the asset's JSON text; `source` names it in log lines.
    static AppInfo parse(std::string_view json, std::string_view source);
    /// True for a package id a store link may carry.
    static bool isValidPackageId(std::string_view id);
};

}  // namespace engine
