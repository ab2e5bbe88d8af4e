/*
 * Checks where the data folder is and how files in it are written, read and refused. The location
 * tests switch environment variables and the process-wide override; the file tests put a
 * TempFolder first, which makes a fresh folder the data folder, so the relative names they use
 * land there. The last test shows that an override set while an engine exists ends with that
 * engine.
 */
#include "engine/store/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/engine.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

// Puts an environment variable back as it was.
struct EnvRestore {
    // Copies the value, because the pointer from getenv may go stale after a later setenv. An
    // unset variable leaves value_ empty, so the destructor unsets it again instead of setting it
    // to an empty string.
    explicit EnvRestore(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~EnvRestore() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> value_;
};

TEST(DataFolder_Location, FollowsOverrideThenEnvironmentThenXdg) {
    EnvRestore keepXdg("XDG_DATA_HOME"), keepEnv(DataFolder::kEnvOverride);
    std::string xdg = (fs::temp_directory_path() / "xdg-test-home").string();
    std::string env = (fs::temp_directory_path() / "env-test-data").string();
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    ::unsetenv(DataFolder::kEnvOverride);
    // An empty path clears the override, so path() falls back to the environment; it is called
    // again after the variable changes below.
    DataFolder::setOverride({});
    EXPECT_EQ(DataFolder::path(), fs::path(xdg) / "headhopper");
    ::setenv(DataFolder::kEnvOverride, env.c_str(), 1);
    DataFolder::setOverride({});
    EXPECT_EQ(DataFolder::path(), fs::path(env));
    {
        testing_support::TempFolder t;
        EXPECT_EQ(DataFolder::path(), t.path());
    }
    DataFolder::setOverride({});
    std::error_code ec;
    fs::remove_all(xdg, ec);
    fs::remove_all(env, ec);
}

TEST(DataFolder_Files, WriteReadReplaceDelete) {
    testing_support::TempFolder t;
    EXPECT_FALSE(DataFolder::exists("PlayerPreferenceController.dat"));
    EXPECT_FALSE(DataFolder::read("PlayerPreferenceController.dat"));
    // The length is given because the bytes start with a zero; without it the string would end
    // there and be empty.
    const std::string bytes("\x00\x01\x00\x0b", 4);
    ASSERT_TRUE(DataFolder::writeAtomic("PlayerPreferenceController.dat", bytes));
    EXPECT_EQ(*DataFolder::read("PlayerPreferenceController.dat"), bytes);
    ASSERT_TRUE(DataFolder::writeAtomic("PlayerPreferenceController.dat", "second"));
    EXPECT_EQ(*DataFolder::read("PlayerPreferenceController.dat"), "second");
    ASSERT_TRUE(DataFolder::writeAtomic("sub/dir/file.txt", "nested"));
    EXPECT_EQ(*DataFolder::read("sub/dir/file.txt"), "nested");
    // No temp file is left behind next to the target.
    int entries = 0;
    // Not recursive: the folder "sub" adds 0 and the .dat file adds 1, so a leftover temp file
    // here would make it 2.
    for (auto& e : fs::directory_iterator(t.path()))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(DataFolder::append("log.jsonl", "a\n"));
    EXPECT_TRUE(DataFolder::append("log.jsonl", "b\n"));
    EXPECT_EQ(*DataFolder::read("log.jsonl"), "a\nb\n");
    EXPECT_TRUE(DataFolder::remove("PlayerPreferenceController.dat"));
    EXPECT_FALSE(DataFolder::exists("PlayerPreferenceController.dat"));
    // Removing a file that is already gone counts as success.
    EXPECT_TRUE(DataFolder::remove("PlayerPreferenceController.dat"));
}

TEST(DataFolder_Files, FailedAtomicWriteKeepsTheOldFile) {
    testing_support::TempFolder t;
    ASSERT_TRUE(DataFolder::writeAtomic("keep.dat", "old"));
    // A directory where the temp file would go makes the write fail before the rename.
    fs::create_directories(t.path() / ("keep.dat.tmp-" + std::to_string(::getpid())) / "x");
    // The blocking directory holds "x", so a plain remove of an empty directory could not clear it
    // out of the way either.
    EXPECT_FALSE(DataFolder::writeAtomic("keep.dat", "new"));
    EXPECT_EQ(*DataFolder::read("keep.dat"), "old");
}

TEST(DataFolder_Files, RefusesNamesThatLeaveTheFolder) {
    testing_support::TempFolder t;
    // Empty, absolute, climbing and backslash names. "a/../../b" starts inside but resolves to
    // "../b", one level above the folder.
    for (const char* name : {"", "/etc/passwd", "../escape", "a/../../b", "back\\slash"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::isSafeName(name));
        EXPECT_FALSE(DataFolder::writeAtomic(name, "x"));
        EXPECT_FALSE(DataFolder::read(name));
        EXPECT_FALSE(DataFolder::exists(name));
    }
    // Two dots inside a longer part, as in "b..c", are an ordinary name; a search for ".."
    // anywhere would wrongly refuse it.
    EXPECT_TRUE(DataFolder::isSafeName("a/b..c/d.txt"));
}

TEST(DataFolder_Engine, AnOverrideBelongsToTheEngineItWasMadeIn) {
    testing_support::TempFolder outside;  // no engine: the process's own
    const int before = DataFolder::generation();
    {
        engine::Engine e;
        EXPECT_NE(DataFolder::generation(), before);  // the default stores reopen
        // Declared after the engine, so destroyed before it: its destructor puts the outer path
        // back while the engine still exists, and the process's own override and generation stay
        // as they were.
        testing_support::TempFolder inside;
        EXPECT_EQ(DataFolder::path(), inside.path());
    }
    EXPECT_EQ(DataFolder::path(), outside.path());
    EXPECT_EQ(DataFolder::generation(), before);
}

}  // namespace
