/*
 * Tests the key-value save store on real SQLite files: typed values, fallbacks, batches, killed
 * processes and damaged databases. The fixture's temporary folder is also the data folder, and
 * most tests open save.db in it, then open it again through a second store to see what reached the
 * disk. Damage tests spoil the file first and then look for the copy that the store moved aside
 * and for a working replacement. The crash tests fork a child that opens its own store, since an
 * SQLite connection must not be carried across a fork.
 */
#include "engine/store/save_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/store/data_folder.hpp"
#include "engine/testing/log_capture.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;

class SaveStoreTest : public ::testing::Test {
protected:
    fs::path dbFile() const { return dir.path() / "save.db"; }
    // Finds the databases that were moved aside. Their -wal and -shm companions are left out, so
    // each damaged database counts once.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("save.db.corrupt-") &&
                !e.path().filename().string().ends_with("-wal") &&
                !e.path().filename().string().ends_with("-shm"))
                out.push_back(e.path());
        return out;
    }
    testing_support::TempFolder dir;
};

TEST_F(SaveStoreTest, SaveStore_RoundTripsEveryTypeAcrossReopen) {
    const std::vector<int> items(46, 0);
    std::vector<int> owned = items;
    owned[16] = owned[42] = 1;
    {
        SaveStore s;
        ASSERT_TRUE(s.open(dbFile()));
        EXPECT_TRUE(s.setInt("highscore", 25000));
        EXPECT_TRUE(s.setInt("min", INT_MIN));
        EXPECT_TRUE(s.setFloat("volume", 0.35f));
        EXPECT_TRUE(s.setBool("flag", true));
        EXPECT_TRUE(s.setString("name", std::string("caf\xc3\xa9 '; DROP TABLE kv; --\0x", 26)));
        EXPECT_TRUE(s.setIntArray("itempaid", owned));
        EXPECT_TRUE(s.setIntArray("empty", {}));
        EXPECT_TRUE(s.setIntArray("neg", std::vector<int>{-1, INT_MAX, INT_MIN}));
    }
    // The first store was destroyed at the end of its scope, so these reads depend on the file
    // alone.
    SaveStore s;
    ASSERT_TRUE(s.open(dbFile()));
    EXPECT_EQ(s.getInt("highscore"), 25000);
    EXPECT_EQ(s.getInt("min"), INT_MIN);
    EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.35f);
    EXPECT_TRUE(s.getBool("flag"));
    EXPECT_EQ(s.getString("name"), std::string("caf\xc3\xa9 '; DROP TABLE kv; --\0x", 26));
    EXPECT_EQ(s.getIntArray("itempaid"), owned);
    EXPECT_TRUE(s.has("empty"));
    // An empty array is a stored value and not a missing one, so the fallback {7} must not come
    // back.
    EXPECT_TRUE(s.getIntArray("empty", std::vector<int>{7}).empty());
    EXPECT_EQ(s.getIntArray("neg"), (std::vector<int>{-1, INT_MAX, INT_MIN}));
    EXPECT_EQ(s.keys().size(), 8u);
}

