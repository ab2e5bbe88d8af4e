// The state record's scalar defaults, field collections and reset.
#include "state/g.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Most of these tests look at or change the global g, so it is reset on both sides of each one:
// before, so that earlier tests can't colour the result, and after, so that a failed test leaves
// no changes behind.
class GState : public ::testing::Test {
protected:
    void SetUp() override { StateRecord::reset(); }
    void TearDown() override { StateRecord::reset(); }
};

TEST_F(GState, Initial_ScalarDefaults) {
    // A local record shows what construction alone gives, without going through reset().
    const StateRecord fresh;
    EXPECT_FALSE(fresh.usecheats);
    EXPECT_FALSE(fresh.landscapemode);
    EXPECT_FALSE(fresh.usepreloader);
    EXPECT_FALSE(fresh.WebGL);
    EXPECT_TRUE(fresh.isphone);
    EXPECT_EQ(fresh.targetFPS, 60);
    EXPECT_EQ(fresh.screenwid, 0.f);
    EXPECT_EQ(fresh.hscreenhei, 0.f);
    EXPECT_EQ(fresh.screen, engine::Rect{});
    EXPECT_EQ(fresh.resourcesdir, "");
    EXPECT_EQ(fresh.orderinlayermin, 1);
    EXPECT_EQ(fresh.paused, 0);
    EXPECT_EQ(fresh.mousex, 0.f);
    EXPECT_EQ(fresh.scene2load, "");
    // An unset optional is a different state from the empty string that scene2load starts with;
    // code that reads lastscene has to test it first.
    EXPECT_FALSE(fresh.lastscene.has_value());
    EXPECT_FALSE(fresh.mute);
    EXPECT_EQ(fresh.buttonsfx, "zclick");
    EXPECT_EQ(fresh.bgmusicname, "");
    EXPECT_FLOAT_EQ(fresh.delayAd, 60.f);
    EXPECT_EQ(fresh.nextAd, 0.f);
    EXPECT_EQ(fresh.highscore, 0);
    EXPECT_EQ(fresh.coins, 0);
    // Both choices start at 0 here. loadhighscore replaces them with rows 16 and 42 on a first
    // launch, as the progress tests show.
    EXPECT_EQ(fresh.chosencharacter, 0);
    EXPECT_EQ(fresh.chosenbackground, 0);
    EXPECT_FALSE(fresh.newbonus.has_value());
    EXPECT_FALSE(fresh.playername.has_value());
    EXPECT_FALSE(fresh.theword.has_value());
    EXPECT_EQ(fresh.multiplier, 0);
    EXPECT_EQ(fresh.timeska, 0.f);
    EXPECT_EQ(fresh.coinpos, engine::Vec3(0.f));
    EXPECT_EQ(fresh.nextplane, 0.f);
    // One check for eight flags: a single true one fails it, without telling which.
    EXPECT_FALSE(fresh.adatrampoline || fresh.adaburger || fresh.adacoach || fresh.adavolmy ||
                 fresh.adapindo || fresh.adaduck || fresh.adasoap || fresh.adacart);
}

TEST_F(GState, Initial_OrderInLayerMaxIs95000) {
    // The upper end of the range that starts at orderinlayermin, 1. Reset_RestoresInitialValues
    // expects the same number again.
    EXPECT_EQ(StateRecord{}.orderinlayermax, 95000);
}

TEST_F(GState, Initial_ReferencesAreUnset) {
    const StateRecord fresh;
    // wasSet() reads the handle only, so no engine is needed.
    EXPECT_FALSE(fresh.camera.wasSet());
    EXPECT_FALSE(fresh.GUIcam.wasSet());
    EXPECT_FALSE(fresh.start.wasSet());
    EXPECT_FALSE(fresh.stats.wasSet());  // so the pause screen is made at the top level
    EXPECT_FALSE(fresh.pausescreen.wasSet());
    EXPECT_FALSE(fresh.bgmusic.wasSet());
    EXPECT_FALSE(fresh.sfx.wasSet());
    EXPECT_FALSE(fresh.p.wasSet());
    EXPECT_FALSE(fresh.lastperson.wasSet());
    EXPECT_FALSE(fresh.targeted.wasSet());
    EXPECT_FALSE(fresh.grom.wasSet());
    EXPECT_FALSE(fresh.portal.wasSet());
}

// Rows 16 and 42 are the character and the scenery that loadhighscore falls back to, so a new
// record has to own them already.
TEST_F(GState, Initial_ItempaidOwnsOnlyRows16And42) {
    const StateRecord fresh;
    // Asserted first because the loop reads rows 0 to 45 by index.
    ASSERT_EQ(fresh.itempaid.size(), 46u);
    for (int row = 0; row < 46; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(fresh.itempaid[row], (row == 16 || row == 42) ? 1 : 0);
    }
}

TEST_F(GState, Initial_AchievementsElevenLocked) {
    const StateRecord fresh;
    // Eleven slots for achievements 1 to 10: the progress and rules tests show that slot 0 stays
    // 0.
    ASSERT_EQ(fresh.achievements.size(), 11u);
    for (int slot : fresh.achievements)
        EXPECT_EQ(slot, 0);
}

