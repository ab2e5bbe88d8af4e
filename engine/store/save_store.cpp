#include "engine/store/save_store.hpp"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/data_folder.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

const char* typeName(SaveType t) {
    switch (t) {
        case SaveType::Int:
            return "int";
        case SaveType::Float:
            return "float";
        case SaveType::Bool:
            return "bool";
        case SaveType::String:
            return "string";
        case SaveType::IntArray:
            return "int array";
    }
    return "?";
}

// A prepared statement of `sql`, or null when there is no database or it does not compile.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (db && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    return st;
}

// The store's everyday statements, prepared once per open database: preparing one costs more
// than the read or write it serves.
class StatementCache {
public:
    ~StatementCache() { clear(); }
    // A statement of `sql` not in use, or null (then the caller prepares its own).
    sqlite3_stmt* take(sqlite3* db, const char* sql) {
        if (db != db_) {
            clear();
            db_ = db;
        }
        for (Entry& e : entries_)
            if (e.sql == sql) {
                if (e.inUse) return nullptr;
                e.inUse = true;
                return e.st;
            }
        sqlite3_stmt* st = prepare(db, sql);
        if (!st) return nullptr;
        entries_.push_back({sql, st, true});
        return st;
    }
    void give(sqlite3_stmt* st) {
        for (Entry& e : entries_)
            if (e.st == st) {
                sqlite3_reset(st);
                sqlite3_clear_bindings(st);
                e.inUse = false;
            }
    }
    // Before the database closes.
    void clear() {
        for (Entry& e : entries_)
            sqlite3_finalize(e.st);
        entries_.clear();
        db_ = nullptr;
    }

private:
    struct Entry {
        std::string sql;
        sqlite3_stmt* st;
        bool inUse;
    };
    sqlite3* db_ = nullptr;
    std::vector<Entry> entries_;
};

// Prepared statement that finalises itself, or goes back to the cache it came from.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : st_(prepare(db, sql)) {}
    Statement(StatementCache& cache, sqlite3* db, const char* sql) : st_(cache.take(db, sql)) {
        if (st_)
            cache_ = &cache;
        else
            st_ = prepare(db, sql);  // the cached one is in use
    }
    ~Statement() {
        if (cache_)
            cache_->give(st_);
        else
            sqlite3_finalize(st_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return st_ != nullptr; }
    sqlite3_stmt* get() const { return st_; }
    void bindText(int i, std::string_view s) {
        sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* st_ = nullptr;
    StatementCache* cache_ = nullptr;
};

enum class OpenResult { Ok, Corrupt, CantOpen };

constexpr const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the database (and its journal files) to a name no earlier copy uses.
void moveAside(const fs::path& file, std::string_view why) {
    std::error_code ec;
    fs::path base = file;
    base += ".corrupt-" + timestamp();
    fs::path aside = base;
    for (int n = 1; fs::exists(aside, ec) || fs::exists(fs::path(aside) += "-wal", ec); ++n) {
        aside = base;
        aside += std::string("-").append(std::to_string(n));
    }
    fs::rename(file, aside, ec);
    if (ec) {
        logError(LogModule::Store,
                 "SaveStore: cannot move " + file.string() + " aside: " + ec.message());
        fs::remove_all(file, ec);
    } else {
        logError(LogModule::Store, "SaveStore: " + file.string() + " " + std::string(why) +
                                       "; moved to " + aside.string() +
                                       " and starting a fresh store");
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file;
        side += suffix;
        if (!fs::exists(side, ec)) continue;
        fs::path sideAside = aside;
        sideAside += suffix;
        fs::rename(side, sideAside, ec);
        if (ec) fs::remove(side, ec);
    }
}

}  // namespace

struct SaveStore::Impl {
    sqlite3* db = nullptr;
    fs::path file;
    bool onDisk = false;  // false while closed or kept in memory
    bool batch = false;
    bool batchBroken = false;  // the batch lost its earlier sets to a damaged file

    mutable StatementCache statements;

    void closeDb() {
        statements.clear();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        onDisk = false;
        batch = false;
    }

    // Opens `file`, or memory when it cannot be (logged). Damage is not looked for here.
    bool openFileOrMemory() {
        std::string why;
        if (tryOpen(file.string(), why) == OpenResult::Ok) return onDisk = true;
        logError(LogModule::Store,
                 "SaveStore: cannot open " + file.string() + " (" + why +
                     "); keeping it in memory for this session; progress will not be kept");
        tryOpen(":memory:", why);
        return false;
    }

