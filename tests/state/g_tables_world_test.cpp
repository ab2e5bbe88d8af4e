// World content tables: people, enemies, scenery, spelling, score messages, sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "state/g.hpp"

namespace {

using StringList = std::vector<std::string>;

// Linear search for an exact, case-sensitive match; an empty list gives false.
bool contains(const StringList& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Counts the tables of a freshly built StateRecord, so the numbers are those of the built-in rows,
// whatever other tests do to the global g. Several later tests compare just the first and last row
// of a table; a row lost or doubled between them shows up here.
TEST(GWorldTables, Tables_HaveStatedRowCounts) {
    const StateRecord s;
    struct Case {
        const char* name;
        size_t size, expected;
    };
    // Sizes are read once, while this array is built. Two pairs must stay equal in length:
    // scoremessage and scorerange, because scoremessagefor uses one index for both, and allwid and
    // allhei, because each kind needs a width and a height. The 46 of enemytype is 57 numbered
    // kinds less the 11 that the next test excludes.
    const Case cases[] = {
        {"enemytype", s.enemytype.size(), 46},
        {"flyingenemytype", s.flyingenemytype.size(), 3},
        {"voidenemytype", s.voidenemytype.size(), 1},
        {"voidrocktype", s.voidrocktype.size(), 9},
        {"planettype", s.planettype.size(), 4},
        {"cloudtype", s.cloudtype.size(), 10},
        {"simplecloudtype", s.simplecloudtype.size(), 6},
        {"housetype", s.housetype.size(), 10},
        {"treetype", s.treetype.size(), 8},
        {"fairtreetype", s.fairtreetype.size(), 6},
        {"bgslicestreet", s.bgslicestreet.size(), 4},
        {"bgslicefence", s.bgslicefence.size(), 5},
        {"bgsliceparkpath", s.bgsliceparkpath.size(), 4},
        {"bgsliceparkgrass1", s.bgsliceparkgrass1.size(), 4},
        {"bgsliceparkgrass2", s.bgsliceparkgrass2.size(), 4},
        {"bgsliceparktrees1", s.bgsliceparktrees1.size(), 4},
        {"bgsliceparktrees2", s.bgsliceparktrees2.size(), 4},
        {"parkgrass1item", s.parkgrass1item.size(), 3},
        {"bgslicedesertroad", s.bgslicedesertroad.size(), 4},
        {"bgslicedesertland1", s.bgslicedesertland1.size(), 4},
        {"bgslicedesertland2", s.bgslicedesertland2.size(), 4},
        {"bgslicedeserthills", s.bgslicedeserthills.size(), 4},
        {"bgslicedesertland2item", s.bgslicedesertland2item.size(), 4},
        {"bgslicewhitewall", s.bgslicewhitewall.size(), 2},
        {"bgslicefair1", s.bgslicefair1.size(), 4},
        {"bgslicefair2", s.bgslicefair2.size(), 4},
        {"bgslicevoid", s.bgslicevoid.size(), 2},
        {"bgslicespace", s.bgslicespace.size(), 2},
        {"bgslicedrawing", s.bgslicedrawing.size(), 2},
        {"backgroundslices3", s.backgroundslices3.size(), 1},
        {"alphabets", s.alphabets.size(), 25},
        {"alphabetcolors", s.alphabetcolors.size(), 8},
        {"words4", s.words4.size(), 7},
        {"words5", s.words5.size(), 17},
        {"words6", s.words6.size(), 17},
        {"scoremessage", s.scoremessage.size(), 7},
        {"scorerange", s.scorerange.size(), 7},
        {"allwid", s.allwid.size(), 74},
        {"allhei", s.allhei.size(), 74},
        {"punchsfx", s.punchsfx.size(), 7},
    };
    // EXPECT rather than ASSERT keeps the loop going, so one run reports every wrong count, and
    // the trace says which table each belongs to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size, c.expected);
    }
}

// Rebuilds the expected table by counting n from 1 to 57 while i follows the real rows. i moves on
// only for kinds that belong in the table, so after en8 at index 7 and the skipped en9, en10 must
// sit at index 8. A wrong order, a gap or a repeat breaks the match at that point.
TEST(GWorldTables, Enemytype_LeavesOutSpecialKinds) {
    const StateRecord s;
    EXPECT_EQ(s.enemytype.front(), "en1");
    EXPECT_EQ(s.enemytype.back(), "en57");
    // Adding a kind to enemytype or taking one out means changing this set and the count of 46
    // together.
    const std::set<int> excluded{9, 11, 18, 28, 29, 31, 35, 36, 37, 42, 47};
    size_t i = 0;
    for (int n = 1; n <= 57; ++n) {
        const std::string key = "en" + std::to_string(n);
        SCOPED_TRACE(key);
        if (excluded.count(n)) {
            EXPECT_FALSE(contains(s.enemytype, key));
        } else {
            // Must stop the test here: a table that is too short would otherwise be indexed past
            // its end on the next line.
            ASSERT_LT(i, s.enemytype.size());
            EXPECT_EQ(s.enemytype[i++], key);  // ascending, no repeats
        }
    }
    // Catches surplus rows at the end, which the loop above would not reach.
    EXPECT_EQ(i, s.enemytype.size());
    // These two lie beyond the loop's range of 1 to 57, so they need their own check. Both do have
    // sizes, as Sizes_MatchChosenRows shows.
    EXPECT_FALSE(contains(s.enemytype, "en58"));
    EXPECT_FALSE(contains(s.enemytype, "en59"));
}

// Short lists are compared whole, including their order. For voidrocktype the two ends are checked
// here and its nine rows in the count test.
TEST(GWorldTables, EnemyLists_MatchRows) {
    const StateRecord s;
    EXPECT_EQ(s.flyingenemytype, (StringList{"helicopter1", "helicopter2", "witch"}));
    EXPECT_EQ(s.voidenemytype, (StringList{"voidball1"}));
    EXPECT_EQ(s.voidrocktype.front(), "voidrock1");
    EXPECT_EQ(s.voidrocktype.back(), "voidrock9");
    EXPECT_EQ(s.planettype, (StringList{"planet1", "planet2", "planet3", "planet4"}));
}

TEST(GWorldTables, Scenery_MatchRows) {
    const StateRecord s;
    // list refers straight into s, which outlives the array, while expected is a copy of its own.
    // That lets the bgslicefair2 row use another table of s as its expected value: the fair's
    // second layer must equal the desert hills row for row.
    struct Case {
        const char* name;
        const StringList& list;
        StringList expected;
    };
    // Vector equality takes in order and repeats, so bgslicefence must hold "fence" four times
    // before its one "wall"; merging the equal rows would fail. fairtreetype goes from tree1 to
    // tree3, so tree2 must stay out of it although treetype runs to tree8.
    const Case cases[] = {
        {"bgslicestreet", s.bgslicestreet, {"street1", "street2", "street3", "street4"}},
        {"bgslicefence", s.bgslicefence, {"fence", "fence", "fence", "fence", "wall"}},
        {"bgsliceparkpath",
         s.bgsliceparkpath,
         {"parkpath_01", "parkpath_02", "parkpath_03", "parkpath_04"}},
        {"bgsliceparktrees2",
         s.bgsliceparktrees2,
         {"parktrees2_01", "parktrees2_02", "parktrees2_03", "parktrees2_04"}},
        {"parkgrass1item", s.parkgrass1item, {"parkbench", "parkbush", "parktrashcan"}},
        {"bgslicedesertland1",
         s.bgslicedesertland1,
         {"desertland1_01", "desertland1_02", "desertland1_03", "desertland1_04"}},
        {"bgslicedesertland2item",
         s.bgslicedesertland2item,
         {"cactus1", "cactus2", "cactus3", "cactus4"}},
        {"bgslicewhitewall", s.bgslicewhitewall, {"whitewall_01", "whitewall_02"}},
        {"bgslicefair1", s.bgslicefair1, {"fair_01", "fair_02", "fair_03", "fair_04"}},
        {"bgslicefair2", s.bgslicefair2, s.bgslicedeserthills},
        {"bgslicedeserthills",
         s.bgslicedeserthills,
         {"deserthills_01", "deserthills_02", "deserthills_03", "deserthills_04"}},
        {"bgslicevoid", s.bgslicevoid, {"void_01", "void_02"}},
        {"bgslicespace", s.bgslicespace, {"space_01", "space_02"}},
        {"bgslicedrawing", s.bgslicedrawing, {"bgdrawing_01", "bgdrawing_02"}},
        {"backgroundslices3", s.backgroundslices3, {""}},
        {"fairtreetype", s.fairtreetype, {"tree1", "tree3", "tree4", "tree5", "tree6", "tree7"}},
        {"simplecloudtype",
         s.simplecloudtype,
         {"simplecloud1", "simplecloud2", "simplecloud3", "simplecloud4", "simplecloud5",
          "simplecloud6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list, c.expected);
    }
    // Houses are numbered from 0, so ten rows end at house9; trees and clouds end at the number
    // that equals their row count, 8 and 10.
    EXPECT_EQ(s.housetype.front(), "house0");
    EXPECT_EQ(s.housetype.back(), "house9");
    EXPECT_EQ(s.treetype.back(), "tree8");
    EXPECT_EQ(s.cloudtype.back(), "cloud10");
}

// Ties the word tables to the letter table: a word can be spelled only if each of its characters
// has a row in alphabets. A new word with a Q, a lower-case letter or a space fails here.
TEST(GWorldTables, Words_UseOnlyAlphabets) {
    const StateRecord s;
    EXPECT_FALSE(contains(s.alphabets, "Q"));
    EXPECT_EQ(s.alphabets.front(), "A");
    EXPECT_EQ(s.alphabets[16], "R");  // after P, Q is skipped
    EXPECT_EQ(s.alphabets.back(), "Z");
    EXPECT_EQ(s.alphabetcolors.front(), "#00AEEF");
    EXPECT_EQ(s.alphabetcolors.back(), "#9D5BD9");
    struct Case {
        const char* name;
        const StringList& words;
        // Inclusive limits on the word length. words6 needs a range because it mixes lengths:
        // ZIMBLER has seven letters and PETALO six.
        size_t minlen, maxlen;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"words4", s.words4, 4, 4, "TUVO", "WIMB"},
        {"words5", s.words5, 5, 5, "WISTA", "VOLMY"},
        {"words6", s.words6, 6, 7, "ZIMBLER", "PETALO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.words.front(), c.first);
        EXPECT_EQ(c.words.back(), c.last);
        for (const std::string& word : c.words) {
            // Nested inside the table's trace, so a failure names both the table and the word.
            SCOPED_TRACE(word);
            EXPECT_GE(word.size(), c.minlen);
            EXPECT_LE(word.size(), c.maxlen);
            // alphabets holds strings, so each char is turned into a one-letter string before the
            // lookup.
            for (char letter : word)
                EXPECT_TRUE(contains(s.alphabets, std::string(1, letter)));
        }
    }
}

/// The score pop-up's rule: the first i with num < scorerange[i], or none.
std::optional<std::string> scoremessagefor(const StateRecord& s, int num) {
    // The bounds must ascend for the first hit to be the right one. The comparison is strict, so a
    // bound belongs to the next message: 3 is not below 3 but is below 5, which gives index 1,
    // "$good". A negative num would get the first message.
    for (size_t i = 0; i < s.scorerange.size(); ++i)
        if (num < s.scorerange[i]) return s.scoremessage[i];
    // Reached when num is at or above the last bound, 9999, and also when scorerange is empty.
    return std::nullopt;
}

TEST(GWorldTables, Scorerange_PicksFirstHigherBound) {
    const StateRecord s;
    // Pins the bounds themselves, so that a failure in the cases below can be told apart from a
    // changed table.
    EXPECT_EQ(s.scorerange, (std::vector<int>{3, 5, 8, 11, 14, 17, 9999}));
    struct Case {
        int num;
        const char* message;  // null: no message
    };
    // Takes both ends of the bands: 5 and 7 give "$great", 8 already gives "$awesome". 9998 is the
    // last number with a message.
    const Case cases[] = {
        {0, "$nice"},        {2, "$nice"},          {3, "$good"},     {4, "$good"},
        {5, "$great"},       {7, "$great"},         {8, "$awesome"},  {10, "$awesome"},
        {11, "$excellent"},  {13, "$excellent"},    {14, "$amazing"}, {16, "$amazing"},
        {17, "$incredible"}, {9998, "$incredible"}, {9999, nullptr},  {20000, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        const auto got = scoremessagefor(s, c.num);
        // The null has to be sorted out first, as a null pointer can't be compared with a string.
        // The ASSERT likewise guards the dereference of got.
        if (c.message) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.message);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

// Each punch sound must also be a row of sfxnames, so adding or renaming one means changing both
// tables.
TEST(GWorldTables, Punchsfx_AreLoadedSounds) {
    const StateRecord s;
    for (int n = 1; n <= 7; ++n) {
        const std::string key = "zpunch" + std::to_string(n);
        SCOPED_TRACE(key);
        // Names count from 1 and rows from 0, so zpunch1 is row 0 and zpunch7 is row 6.
        EXPECT_EQ(s.punchsfx[n - 1], key);
        EXPECT_TRUE(contains(s.sfxnames, key));
    }
}

TEST(GWorldTables, Sizes_ShareKeysAndLackEn42En47) {
    const StateRecord s;
    // The loop below tests only h for the end while w moves along with it, so unequal sizes have
    // to end the test before w can run past its table.
    ASSERT_EQ(s.allwid.size(), 74u);
    ASSERT_EQ(s.allhei.size(), 74u);
    // Walks both tables in step; equal keys at each step mean that no kind has a width without a
    // height.
    auto w = s.allwid.begin();
    for (auto h = s.allhei.begin(); h != s.allhei.end(); ++h, ++w)
        EXPECT_EQ(w->first, h->first);
    // Both kinds are excluded from enemytype as well, so their lack of a size does not clash with
    // PersonKinds_AllHaveSizes.
    EXPECT_EQ(s.allwid.count("en42"), 0u);
    EXPECT_EQ(s.allwid.count("en47"), 0u);
    EXPECT_EQ(s.allhei.count("en42"), 0u);
    EXPECT_EQ(s.allhei.count("en47"), 0u);
}

TEST(GWorldTables, Sizes_MatchChosenRows) {
    const StateRecord s;
    struct Case {
        const char* key;
        float wid, hei;
    };
    // A sample of the 74 rows, not the full table. Some values occur twice, such as 0.84 by 0.49
    // for en101 and bonus2, so a change to one of those rows leaves the other as it is.
    const Case cases[] = {
        {"en59", 1.76f, 1.85f},      {"en58", 0.87f, 0.74f},        {"en31", 0.84f, 0.88f},
        {"witch", 1.71f, 0.97f},     {"cop2", 0.98f, 1.22f},        {"garbage", 1.54f, 1.64f},
        {"en36", 2.75f, 2.43f},      {"en9", 0.8f, 1.15f},          {"bonus5", 4.28f, 2.61f},
        {"bonus4fly", 0.78f, 0.68f}, {"kluflameani", 0.08f, 0.13f}, {"en101", 0.84f, 0.49f},
        {"bonus2", 0.84f, 0.49f},    {"butterfly", 0.71f, 0.52f},   {"duck", 0.92f, 0.83f},
        {"en29", 1.96f, 1.78f},      {"en35", 1.09f, 1.21f},        {"en24", 1.41f, 1.86f},
        {"en23", 0.5f, 1.5f},        {"en2", 1.01f, 0.94f},         {"en1", 1.2f, 1.52f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // at() throws for a missing key; asserting the count first gives a plain failure that
        // names the key instead.
        ASSERT_EQ(s.allwid.count(c.key), 1u);
        EXPECT_FLOAT_EQ(s.allwid.at(c.key), c.wid);
        EXPECT_FLOAT_EQ(s.allhei.at(c.key), c.hei);
    }
}

TEST(GWorldTables, PersonKinds_AllHaveSizes) {
    const StateRecord s;
    // A copy, so the moving kinds can be added without touching the table that the last loop
    // checks.
    StringList kinds = s.enemytype;
    for (const char* moving : {"en29", "en35", "en59"})
        kinds.push_back(moving);
    // Widths are enough here, because Sizes_ShareKeysAndLackEn42En47 shows that allhei has the
    // same keys.
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(s.allwid.count(kind), 1u);
    }
    // The moving enemies only walk in from movingenemytype.
    for (const char* moving : {"en29", "en35", "en59"})
        EXPECT_FALSE(contains(s.enemytype, moving)) << moving;
}

}  // namespace
