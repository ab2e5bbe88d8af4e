#pragma once
// The build-information asset (settings/buildinfo.json): the build number and date the version
// text carries. {"m_buildNumber": "22", "m_buildDate": "2024-06-01"}
#include <optional>
#include <string>
#include <string_view>

namespace Holtane {

struct BasicBuildInfo {
    std::string m_buildNumber;
    std::string m_buildDate;

    const std::string& BuildNumber() const { return m_buildNumber; }
    const std::string& BuildDate() const { return m_buildDate; }

    /// Reads the asset by resource key; nullopt (logged) when it is missing, broken, or a field
    /// is missing, not a string or holds control characters.
    static std::optional<BasicBuildInfo> load(std::string_view key);
    /// Parses the asset's text; `source` names it in log lines.
    static std::optional<BasicBuildInfo> parse(std::string_view json, std::string_view source);
};

}  // namespace Holtane