    // Damage that the checks at open missed shows when a write fails: the file is moved aside
    // and a fresh store takes its place, so what is saved from now on is kept. An open batch
    // goes on in a new transaction but can no longer commit. True when it recovered.
    bool recover(int rc) {
        if (!isCorruption(rc) || !onDisk) return false;
        const bool wasBatch = batch;
        closeDb();
        moveAside(file, "turned out to be corrupt while in use");
        openFileOrMemory();
        if (wasBatch && db) {
            batch = exec("BEGIN IMMEDIATE");
            batchBroken = batch;
        }
        return true;
    }

    bool exec(const char* sql, int* rcOut = nullptr) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rcOut) *rcOut = rc;
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }

    OpenResult tryOpen(const std::string& target, std::string& why) {
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        auto fail = [&](int code) {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
            closeDb();
            return isCorruption(code) ? OpenResult::Corrupt : OpenResult::CantOpen;
        };
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // WAL with NORMAL sync: a commit is in the journal when it returns, so it survives the
        // game being killed (the next open replays the journal up to the last whole commit);
        // only a power cut can lose the latest commits, never the file. FULL synced the disk on
        // every commit, half a millisecond inside the tick that saved.
        if (!exec("PRAGMA journal_mode=WAL", &rc) || !exec("PRAGMA synchronous=NORMAL", &rc))
            return fail(rc);
        {
            // The full check: the quicker one misses keys missing from the key index, which
            // then fail every later write.
            Statement check(db, "PRAGMA integrity_check(1)");
            if (!check) return fail(sqlite3_errcode(db));
            rc = sqlite3_step(check.get());
            if (rc != SQLITE_ROW) return fail(rc);
            const unsigned char* text = sqlite3_column_text(check.get(), 0);
            if (!text || std::strcmp(reinterpret_cast<const char*>(text), "ok") != 0) {
                why = "failed its integrity check";
                closeDb();
                return OpenResult::Corrupt;
            }
        }
        if (!exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                  "NULL, value)",
                  &rc))
            return fail(rc);
        if (!schemaFits(why)) {
            closeDb();
            return OpenResult::Corrupt;
        }
        startJournal();
        return OpenResult::Ok;
    }

    // The first commit into an empty journal writes its header and syncs it and the folder to
    // the disk: milliseconds (far more on a phone's flash) inside whatever tick saves first, an
    // achievement in the middle of a run. A commit here that writes the version number back as
    // it is pays that while the store opens. A failure is left to the real writes to report.
    void startJournal() {
        int version = 0;
        {
            Statement get(db, "PRAGMA user_version");
            if (!get || sqlite3_step(get.get()) != SQLITE_ROW) return;
            version = sqlite3_column_int(get.get(), 0);
        }
        exec(("PRAGMA user_version = " + std::to_string(version)).c_str());
    }

    // A kv table of some other shape opens fine and then refuses every write, so it counts as
    // damage: exactly the columns key, type and value, the upsert accepted, no triggers.
    bool schemaFits(std::string& why) const {
        std::vector<std::string> columns;
        {
            Statement info(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid");
            while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
                const auto* name =
                    reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
                columns.emplace_back(name ? name : "");
            }
        }
        if (columns != std::vector<std::string>{"key", "type", "value"}) {
            why = "its kv table has the columns (";
            for (size_t i = 0; i < columns.size(); ++i)
                why += (i ? ", " : "") + columns[i];
            why += "), not (key, type, value)";
            return false;
        }
        if (!Statement(db, kUpsert)) {
            why = std::string("its kv table refuses writes: ") + sqlite3_errmsg(db);
            return false;
        }
        Statement triggers(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger'");
        if (!triggers || sqlite3_step(triggers.get()) != SQLITE_DONE) {
            why = "it holds triggers or its schema cannot be read";
            return false;
        }
        return true;
    }

    // Steps a SELECT type, value for the key. Null when missing.
    bool lookup(std::string_view key, SaveType wanted, Statement& st) const {
        if (!st) return false;
        st.bindText(1, key);
        int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                logError(LogModule::Store, "SaveStore: cannot read key '" + std::string(key) +
                                               "': " + sqlite3_errmsg(db));
            return false;
        }
        auto stored = static_cast<SaveType>(sqlite3_column_int(st.get(), 0));
        if (stored != wanted) {
            logWarning(LogModule::Store, "SaveStore: key '" + std::string(key) + "' holds " +
                                             typeName(stored) + ", read as " + typeName(wanted) +
                                             "; using the fallback");
            return false;
        }
        return true;
    }

    template <class Bind>
    bool write(std::string_view key, SaveType type, Bind&& bindValue) {
        if (!db) {
            logError(LogModule::Store,
                     "SaveStore: write of key '" + std::string(key) + "' to a closed store");
            return false;
        }
        return change(key, [&] {
            Statement st(statements, db, kUpsert);
            if (!st) return sqlite3_errcode(db);
            st.bindText(1, key);
            sqlite3_bind_int(st.get(), 2, static_cast<int>(type));
            bindValue(st.get());
            return sqlite3_step(st.get());
        });
    }

    // Runs a change of the key (giving SQLite's result); a damaged file is replaced and, outside
    // a batch, the change made again on the fresh store.
    template <class Step>
    bool change(std::string_view key, Step&& step) {
        int rc = step();
        if (rc == SQLITE_DONE) return true;
        failWrite(key);
        if (!recover(rc) || batch || !db) return false;
        rc = step();
        return rc == SQLITE_DONE || failWrite(key);
    }

    bool failWrite(std::string_view key) {
        logError(LogModule::Store, "SaveStore: cannot write key '" + std::string(key) + "' in " +
                                       file.string() + ": " + sqlite3_errmsg(db));
        return false;
    }
};