TEST_F(SaveStoreTest, SaveStore_MissingWrongTypeAndDeletedKeysGiveFallbacks) {
    SaveStore s;
    s.open(dbFile());
    s.setString("coins", "12");
    s.setInt("gone", 3);
    EXPECT_TRUE(s.remove("gone"));
    // Removing a key that was never set also succeeds.
    EXPECT_TRUE(s.remove("never"));

    // Declared before the subscription, so it is destroyed after it and the lambda's reference
    // stays valid.
    std::vector<std::string> logged;
    auto sub =
        engine::subscribeLog([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
    EXPECT_EQ(s.getInt("coins", 5), 5);  // stored as a string
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(s.getInt("gone", 9), 9);
    EXPECT_FALSE(s.has("gone"));
    EXPECT_EQ(s.getString("nothing", "def"), "def");
    EXPECT_EQ(s.getIntArray("nothing", std::vector<int>{1, 2}), (std::vector<int>{1, 2}));
    // A set replaces the type too.
    s.setInt("coins", 12);
    EXPECT_EQ(s.getInt("coins"), 12);
}

// A batch that goes out of scope without a commit takes back its sets, both the changed key and
// the new one. The second half commits and reads through another store, which sees what is in the
// file.
TEST_F(SaveStoreTest, SaveStore_BatchIsAllOrNothing) {
    SaveStore s;
    s.open(dbFile());
    s.setInt("coins", 1);
    {
        SaveStore::Batch batch(s);
        s.setInt("coins", 500);
        s.setInt("highscore", 900);
        // Not committed: leaving the scope rolls back.
    }
    EXPECT_EQ(s.getInt("coins"), 1);
    EXPECT_FALSE(s.has("highscore"));

    {
        SaveStore::Batch batch(s);
        // The refused call must leave the open batch as it was; the commit below still succeeds.
        EXPECT_FALSE(s.beginBatch());  // no nesting
        s.setInt("coins", 500);
        s.setInt("highscore", 900);
        EXPECT_TRUE(batch.commit());
    }
    SaveStore other;
    other.open(dbFile());
    EXPECT_EQ(other.getInt("coins"), 500);
    EXPECT_EQ(other.getInt("highscore"), 900);
    // No batch is open any more, so there is nothing to commit.
    EXPECT_FALSE(s.commitBatch());
}

TEST_F(SaveStoreTest, SaveStore_UncommittedBatchIsLostWhenTheProcessDies) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveStore s;
        s.open(dbFile());
        s.setInt("before", 1);
        // Begun directly and not through a Batch object. SIGKILL runs no destructors, so nothing
        // in the child gets to roll back or close; the next open has to discard the unfinished
        // batch.
        s.beginBatch();
        s.setInt("a", 1);
        s.setInt("b", 2);
        raise(SIGKILL);
        // Reached only if raise returns. It keeps the child from running on into the parent's half
        // of the test.
        _exit(0);
    }
    int status = 0;
    // Waits until the child is dead, so it holds no lock on the file when the parent opens it.
    waitpid(child, &status, 0);
    SaveStore s;
    ASSERT_TRUE(s.open(dbFile()));
    EXPECT_EQ(s.getInt("before"), 1);
    EXPECT_FALSE(s.has("a"));
    EXPECT_FALSE(s.has("b"));
}

// The child sets k0, k1, k2 and so on, and sends each number down a pipe once its set has
// returned. The parent kills it at some moment after number 60 and checks that the keys on disk
// run without a gap from k0 to the last number sent, or one further.
TEST_F(SaveStoreTest, SaveStore_KilledWriterLeavesAPrefixOfItsSets) {
    // Appended, not "k" + string: GCC 12 misreads that as an overlapping copy.
    auto keyOf = [](int i) {
        std::string key = "k";
        key += std::to_string(i);
        return key;
    };
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SaveStore s;
        s.open(dbFile());
        for (int i = 0;; ++i) {
            s.setInt(keyOf(i), i);
            // Reported only after the set returned, so every reported set must survive.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must close its own writing end, or the reads below would never see the end of the
    // pipe after the child dies and would block for good.
    close(pipeFds[1]);
    int acknowledged = -1;
    // Each read blocks until the child reports again, so at least k0 to k60 are set before the
    // kill.
    while (acknowledged < 60)
        ASSERT_EQ(read(pipeFds[0], &acknowledged, sizeof acknowledged), (ssize_t)sizeof(int));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Drains the numbers sent between the last read and the kill. Without this, acknowledged would
    // be too low and the upper limit below would fail.
    int more;
    while (read(pipeFds[0], &more, sizeof more) == sizeof more)
        acknowledged = more;
    close(pipeFds[0]);

    SaveStore s;
    ASSERT_TRUE(s.open(dbFile()));
    EXPECT_TRUE(asideFiles().empty());
    int present = 0;
    while (s.has(keyOf(present))) {
        EXPECT_EQ(s.getInt(keyOf(present)), present);
        ++present;
    }
    EXPECT_GT(present, acknowledged);  // the acknowledged sets, and at most the one in flight
    // If 60 was the last number sent, k0 to k60 make 61 keys. The child may also have stored k61
    // without reporting it, which makes 62, or 60 + 2.
    EXPECT_LE(present, acknowledged + 2);
    EXPECT_EQ(static_cast<int>(s.keys().size()), present);  // nothing after a gap
}

// One way to spoil the file: damage is called with the database path in an emptied folder and
// leaves something there that the store must not keep using.
struct CorruptCase {
    const char* name;
    void (*damage)(const fs::path&);
};

// The text lacks the signature that an SQLite file starts with, so it is not taken for a database.
void writeGarbage(const fs::path& p) {
    std::ofstream out(p, std::ios::binary);
    for (int i = 0; i < 200; ++i)
        out << "this is not a database ";
}

void scrambleWholeFile(const fs::path& p) {
    // A real database whose pages after the header are overwritten.
    {
        SaveStore s;
        s.open(p);
        for (int i = 0; i < 300; ++i)
            s.setString("key" + std::to_string(i), std::string(200, 'x'));
    }
    // Opened for both reading and writing, because opening for output alone would empty the file.
    // The store was closed by the scope above, so nothing else is writing to it.
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0, std::ios::end);
    auto size = static_cast<long>(f.tellp());
    // Starts after SQLite's 100-byte header, which stays valid, and overwrites every seventh byte
    // from there: 100, 107, 114 and so on.
    for (long off = 100; off < size; off += 7) {
        f.seekp(off);
        f.put(static_cast<char>(0xA5));
    }
}

