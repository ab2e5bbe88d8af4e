#pragma once
// Resources by key relative to the resource root, the way the game names them
// ("prefabs/coin", "atlas", "XML/zubani_p1run", "audio/zclick"). Keys have no extension; the
// loader of each kind tries its own extensions. A key containing "..", a leading "/" or a
// backslash is refused and logged; a missing resource gives null or empty, never a crash.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    /// Sets the folder every key is relative to.
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    /// True when the key may be used (no "..", no leading '/', no backslash, not empty).
    static bool isSafeKey(std::string_view key);
    /// The existing file for key + one of the extensions (tried in order), or empty.
    /// Refused keys log one error line and give empty.
    static std::filesystem::path resolve(std::string_view key,
                                         std::initializer_list<std::string_view> extensions);
    /// Whole text of the file (extensions tried in order); nullopt when missing or refused.
    static std::optional<std::string> loadText(std::string_view key,
                                               std::initializer_list<std::string_view> extensions);
    /// Files directly under the folder key with one of the extensions, sorted by name, as keys
    /// without extension ("atlas/people"). Empty for a missing folder.
    static std::vector<std::string> listFolder(std::string_view folderKey,
                                               std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