SaveStore::SaveStore() : impl_(std::make_unique<Impl>()) {}
SaveStore::~SaveStore() {
    close();
}

bool SaveStore::open(const fs::path& file) {
    close();
    impl_->file = file;
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string why;
        OpenResult r = impl_->tryOpen(file.string(), why);
        if (r == OpenResult::Ok) return impl_->onDisk = true;
        bool present = fs::exists(file, ec);
        if (attempt == 0 && present) {
            moveAside(file, r == OpenResult::Corrupt ? "is corrupt (" + why + ")"
                                                     : "cannot be opened (" + why + ")");
            continue;
        }
        logError(LogModule::Store, "SaveStore: cannot open " + file.string() + " (" + why + ")");
        break;
    }
    logError(LogModule::Store, "SaveStore: keeping " + file.string() +
                                   " in memory for this session; progress will not be kept");
    std::string why;
    impl_->tryOpen(":memory:", why);
    return false;
}

void SaveStore::close() {
    if (impl_->batch) rollbackBatch();
    impl_->closeDb();
}

bool SaveStore::isOpen() const {
    return impl_->db != nullptr;
}
const fs::path& SaveStore::file() const {
    return impl_->file;
}

bool SaveStore::has(std::string_view key) const {
    Statement st(impl_->statements, impl_->db, "SELECT 1 FROM kv WHERE key = ?1");
    if (!st) return false;
    st.bindText(1, key);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

bool SaveStore::typeOf(std::string_view key, SaveType& out) const {
    Statement st(impl_->statements, impl_->db, "SELECT type FROM kv WHERE key = ?1");
    if (!st) return false;
    st.bindText(1, key);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return false;
    out = static_cast<SaveType>(sqlite3_column_int(st.get(), 0));
    return true;
}

int SaveStore::getInt(std::string_view key, int fallback) const {
    Statement st(impl_->statements, impl_->db, "SELECT type, value FROM kv WHERE key = ?1");
    if (!impl_->lookup(key, SaveType::Int, st)) return fallback;
    return sqlite3_column_int(st.get(), 1);
}

float SaveStore::getFloat(std::string_view key, float fallback) const {
    Statement st(impl_->statements, impl_->db, "SELECT type, value FROM kv WHERE key = ?1");
    if (!impl_->lookup(key, SaveType::Float, st)) return fallback;
    return static_cast<float>(sqlite3_column_double(st.get(), 1));
}

bool SaveStore::getBool(std::string_view key, bool fallback) const {
    Statement st(impl_->statements, impl_->db, "SELECT type, value FROM kv WHERE key = ?1");
    if (!impl_->lookup(key, SaveType::Bool, st)) return fallback;
    return sqlite3_column_int(st.get(), 1) != 0;
}

std::string SaveStore::getString(std::string_view key, std::string_view fallback) const {
    Statement st(impl_->statements, impl_->db, "SELECT type, value FROM kv WHERE key = ?1");
    if (!impl_->lookup(key, SaveType::String, st)) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
    int bytes = sqlite3_column_bytes(st.get(), 1);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

std::vector<int> SaveStore::getIntArray(std::string_view key, std::span<const int> fallback) const {
    Statement st(impl_->statements, impl_->db, "SELECT type, value FROM kv WHERE key = ?1");
    if (!impl_->lookup(key, SaveType::IntArray, st)) return {fallback.begin(), fallback.end()};
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(st.get(), 1));
    int size = sqlite3_column_bytes(st.get(), 1);
    if (size % 4 != 0) {
        logError(LogModule::Store, "SaveStore: key '" + std::string(key) +
                                       "' holds a damaged int array; using the fallback");
        return {fallback.begin(), fallback.end()};
    }
    std::vector<int> out(static_cast<size_t>(size / 4));
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t u = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 |
                     uint32_t(bytes[i * 4 + 2]) << 16 | uint32_t(bytes[i * 4 + 3]) << 24;
        out[i] = static_cast<int>(u);
    }
    return out;
}

