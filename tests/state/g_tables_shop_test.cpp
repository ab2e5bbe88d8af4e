// Shop rows, character keys, achievements and voice lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "state/g.hpp"

namespace {

// Checks the shop, achievement and voice tables of a default-constructed StateRecord against
// chosen rows and against the rules that link them. The item lists are parallel, so one row number
// reads the same item from each, and the category counts divide those rows into blocks. Character
// keys follow the character block at an offset of 16, and the digit in a key ties it to a numbered
// set of voice lists. Those voice names must in turn appear in the sound list, so a change to one
// table often needs a matching change in another. Every test works on its own record.
bool contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

TEST(GShopTables, Tables_HaveStatedRowCounts) {
    const StateRecord s;
    struct Case {
        const char* name;
        size_t size, expected;
    };
    // The five item lists share the size 46 because they are read by the same row number; a row
    // added to one needs a partner in the others. The 26 playernames equal the size of the
    // character block.
    const Case cases[] = {
        {"itemcategorycount", s.itemcategorycount.size(), 4},
        {"itemname", s.itemname.size(), 46},
        {"itempic", s.itempic.size(), 46},
        {"itemprice", s.itemprice.size(), 46},
        {"itempos", s.itempos.size(), 46},
        {"itemdescription", s.itemdescription.size(), 46},
        {"achievementtitle", s.achievementtitle.size(), 11},
        {"achievementmessage", s.achievementmessage.size(), 11},
        {"playernames", s.playernames.size(), 26},
        {"VOhappy1", s.VOhappy1.size(), 6},
        {"VOhappy2", s.VOhappy2.size(), 5},
        {"VOhappy3", s.VOhappy3.size(), 5},
        {"VOhappy4", s.VOhappy4.size(), 1},
        {"VOhappy5", s.VOhappy5.size(), 2},
        {"VOlose1", s.VOlose1.size(), 26},
        {"VOlose2", s.VOlose2.size(), 8},
        {"VOlose3", s.VOlose3.size(), 6},
        {"VOlose4", s.VOlose4.size(), 3},
        {"VOlose5", s.VOlose5.size(), 4},
        {"VObounce", s.VObounce.size(), 0},
    };
    // These checks are not fatal, so one run reports every table whose size is off, each under its
    // name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, c.expected);
    }
}

TEST(GShopTables, Itemcategorycount_SumsToRows) {
    const StateRecord s;
    // Entry 0 is zero, so real categories start at index 1. Adding the counts up gives the block
    // limits: rows 0 to 15, 16 to 41 and 42 to 45.
    EXPECT_EQ(s.itemcategorycount, (std::vector<int>{0, 16, 26, 4}));
    EXPECT_EQ(std::accumulate(s.itemcategorycount.begin() + 1, s.itemcategorycount.end(), 0), 46);
    EXPECT_EQ(s.itemcategorycount[1], 16);                           // first character row
    EXPECT_EQ(s.itemcategorycount[1] + s.itemcategorycount[2], 42);  // first scenery row
}

