#pragma once
// Engine preferences: small ints, floats and strings that survive restarts (consent flags, the
// legal section to show, the last menu scene). Kept apart from the save in "preferences.db" so a
// progress reset never touches them. A missing key reads as the fallback (0, 0.0 or "").
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/save_store.hpp"

namespace engine {

class Preferences {
public:
    /// Opens the preferences file; see SaveStore::open for damaged files.
    bool open(const std::filesystem::path& file) { return store_.open(file); }
    void close() { store_.close(); }
    const std::filesystem::path& file() const { return store_.file(); }

    bool hasKey(std::string_view key) const { return store_.has(key); }
    int getInt(std::string_view key, int fallback = 0) const {
        return store_.getInt(key, fallback);
    }
    float getFloat(std::string_view key, float fallback = 0.f) const {
        return store_.getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback = {}) const {
        return store_.getString(key, fallback);
    }
    /// Durable when it returns; false (logged) on failure.
    bool setInt(std::string_view key, int value) { return store_.setInt(key, value); }
    bool setFloat(std::string_view key, float value) { return store_.setFloat(key, value); }
    bool setString(std::string_view key, std::string_view value) {
        return store_.setString(key, value);
    }
    /// Deletes the key; true when it is absent afterwards.
    bool deleteKey(std::string_view key) { return store_.remove(key); }

private:
    SaveStore store_;
};

/// The engine's preferences: "preferences.db" in the data folder, opened on first use and
/// reopened when the folder is overridden.
Preferences& preferences();

}  // namespace engine