// The path itself becomes a directory. The entry inside keeps a plain remove from deleting it, but
// it can still be renamed.
void makeDirectory(const fs::path& p) {
    fs::create_directories(p / "inside");
}

// A well-formed database written by someone else: the statements run as given.
void writeDatabase(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper, not the test that called it; the test goes on with the
    // failure recorded.
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Needs a free target path: copy_file without options fails if the file exists.
void keyMissingFromItsIndex(const fs::path& p) {
    // Found by the save-store fuzzer: passes the quick check, then fails every write.
    fs::copy_file(TEST_FIXTURES_DIR "/fuzz/regressions/save_store/key_missing_from_index.db", p);
}

// Points the key index at the table's own pages behind the store's back, as a failing disk
// might; the next write finds the file damaged.
void breakKeyIndex(const fs::path& p) {
    // The index SQLite made for the primary key gets the root page of the table. The new
    // schema_version differs from the one an open connection remembers, so the store reads the
    // schema again and meets the change instead of going on with its cached copy.
    writeDatabase(p,
                  "PRAGMA writable_schema = ON;"
                  "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE "
                  "name = 'kv') WHERE name = 'sqlite_autoindex_kv_1';"
                  "PRAGMA schema_version = 1000;");
}

// A sound database whose kv table lacks the columns key, type and value.
void otherColumns(const fs::path& p) {
    writeDatabase(p, "CREATE TABLE kv (name TEXT, score INTEGER); INSERT INTO kv VALUES ('a', 1);");
}

// The columns have the right names, but SQLite refuses to insert into a plain view, so reading
// alone would not show the problem.
void kvIsAView(const fs::path& p) {
    writeDatabase(p, "CREATE TABLE t (key, type, value); CREATE VIEW kv AS SELECT * FROM t;");
}

TEST_F(SaveStoreTest, SaveStore_DamagedFileIsMovedAsideAndReplaced) {
    const CorruptCase cases[] = {
        {"garbage", writeGarbage},
        {"scrambled pages", scrambleWholeFile},
        {"a directory in the way", makeDirectory},
        {"a kv table of other columns", otherColumns},
        {"a view named kv", kvIsAView},
        {"a key missing from its index", keyMissingFromItsIndex},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // The cases share one folder; it is emptied so that files moved aside for an earlier case
        // are not counted again.
        for (auto& e : fs::directory_iterator(dir.path()))
            fs::remove_all(e.path(), ec);
        c.damage(dbFile());

        std::vector<std::string> errors;
        auto sub = engine::subscribeLog([&](engine::LogLevel l, std::string_view m) {
            if (l == engine::LogLevel::Error) errors.emplace_back(m);
        });
        SaveStore s;
        EXPECT_TRUE(s.open(dbFile()));
        // The scrambled database was filled with key0 to key299, so finding key1 would mean the
        // old content is still in use.
        EXPECT_FALSE(s.has("key1"));
        EXPECT_TRUE(s.setInt("coins", 7));
        EXPECT_EQ(s.getInt("coins"), 7);
        // Counted after the write, because damage may come to light at the first set and not at
        // open.
        EXPECT_EQ(asideFiles().size(), 1u);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("moved to"), std::string::npos) << errors.front();
    }
}

