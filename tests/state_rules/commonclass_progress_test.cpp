/*
 * Runs the saving and loading of player progress against a real store in a temporary folder. The
 * tests mostly follow one path: put values into g or straight into the store, save, reset g, load
 * again, and look at what came back. The reset in the middle matters, since g would otherwise
 * still hold the values the load is meant to bring. Others feed in damaged saves, kill a process
 * while it is saving, and check the fixture writer that prepares saves for other tests.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "engine/testing/log_capture.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"
#include "state/rules/save_fixture.hpp"

namespace {

// Gives each test its own data folder, an empty store and a reset g.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("progress_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by an aborted run could still be here with an
        // old save in it.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::DataFolder::setOverride(dir_);
        StateRecord::reset();
    }
    void TearDown() override {
        // The store is closed before its folder goes, so it is not left open on deleted files.
        engine::saveStore().close();
        std::filesystem::remove_all(dir_);
    }
    engine::SaveStore& store() { return engine::saveStore(); }
    std::filesystem::path dir_;
};

// Builds an itempaid array of 46 rows with 1 in the given rows and 0 elsewhere. Rows must be 0 to
// 45, as the index is not checked; naming a row twice does no harm.
std::vector<int> owning(std::initializer_list<int> rows) {
    std::vector<int> v(46, 0);
    for (int r : rows)
        v[static_cast<size_t>(r)] = 1;
    return v;
}

TEST_F(Progress, FirstLaunchDefaults) {
    commonclass::loadhighscore();
    EXPECT_EQ(g.highscore, 0);
    EXPECT_EQ(g.coins, 0);
    // With nothing stored, the load picks the base character and scenery, not the 0 that a new
    // StateRecord holds.
    EXPECT_EQ(g.chosencharacter, 16);
    EXPECT_EQ(g.chosenbackground, 42);
    EXPECT_EQ(g.itempaid, owning({16, 42}));
    EXPECT_TRUE(g.bonustype.empty());
    EXPECT_FALSE(g.adacoach || g.adatrampoline || g.adaburger);
}

// The rows are passed as 15, 2 but come back as bonus4 for row 2, then bonus1 for row 15, so the
// load walks the array and not the order of purchase. Loading owned items must not announce them
// as new, hence the unset newbonus.
TEST_F(Progress, OwnedBonusRowsLoadInRowOrderAndNewBonusStays) {
    store().setIntArray("itempaid", owning({15, 2, 16, 42}));
    g.newbonus = std::nullopt;
    commonclass::loadhighscore();
    EXPECT_EQ(g.bonustype, (std::vector<std::string>{"bonus4", "bonus1"}));
    EXPECT_FALSE(g.newbonus.has_value());
}

TEST_F(Progress, SaveThenLoadRoundTripsAllSevenKeys) {
    g.highscore = 1234;
    g.coins = 99;
    g.notbeginner = 1;
    // Rows 20 and 44 have to be owned here, or the load would replace the two choices below with
    // 16 and 42.
    g.itempaid = owning({0, 12, 16, 20, 42, 44});
    g.chosencharacter = 20;
    g.chosenbackground = 44;
    g.achievements[3] = 1;
    ASSERT_TRUE(commonclass::savehighscore());
    StateRecord::reset();
    commonclass::loadhighscore();
    EXPECT_EQ(g.highscore, 1234);
    EXPECT_EQ(g.coins, 99);
    EXPECT_EQ(g.notbeginner, 1);
    EXPECT_EQ(g.chosencharacter, 20);
    EXPECT_EQ(g.chosenbackground, 44);
    EXPECT_EQ(g.achievements[3], 1);
    // Neither flag is set before the save, so the load has to work them out from the owned rows.
    EXPECT_TRUE(g.adacoach);
    EXPECT_TRUE(g.adatrampoline);
}

// Each case writes one bad value, loads, and checks what g ends up with. The load repairs rather
// than rejects: arrays are fitted to their length, and a choice must be in range, owned and of the
// right kind, or the base row is used. Row 16 is owned, yet as scenery it still gives 42.
TEST_F(Progress, MalformedSavesAreCheckedOnLoad) {
    // Plain function pointers, so the lambdas can't capture; they work on the store they are
    // handed and on the global g.
    struct Case {
        const char* name;
        void (*write)(engine::SaveStore&);
        void (*check)();
    } cases[] = {
        {"short itempaid is padded, base rows owned",
         [](engine::SaveStore& s) {
             // Three rows grow to 46: the two owned ones are kept, the rest become 0, and rows 16
             // and 42 are then set.
             s.setIntArray("itempaid", std::vector<int>{1, 1, 0});
         },
         [] {
             ASSERT_EQ(g.itempaid.size(), 46u);
             EXPECT_EQ(g.itempaid[0], 1);
             EXPECT_EQ(g.itempaid[16], 1);
             EXPECT_EQ(g.itempaid[42], 1);
         }},
        {"long itempaid is cut",
         [](engine::SaveStore& s) { s.setIntArray("itempaid", std::vector<int>(60, 1)); },
         [] { EXPECT_EQ(g.itempaid.size(), 46u); }},
        {"base rows stay owned",
         [](engine::SaveStore& s) { s.setIntArray("itempaid", std::vector<int>(46, 0)); },
         [] {
             EXPECT_EQ(g.itempaid, owning({16, 42}));
         }},
        {"character out of range", [](engine::SaveStore& s) { s.setInt("chosencharacter", 77); },
         [] { EXPECT_EQ(g.chosencharacter, 16); }},
        {"character not owned", [](engine::SaveStore& s) { s.setInt("chosencharacter", 30); },
         [] { EXPECT_EQ(g.chosencharacter, 16); }},
        {"scenery not owned", [](engine::SaveStore& s) { s.setInt("chosenbackground", 45); },
         [] { EXPECT_EQ(g.chosenbackground, 42); }},
        {"a character row as scenery",
         [](engine::SaveStore& s) { s.setInt("chosenbackground", 16); },
         [] { EXPECT_EQ(g.chosenbackground, 42); }},
        {"negative coins and score",
         [](engine::SaveStore& s) {
             s.setInt("coins", -50);
             s.setInt("highscore", -1);
         },
         [] {
             EXPECT_EQ(g.coins, 0);
             EXPECT_EQ(g.highscore, 0);
         }},
        {"wrong type keeps the default", [](engine::SaveStore& s) { s.setString("coins", "lots"); },
         [] { EXPECT_EQ(g.coins, 0); }},
        {"achievements fitted, slot 0 never set",
         [](engine::SaveStore& s) {
             // Slot 0 is cleared though stored as 1, slot 1 is kept, and the 7 in slot 2 becomes 0
             // because it is not 1. The array is then padded to 11.
             s.setIntArray("achievements", std::vector<int>{1, 1, 7});
         },
         [] {
             ASSERT_EQ(g.achievements.size(), 11u);
             EXPECT_EQ(g.achievements[0], 0);
             EXPECT_EQ(g.achievements[1], 1);
             EXPECT_EQ(g.achievements[2], 0);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store as well as g, since the cases share one folder and a bad value from
        // the last case would spoil the next.
        for (auto& k : store().keys())
            store().remove(k);
        StateRecord::reset();
        c.write(store());
        engine::testkit::LogCapture log;
        commonclass::loadhighscore();
        c.check();
    }
}

// A progress reset takes the coins and achievements but not what was bought. Resetting g and
// loading again shows that this also holds for the stored save.
TEST_F(Progress, ResetKeepsOwnedRowsAndLocksAchievements) {
    g.itempaid = owning({3, 16, 42});
    g.coins = 500;
    g.achievements[5] = 1;
    commonclass::savehighscore();
    commonclass::resethighscore();
    StateRecord::reset();
    commonclass::loadhighscore();
    EXPECT_EQ(g.coins, 0);
    EXPECT_EQ(g.itempaid[3], 1);
    EXPECT_EQ(std::count(g.achievements.begin(), g.achievements.end(), 1), 0);
}

// newbonus is set when the added row is the one in newbuy. Row 13 with newbuy 0 therefore joins
// bonustype as bonus2 without being announced. In each case newbuy ends at 0, so a purchase is not
// handled twice.
TEST_F(Progress, AddPaidItemTable) {
    struct Case {
        int row;
        int newbuy;
        const char* bonus;     // appended to bonustype, or null
        const char* newbonus;  // expected g.newbonus afterwards, or null for unchanged
    } cases[] = {{2, 2, "bonus4", "bonus4"}, {15, 15, "bonus1", "bonus1"},
                 {9, 9, "bonus5", "bonus5"}, {0, 0, nullptr, nullptr},
                 {20, 20, nullptr, nullptr}, {13, 0, "bonus2", nullptr}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Needed for each row, because bonustype grows with each call and would still hold the
        // last bonus.
        StateRecord::reset();
        g.newbuy = c.newbuy;
        commonclass::addpaiditem(c.row);
        EXPECT_EQ(g.newbuy, 0);
        if (c.bonus)
            EXPECT_EQ(g.bonustype, std::vector<std::string>{c.bonus});
        else
            EXPECT_TRUE(g.bonustype.empty());
        if (c.newbonus)
            EXPECT_EQ(g.newbonus, std::optional<std::string>(c.newbonus));
        else
            EXPECT_FALSE(g.newbonus.has_value());
    }
    StateRecord::reset();
    // Row 0 adds no bonus; it turns on a flag instead.
    commonclass::addpaiditem(0);
    EXPECT_TRUE(g.adacoach);
}

// A purchase is "coins down, row owned" in one save; a kill between the two writes must
// leave either both or neither.
TEST_F(Progress, SaveKilledMidwayNeverLosesCoinsWithoutTheItem) {
    // A known complete save to fall back on, closed before the fork so that parent and child don't
    // share an open store.
    g.coins = 1000;
    commonclass::savehighscore();
    engine::saveStore().close();
    for (int attempt = 0; attempt < 6; ++attempt) {
        pid_t child = fork();
        if (child == 0) {
            // The child saves without pause until it is killed. Even rounds pair 900 coins with
            // row 0, odd rounds 800 coins with row 1, so a half-written save shows up as a wrong
            // pair.
            for (int i = 0;; ++i) {
                g.coins = 1000 - 100 * (i % 2 + 1);
                g.itempaid = owning({16, 42, i % 2});
                commonclass::savehighscore();
            }
        }
        // The wait grows from 20 to 55 milliseconds over the six attempts, so that the kill lands
        // at different points of a save.
        usleep(20000 + attempt * 7000);
        kill(child, SIGKILL);
        // The child must be gone before the parent opens the same store.
        waitpid(child, nullptr, 0);
        engine::saveStore().close();
        StateRecord::reset();
        commonclass::loadhighscore();
        SCOPED_TRACE(attempt);
        // Either the initial save or one of the child's complete saves.
        bool initial = g.coins == 1000 && g.itempaid == owning({16, 42});
        // Coins and rows are compared together: 900 coins with row 1 would mean that the two came
        // from different saves.
        bool row0 = g.coins == 900 && g.itempaid == owning({0, 16, 42});
        bool row1 = g.coins == 800 && g.itempaid == owning({1, 16, 42});
        EXPECT_TRUE(initial || row0 || row1) << "coins " << g.coins;
        engine::saveStore().close();
    }
}

TEST_F(Progress, SaveFixtureOwnsTheChosenRowsForTheNextLoad) {
    ASSERT_TRUE(writeSaveFixture({{0, 7, 12, 2}, 500}));
    g.bonustype.clear();
    // Cleared by hand, so that a true flag after the load can only have come from the save.
    g.adacoach = g.adaduck = g.adatrampoline = false;
    commonclass::loadhighscore();
    EXPECT_EQ(g.coins, 500);
    // 16 and 42 were not asked for, but must be owned all the same.
    for (int row : {0, 7, 12, 2, 16, 42})
        EXPECT_EQ(g.itempaid[static_cast<size_t>(row)], 1) << row;
    EXPECT_EQ(g.itempaid[1], 0);
    EXPECT_TRUE(g.adacoach && g.adaduck && g.adatrampoline);
    EXPECT_EQ(std::count(g.bonustype.begin(), g.bonustype.end(), "bonus4"), 1);
    // Row 46 is one past the last row, 45, and is refused.
    EXPECT_FALSE(writeSaveFixture({{46}, 0}));
}

// A chosen scenery is accepted when it is both owned and a scenery row. 44 fails because it is not
// owned, and 0 because it is a character row, even though it is owned.
TEST_F(Progress, SaveFixtureChoosesAnOwnedScenery) {
    saveFixture park{{43}, 0};
    park.chosenbackground = 43;
    ASSERT_TRUE(writeSaveFixture(park));
    commonclass::loadhighscore();
    EXPECT_EQ(g.chosenbackground, 43);
    saveFixture notowned{{}, 0};
    notowned.chosenbackground = 44;
    EXPECT_FALSE(writeSaveFixture(notowned));
    saveFixture character{{0}, 0};
    character.chosenbackground = 0;
    EXPECT_FALSE(writeSaveFixture(character));
}

}  // namespace