// These collections get their rows while the game runs. A default row added to one of them would
// be there before the code that fills it has run.
TEST_F(GState, Initial_RunTimeCollectionsEmpty) {
    const StateRecord fresh;
    struct Case {
        const char* name;
        size_t size;
    };
    const Case cases[] = {
        {"notifications", fresh.notifications.size()},
        {"zubsfx", fresh.zubsfx.size()},
        {"zubani", fresh.zubani.size()},
        {"zubanidepth", fresh.zubanidepth.size()},
        {"sortingorders", fresh.sortingorders.size()},
        {"prefabs", fresh.prefabs.size()},
        {"zubclips", fresh.zubclips.size()},
        {"zubclipspivot", fresh.zubclipspivot.size()},
        {"zubpic", fresh.zubpic.size()},
        {"allatlas", fresh.allatlas.size()},
        {"randomlisting", fresh.randomlisting.size()},
        {"zubfloating", fresh.zubfloating.size()},
        {"zubjiggle", fresh.zubjiggle.size()},
        {"buttonstatus1", fresh.buttonstatus1.size()},
        {"buttonstatus5", fresh.buttonstatus5.size()},
        {"bonustype", fresh.bonustype.size()},
        {"VOhappy", fresh.VOhappy.size()},
        {"VOlose", fresh.VOlose.size()},
        {"VObounce", fresh.VObounce.size()},
        {"en", fresh.en.size()},
        {"enfly", fresh.enfly.size()},
        {"misc", fresh.misc.size()},
        {"allcoins", fresh.allcoins.size()},
        {"stp", fresh.stp.size()},
        {"direction", fresh.direction.size()},
        {"taplist", fresh.taplist.size()},
        {"movingenemytype", fresh.movingenemytype.size()},
        {"storypeopletype", fresh.storypeopletype.size()},
        {"storypeopletypefirst", fresh.storypeopletypefirst.size()},
        {"storyhouses", fresh.storyhouses.size()},
        {"theletters", fresh.theletters.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, 0u);
    }
}

// Changes one or more fields of each sort, resets, and checks that the defaults are back: scalars,
// strings, optionals, arrays, maps and the content tables.
TEST_F(GState, Reset_RestoresInitialValues) {
    g.paused = 1;
    g.orderinlayermax = 1234;
    g.buttonsfx = "other";
    g.lastscene = "titlescreen";
    g.newbonus = "bonus4";
    g.itempaid[3] = 1;
    g.achievements[5] = 1;
    g.bonustype.push_back("bonus4");
    g.adacoach = true;
    // The next three lines damage built-in tables. A reset that merely emptied the run-time lists
    // would leave these short, so the size checks below prove that the tables are filled again.
    g.sfxnames.clear();
    g.enemytype.pop_back();
    g.allwid.erase("en1");
    g.movingenemytype = {"en35", "en59"};
    // Indexing creates the missing outer and inner entries, so the map is no longer empty before
    // the reset.
    g.zubfloating[7]["speed"] = 2.f;
    g.randomlisting["enemytype"] = std::vector<std::string>{"en1"};
    g.direction.push_back({1.f, 0.f});
    // NaN compares unequal to everything, so a leftover one can't slip through the check against 0
    // at the end.
    g.mousex = std::nanf("");

    StateRecord::reset();

    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(g.orderinlayermax, 95000);
    EXPECT_EQ(g.buttonsfx, "zclick");
    EXPECT_FALSE(g.lastscene.has_value());
    EXPECT_FALSE(g.newbonus.has_value());
    // Row 3 goes back to 0 while row 16 stays 1: the reset brings back the default pattern and
    // does not just zero the array.
    EXPECT_EQ(g.itempaid[3], 0);
    EXPECT_EQ(g.itempaid[16], 1);
    EXPECT_EQ(g.achievements[5], 0);
    EXPECT_TRUE(g.bonustype.empty());
    EXPECT_FALSE(g.adacoach);
    EXPECT_EQ(g.sfxnames.size(), 156u);
    EXPECT_EQ(g.enemytype.size(), 46u);
    EXPECT_EQ(g.allwid.count("en1"), 1u);
    EXPECT_TRUE(g.movingenemytype.empty());
    EXPECT_TRUE(g.zubfloating.empty());
    EXPECT_TRUE(g.randomlisting.empty());
    EXPECT_TRUE(g.direction.empty());
    EXPECT_EQ(g.mousex, 0.f);
}

TEST_F(GState, Buttonstatus_KeysOrderByHandle) {
    // Builds a reference from bare numbers, with no object behind it; the map needs just the
    // handle to order its keys.
    auto ref = [](uint32_t index) {
        return engine::Ref<engine::GameObject>::fromHandle({index, 1});
    };
    // Three writes but two keys: the second ref(7) is a separate object with an equal handle, so
    // it overwrites false with true.
    g.buttonstatus3[ref(7)] = false;
    g.buttonstatus3[ref(2)] = true;
    g.buttonstatus3[ref(7)] = true;
    ASSERT_EQ(g.buttonstatus3.size(), 2u);
    // Index 2 comes first although 7 was inserted before it, so the order follows the handle and
    // not the time of insertion.
    EXPECT_EQ(g.buttonstatus3.begin()->first.handle().index, 2u);
    EXPECT_TRUE(g.buttonstatus3.at(ref(7)));
}

// SetUp has just reset g, so this compares the result of reset() with a newly constructed record.
// The two must not drift apart.
TEST_F(GState, Reset_TablesMatchFreshRecord) {
    const StateRecord fresh;
    EXPECT_EQ(g.sfxnames, fresh.sfxnames);
    EXPECT_EQ(g.zubaninames, fresh.zubaninames);
    EXPECT_EQ(g.itemname, fresh.itemname);
    EXPECT_EQ(g.allhei, fresh.allhei);
    EXPECT_EQ(g.itempaid, fresh.itempaid);
}

}  // namespace
