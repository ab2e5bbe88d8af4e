#pragma once
// The per-user persistent data folder: saves, preferences, the audio preference file and the
// analytics log live here. On Linux it is $XDG_DATA_HOME/headhopper (or
// ~/.local/share/headhopper); GAME_DATA_DIR or setOverride() replaces it (tests, portable runs).
// The override is the current engine's (a new engine starts without one); one for the process
// while no engine exists.
// File names are relative to the folder; a name with "..", a leading '/', a backslash or a NUL
// is refused and logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static constexpr const char* kEnvOverride = "GAME_DATA_DIR";
    static constexpr const char* kGameFolder = "headhopper";

    /// The folder, created on first use. Falls back to ./data (logged) when no home is known.
    static const std::filesystem::path& path();
    /// Uses `folder` from now on; an empty path goes back to the environment's folder.
    static void setOverride(std::filesystem::path folder);

    /// True when the name is usable as a file inside the folder.
    static bool isSafeName(std::string_view name);
    /// Full path of a file in the folder; empty (logged) for a refused name.
    static std::filesystem::path file(std::string_view name);
    static bool exists(std::string_view name);
    /// Whole file; nullopt when missing, refused or unreadable.
    static std::optional<std::string> read(std::string_view name);
    /// Replaces the file atomically (temp file, fsync, rename): readers see the old or the new
    /// content, never a mix. False (logged) on failure, the old file left as it was.
    static bool writeAtomic(std::string_view name, std::string_view data);
    /// Appends and fsyncs; creates the file. False (logged) on failure.
    static bool append(std::string_view name, std::string_view data);
    /// Deletes the file; true when it is gone afterwards (missing counts as gone).
    static bool remove(std::string_view name);
    /// A number that changes whenever the folder is overridden or another engine's folder state
    /// is in use (the default stores reopen on it).
    static int generation();
};

}  // namespace engine