// Breaks the file under an open store. A single set is repeated on the replacement and succeeds,
// but in a batch the earlier sets cannot be repeated, so the set that meets the damage fails and
// so does the commit.
TEST_F(SaveStoreTest, SaveStore_DamageFoundWhileWritingIsMovedAsideAndLaterSavesKept) {
    SaveStore s;
    ASSERT_TRUE(s.open(dbFile()));
    ASSERT_TRUE(s.setInt("old", 1));
    breakKeyIndex(dbFile());
    engine::testkit::LogCapture log;
    EXPECT_TRUE(s.setInt("coins", 7));  // made again on the fresh store
    EXPECT_EQ(s.getInt("coins"), 7);
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(log.count("turned out to be corrupt while in use"), 1);

    // In a batch the sets before the damage are gone, so the batch cannot commit; the store
    // goes on working afterwards.
    breakKeyIndex(dbFile());
    {
        SaveStore::Batch batch(s);
        EXPECT_FALSE(s.setInt("highscore", 10));
        // Works on the replacement store, but is dropped with the batch, as the check after the
        // scope shows.
        EXPECT_TRUE(s.setInt("chosencharacter", 20));
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_FALSE(s.inBatch());
    EXPECT_FALSE(s.has("chosencharacter"));
    EXPECT_TRUE(s.setInt("highscore", 11));
    EXPECT_EQ(asideFiles().size(), 2u);
    s.close();
    SaveStore again;
    ASSERT_TRUE(again.open(dbFile()));
    EXPECT_EQ(again.getInt("highscore"), 11);
    // Still two, one for each time the index was broken: opening the replacement again finds
    // nothing wrong with it.
    EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(SaveStoreTest, SaveStore_NullKeyIsSkippedByKeys) {
    // Without NOT NULL, SQLite lets a text primary key hold NULL.
    writeDatabase(dbFile(),
                  "CREATE TABLE kv (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);"
                  "INSERT INTO kv VALUES (NULL, 0, 5), ('coins', 0, 7), (NULL, 0, 6);");
    engine::testkit::LogCapture log;
    SaveStore s;
    ASSERT_TRUE(s.open(dbFile()));
    EXPECT_EQ(s.keys(), std::vector<std::string>{"coins"});
    // Logged once although two rows have a NULL key. SQLite treats NULLs as distinct, so the
    // primary key accepts both.
    EXPECT_EQ(log.count("holds a key that is NULL"), 1);
    EXPECT_EQ(s.getInt("coins"), 7);
    EXPECT_TRUE(s.setInt("coins", 8));
}

TEST_F(SaveStoreTest, SaveStore_SecondDamagedFileDoesNotOverwriteTheFirst) {
    writeGarbage(dbFile());
    {
        SaveStore s;
        s.open(dbFile());
    }
    fs::remove(dbFile());
    // += joins the suffix to the file name, where / would start a new path part. The companions
    // belong to the replacement database and must not be left beside the new garbage. Removing a
    // file that is not there is no error.
    fs::remove(fs::path(dbFile()) += "-wal");
    fs::remove(fs::path(dbFile()) += "-shm");
    writeGarbage(dbFile());
    {
        SaveStore s;
        s.open(dbFile());
    }
    EXPECT_EQ(asideFiles().size(), 2u);
}

// The folder can be read and entered but not written. open reports false, yet the store counts as
// open and keeps values in memory, so callers can go on using it.
TEST_F(SaveStoreTest, SaveStore_UnwritableFolderFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    fs::path locked = dir.path() / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    SaveStore s;
    EXPECT_FALSE(s.open(locked / "save.db"));
    EXPECT_TRUE(s.isOpen());
    EXPECT_TRUE(s.setInt("coins", 3));
    EXPECT_EQ(s.getInt("coins"), 3);
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(SaveStoreTest, SaveStore_ClosedStoreReadsFallbacksAndRefusesWrites) {
    SaveStore s;
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.getInt("x", 4), 4);
    EXPECT_FALSE(s.setInt("x", 1));
    EXPECT_FALSE(s.beginBatch());
}

TEST_F(SaveStoreTest, SaveStore_DefaultStoreFollowsTheDataFolder) {
    engine::saveStore().setInt("coins", 11);
    EXPECT_TRUE(fs::exists(dir.path() / "save.db"));
    // Making a second TempFolder moves the data folder; the next call to saveStore() then gives a
    // store on the new file, without the coins set before.
    testing_support::TempFolder other;
    EXPECT_FALSE(engine::saveStore().has("coins"));
    EXPECT_EQ(engine::saveStore().file(), other.path() / "save.db");
}

}  // namespace