TEST(GShopTables, ShopRows_MatchChosenRows) {
    const StateRecord s;
    struct Row {
        int row;
        const char* name;
        const char* pic;
        int price;
        float x, y;
        const char* description;
    };
    // Includes the first and last row of each block (0 and 15, 16 and 41, 42 and 45), where a
    // shifted row would show first.
    const Row rows[] = {
        {0, "$coach", "itemcoach", 100, 0.095f, -0.021f, "$gives_4_coins"},
        {2, "$klunko", "itemklunko", 500, 0.f, 0.f, "$laser_guided_jumps"},
        {3, "$principal_tarsk", "itemprincipal", 800, 0.011f, 0.051f, "$school_mini-game"},
        {12, "$trampoline", "itemtrampoline", 8000, 0.05f, -0.02f, "$prevents_a_crash"},
        {15, "$vexor", "itemvexor", 15000, 0.034f, -0.017f, "$void_mini-game"},
        {16, "$zimbler", "itemzimbler", 0, 0.f, -0.05f, "$mischievous_blue_cat"},
        {19, "$r&b_zimbler", "itemzimblersinger", 12000, -0.011f, 0.039f, "$hip-hop_harmonizer"},
        {23, "$beamshield", "itemzimblersuper", 16000, 0.f, -0.058f, "$fake_super_hero"},
        {26, "$dictator_flindo", "itemflindodictator", 19000, -0.015f, 0.101f, "$the_safe_choice"},
        {32, "$princess_veldo", "itemveldohalloween", 25000, -0.104f, 0.076f, "$her_royal_majesty"},
        {40, "$pranked_morvick", "itemdadsombrero", 33000, -0.019f, 0.128f,
         "$will_do_anything_for_a_sausage"},
        {41, "$kid_morvick", "itemdadjacket", 34000, 0.061f, 0.043f, "$young_and_hungry"},
        {42, "$neighborhood", "itemneighborhood", 0, 0.f, -0.033f, "$home_sweet_home"},
        {45, "$theme_park", "itemfair", 70000, 0.046f, 0.102f, "$all_fun_and_games"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(s.itemname[r.row], r.name);
        EXPECT_EQ(s.itempic[r.row], r.pic);
        EXPECT_EQ(s.itemprice[r.row], r.price);
        // Positions are compared with a tolerance of a few float steps, while names and prices
        // must match exactly.
        EXPECT_FLOAT_EQ(s.itempos[r.row].x, r.x);
        EXPECT_FLOAT_EQ(s.itempos[r.row].y, r.y);
        EXPECT_EQ(s.itemdescription[r.row], r.description);
    }
}

TEST(GShopTables, Itemprice_FollowsPriceRule) {
    const StateRecord s;
    // Stops at 14 because each pass also reads row + 1; the last pair is rows 14 and 15, which
    // keeps the comparison out of the character block, where row 16 costs 0.
    for (int row = 0; row < 15; ++row) {
        SCOPED_TRACE(row);
        EXPECT_LT(s.itemprice[row], s.itemprice[row + 1]);  // helpers rise
    }
    EXPECT_EQ(s.itemprice[0], 100);
    EXPECT_EQ(s.itemprice[15], 15000);
    EXPECT_EQ(s.itemprice[16], 0);
    for (int row = 17; row <= 41; ++row) {
        SCOPED_TRACE(row);
        // Linear from row 17: row 19 gives 10000 + 1000 * 2 = 12000 and row 41 gives 34000. Row 16
        // is outside the formula and is checked separately above.
        EXPECT_EQ(s.itemprice[row], 10000 + 1000 * (row - 17));
    }
    EXPECT_EQ(s.itemprice[42], 0);
    EXPECT_EQ(s.itemprice[43], 50000);
    EXPECT_EQ(s.itemprice[44], 60000);
    EXPECT_EQ(s.itemprice[45], 70000);
}

TEST(GShopTables, Keys_AreUnique) {
    const StateRecord s;
    // Takes its argument by value, since the record is const and its row order must not change.
    // Sorting puts equal strings side by side, which adjacent_find relies on.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const auto* list : {&s.itemname, &s.itempic, &s.playernames}) {
        // The sorted copy needs a name so that both iterators and the end they are compared with
        // come from the same vector.
        auto v = sorted(*list);
        EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end());
    }
    // An empty name fails here without reading out of bounds, because index 0 of an empty
    // std::string yields the null character.
    for (const std::string& name : s.itemname)
        EXPECT_EQ(name[0], '$');
}