bool SaveStore::setInt(std::string_view key, int value) {
    return impl_->write(key, SaveType::Int,
                        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

bool SaveStore::setFloat(std::string_view key, float value) {
    return impl_->write(key, SaveType::Float,
                        [&](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, value); });
}

bool SaveStore::setBool(std::string_view key, bool value) {
    return impl_->write(key, SaveType::Bool,
                        [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value ? 1 : 0); });
}

bool SaveStore::setString(std::string_view key, std::string_view value) {
    return impl_->write(key, SaveType::String, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SaveStore::setIntArray(std::string_view key, std::span<const int> value) {
    // Little-endian int32 so a save moves between machines unchanged.
    std::string bytes(value.size() * 4, '\0');
    for (size_t i = 0; i < value.size(); ++i) {
        auto u = static_cast<uint32_t>(value[i]);
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<char>((u >> (8 * b)) & 0xff);
    }
    return impl_->write(key, SaveType::IntArray, [&](sqlite3_stmt* st) {
        // A non-null pointer keeps an empty array a zero-length blob rather than NULL.
        sqlite3_bind_blob(st, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    });
}

bool SaveStore::remove(std::string_view key) {
    if (!impl_->db) return false;
    return impl_->change(key, [&] {
        Statement st(impl_->statements, impl_->db, "DELETE FROM kv WHERE key = ?1");
        if (!st) return sqlite3_errcode(impl_->db);
        st.bindText(1, key);
        return sqlite3_step(st.get());
    });
}

std::vector<std::string> SaveStore::keys() const {
    std::vector<std::string> out;
    Statement st(impl_->db, "SELECT key FROM kv ORDER BY key");
    if (!st) return out;
    bool reported = false;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!text) {
            if (!reported)
                logError(LogModule::Store, "SaveStore: " + impl_->file.string() +
                                               " holds a key that is NULL; skipped");
            reported = true;
            continue;
        }
        out.emplace_back(text, static_cast<size_t>(sqlite3_column_bytes(st.get(), 0)));
    }
    return out;
}

bool SaveStore::beginBatch() {
    if (!impl_->db) return false;
    if (impl_->batch) {
        logError(LogModule::Store, "SaveStore: a batch is already open on " + impl_->file.string());
        return false;
    }
    int rc = 0;
    if (!impl_->exec("BEGIN IMMEDIATE", &rc)) {
        logError(LogModule::Store, "SaveStore: cannot begin a batch on " + impl_->file.string() +
                                       ": " + sqlite3_errstr(rc));
        return false;
    }
    impl_->batch = true;
    impl_->batchBroken = false;
    return true;
}

bool SaveStore::commitBatch() {
    if (!impl_->batch) {
        logError(LogModule::Store, "SaveStore: commit without a batch on " + impl_->file.string());
        return false;
    }
    if (impl_->batchBroken) {
        logError(LogModule::Store, "SaveStore: the batch on " + impl_->file.string() +
                                       " met a damaged file; nothing of it was saved");
        rollbackBatch();
        return false;
    }
    int rc = 0;
    if (!impl_->exec("COMMIT", &rc)) {
        logError(LogModule::Store, "SaveStore: batch commit failed on " + impl_->file.string() +
                                       ": " + sqlite3_errstr(rc) + "; nothing of it was saved");
        rollbackBatch();
        impl_->recover(rc);  // so later saves go to a sound file
        return false;
    }
    impl_->batch = false;
    return true;
}

void SaveStore::rollbackBatch() {
    if (!impl_->batch) return;
    impl_->exec("ROLLBACK");
    impl_->batch = false;
    impl_->batchBroken = false;
}

bool SaveStore::inBatch() const {
    return impl_->batch;
}

SaveStore& saveStore() {
    static SaveStore store;
    static int openedFor = 0;
    if (openedFor != DataFolder::generation() || !store.isOpen()) {
        openedFor = DataFolder::generation();
        store.open(DataFolder::path() / "save.db");
    }
    return store;
}

}  // namespace engine
