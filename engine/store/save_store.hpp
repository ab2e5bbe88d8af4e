#pragma once
// Typed key-value save store in one SQLite database. Every set is durable when it returns (its
// own transaction) unless a batch is open; a batch commits all its sets or none. A database that
// cannot be opened or is corrupt is moved aside as "<file>.corrupt-<UTC time>[-n]" and replaced
// by a fresh one, so the game always starts; when even that fails the store lives in memory for
// the session (logged). Reading a key stored with another type gives the fallback (logged).
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SaveType { Int, Float, Bool, String, IntArray };

class SaveStore {
public:
    SaveStore();
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    /// Opens or creates the database file (see above); false only when the store fell back to
    /// memory. The store is usable either way.
    bool open(const std::filesystem::path& file);
    /// Closes the database; an open batch is rolled back. Reads then give fallbacks.
    void close();
    bool isOpen() const;
    /// The file given to open(), even when the store fell back to memory.
    const std::filesystem::path& file() const;

    bool has(std::string_view key) const;
    /// Stored type of the key; false when missing.
    bool typeOf(std::string_view key, SaveType& out) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.f) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    std::vector<int> getIntArray(std::string_view key, std::span<const int> fallback = {}) const;

    /// Each set replaces the key's value and type; false (logged) when the write failed.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setBool(std::string_view key, bool value);
    bool setString(std::string_view key, std::string_view value);
    bool setIntArray(std::string_view key, std::span<const int> value);
    /// Deletes the key; true when it is absent afterwards.
    bool remove(std::string_view key);
    /// Every key, sorted.
    std::vector<std::string> keys() const;

    /// Starts a batch: later sets are held until commitBatch(). False when one is open already.
    bool beginBatch();
    /// Makes the batch durable; false (and everything rolled back) when the commit failed.
    bool commitBatch();
    /// Drops every set since beginBatch().
    void rollbackBatch();
    bool inBatch() const;

    /// Rolls back on destruction unless commit() was called and succeeded.
    class Batch {
    public:
        explicit Batch(SaveStore& store) : store_(store), active_(store.beginBatch()) {}
        ~Batch() {
            if (active_) store_.rollbackBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// False when the batch could not start or its commit failed.
        bool commit() {
            bool ok = active_ && store_.commitBatch();
            active_ = false;
            return ok;
        }

    private:
        SaveStore& store_;
        bool active_;
    };

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The game's save store: "save.db" in the data folder, opened on first use and reopened when
/// the folder is overridden.
SaveStore& saveStore();

}  // namespace engine