TEST(GShopTables, Playernames_InStepWithShopRows) {
    const StateRecord s;
    struct Case {
        int row;
        const char* key;
    };
    const Case cases[] = {{16, "p1"},      {17, "p1joyful"},   {18, "p1halloween2"},
                          {23, "p1super"}, {24, "p2"},         {29, "p2clown"},
                          {30, "p3"},      {33, "p4"},         {36, "p4super"},
                          {37, "p5"},      {40, "p5sombrero"}, {41, "p5jacket"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The list starts at shop row 16, so row 16 reads index 0 and row 41 reads index 25, the
        // last of the 26 keys. Reordering character rows in the shop means reordering this list
        // too.
        EXPECT_EQ(s.playernames[c.row - 16], c.key);
    }
    // Each key starts with the character number that selects its voice lines.
    for (const std::string& key : s.playernames) {
        SCOPED_TRACE(key);
        // The shortest keys, such as "p1", have exactly two characters. This check is fatal, so a
        // shorter key ends the test before its digit is read.
        ASSERT_GE(key.size(), 2u);
        EXPECT_EQ(key[0], 'p');
        // The character number is the single digit at position 1; later digits do not count, so
        // "p1halloween2" belongs to character 1.
        EXPECT_GE(key[1], '1');
        EXPECT_LE(key[1], '5');
    }
}

TEST(GShopTables, Achievements_MatchRows) {
    const StateRecord s;
    EXPECT_EQ(s.achievementtitle[0], "");
    EXPECT_EQ(s.achievementmessage[0], "");
    struct Case {
        int n;
        const char* title;
        const char* message;
    };
    // An achievement's number is its index in both lists with no offset, so ten achievements need
    // 11 rows.
    const Case cases[] = {
        {1, "$gym_class_hero", "$unlock_the_coach"},
        {2, "$head_hunter", "$run_on_top_of_20_heads"},
        {3, "$double_up", "$get_2x_multiplier"},
        {4, "$back_to_school", "$unlock_principal_tarsk"},
        {5, "$overachiever", "$score_25000"},
        {6, "$duck_season", "$jump_on_7_ducks_in_a_row"},
        {7, "$chopper_dodger", "$avoid_the_helicopter_3_times"},
        {8, "$life_saver", "$unlock_the_trampoline"},
        {9, "$galaxy_defender", "$clear_bitzs_alien_stage"},
        {10, "$sold_out", "$purchase_all_shop_items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(s.achievementtitle[c.n], c.title);
        EXPECT_EQ(s.achievementmessage[c.n], c.message);
    }
}

TEST(GShopTables, VoiceLines_FollowNamingRule) {
    const StateRecord s;
    // Both arrays hold pointers into s in order of character number, so character n is at n - 1
    // and s must outlive them.
    const std::vector<std::string>* happy[] = {&s.VOhappy1, &s.VOhappy2, &s.VOhappy3, &s.VOhappy4,
                                               &s.VOhappy5};
    const std::vector<std::string>* lose[] = {&s.VOlose1, &s.VOlose2, &s.VOlose3, &s.VOlose4,
                                              &s.VOlose5};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // Names count from 1 while indices count from 0: n = 2 with k = 4 expects "zvo2happy5". An
        // empty list would pass this loop unchecked.
        for (size_t k = 0; k < happy[n - 1]->size(); ++k)
            EXPECT_EQ((*happy[n - 1])[k],
                      "zvo" + std::to_string(n) + "happy" + std::to_string(k + 1));
        for (size_t k = 0; k < lose[n - 1]->size(); ++k)
            EXPECT_EQ((*lose[n - 1])[k],
                      "zvo" + std::to_string(n) + "lose" + std::to_string(k + 1));
    }
    EXPECT_EQ(s.VOhappy4, (std::vector<std::string>{"zvo4happy1"}));
    // Together with the naming rule, the last name also fixes the length: ending in happy6 means
    // six entries, and ending in lose26 means 26.
    EXPECT_EQ(s.VOhappy1.back(), "zvo1happy6");
    EXPECT_EQ(s.VOlose1.back(), "zvo1lose26");
}

TEST(GShopTables, VoiceLines_AreLoadedSounds) {
    const StateRecord s;
    // Covers 66 names, 19 happy and 47 lose. VObounce is not in this walk; its size is held at 0
    // by the row count test.
    for (const auto* list : {&s.VOhappy1, &s.VOhappy2, &s.VOhappy3, &s.VOhappy4, &s.VOhappy5,
                             &s.VOlose1, &s.VOlose2, &s.VOlose3, &s.VOlose4, &s.VOlose5})
        for (const std::string& key : *list) {
            SCOPED_TRACE(key);
            // The comparison is on the full string, so renaming a sound requires the same change
            // in its voice list.
            EXPECT_TRUE(contains(s.sfxnames, key));
        }
}

}  // namespace
