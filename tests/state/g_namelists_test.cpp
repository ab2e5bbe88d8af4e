// Framework name lists: devices, sorting layers, sounds, part animations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "state/g.hpp"

namespace {

using StringList = std::vector<std::string>;

// Pins the string lists of a default-constructed StateRecord: their sizes, uniqueness, order, and
// the names that must be absent. Each test builds its own record, so the tests share no state and
// can run in any sequence. The helpers work differently: one looks for a whole entry, one turns an
// entry into its position, and one looks for list entries inside a longer model name. Fixed
// indices mark where one run of names ends and the next begins, so inserting or removing a row
// shifts the later indices and the totals together.
bool contains(const StringList& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Gives the position of the first match, or list.size() when the key is absent, so a missing key
// ranks after every present one.
size_t indexof(const StringList& list, const std::string& key) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), key) - list.begin());
}

/// A model name counts as listed when it holds one of the device texts.
bool isfixdevice(const StateRecord& s, const std::string& model) {
    // The search runs inside the model name, is case-sensitive and accepts a match at any
    // position: "LGE Nexus 7 (2013)" counts because "Nexus 7" starts at position 4.
    return std::any_of(s.fixdevices.begin(), s.fixdevices.end(),
                       [&](const std::string& d) { return model.find(d) != std::string::npos; });
}

TEST(GNameLists, Lists_HaveStatedRowCounts) {
    const StateRecord s;
    EXPECT_EQ(s.fixdevices.size(), 8u);
    EXPECT_EQ(s.sortinglayernames.size(), 14u);
    EXPECT_EQ(s.sfxnames.size(), 156u);
    EXPECT_EQ(s.zubaninames.size(), 513u);
    EXPECT_EQ(s.nonloopingzubani.size(), 147u);
}

TEST(GNameLists, Lists_HaveNoDuplicates) {
    const StateRecord s;
    for (const StringList* list :
         {&s.fixdevices, &s.sortinglayernames, &s.sfxnames, &s.zubaninames, &s.nonloopingzubani}) {
        // A set keeps one copy of equal strings, so the sizes agree only when no entry repeats.
        const std::set<std::string> unique(list->begin(), list->end());
        EXPECT_EQ(unique.size(), list->size());
    }
}

TEST(GNameLists, Sortinglayernames_InDrawingOrder) {
    const StateRecord s;
    // Comparing whole vectors fixes order and length as well as content, so swapping two layers
    // fails.
    EXPECT_EQ(s.sortinglayernames,
              (StringList{"Default", "bg1", "bg2", "bg3", "m0", "m1", "m2", "m3", "m4", "m5",
                          "over", "stats", "all", "notification"}));
}

TEST(GNameLists, Fixdevices_MatchAsParts) {
    const StateRecord s;
    EXPECT_EQ(s.fixdevices, (StringList{"KFFOWI", "KFMEWI", "KFTBWI", "KFARWI", "KFASWI", "Nexus 6",
                                        "Nexus 7", "Nexus 9"}));
    struct Case {
        const char* model;
        bool listed;
    };
    // Covers an exact name, a name with text around it, a near miss ("Nexus 5" beside the listed
    // 6, 7 and 9) and an empty model, which can hold none of the texts.
    const Case cases[] = {{"KFFOWI", true},   {"Amazon KFTBWI", true}, {"LGE Nexus 7 (2013)", true},
                          {"Nexus 5", false}, {"Pixel 7", false},      {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(isfixdevice(s, c.model), c.listed);
    }
}

TEST(GNameLists, Sfxnames_MatchChosenRows) {
    const StateRecord s;
    struct Case {
        size_t index;
        const char* key;
    };
    // The rows sit at the ends of numbered runs. For example, zvo1lose1 at 73 and zvo1lose26 at 98
    // leave exactly 26 rows for that run, and 155 is the last of the 156 entries.
    const Case cases[] = {{0, "zloop"},         {6, "zloop6"},       {7, "zfanfare"},
                          {18, "zclick"},       {30, "z8bitcoin"},   {31, "zUFOfly"},
                          {59, "zsiren"},       {60, "zpunch1"},     {66, "zpunch7"},
                          {67, "zvo1happy1"},   {73, "zvo1lose1"},   {98, "zvo1lose26"},
                          {99, "zvo2happy1"},   {123, "zvo4happy1"}, {133, "zvobounce1"},
                          {141, "zvobounce12"}, {155, "zvobounce35"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.sfxnames[c.index], c.key);
    }
    EXPECT_TRUE(contains(s.sfxnames, s.buttonsfx));
    // The zvobounce numbers have holes: rows 133 to 155 are 23 entries although the numbers reach
    // 35. The first three names here fall inside that range and the fourth lies just past it.
    for (const char* gap : {"zvobounce9", "zvobounce13", "zvobounce29", "zvobounce36"})
        EXPECT_FALSE(contains(s.sfxnames, gap)) << gap;
}

TEST(GNameLists, Zubaninames_SectionsInOrder) {
    const StateRecord s;
    const StringList& z = s.zubaninames;
    EXPECT_EQ(StringList(z.begin(), z.begin() + 6),
              (StringList{"instruction1", "instruction2", "pointer", "pointer1", "pointer2",
                          "pointer3"}));
    struct Case {
        size_t index;
        const char* name;
    };
    // The character block is 26 keys times 11 acts, 286 rows from 6 to 291, which puts
    // zimblerstoryhead at 292. The plain en and hit runs take 59 rows each, while hitcar steps
    // from en34 at 488 to en36 at 489.
    const Case cases[] = {
        {6, "p5jacketrider1"}, {16, "p5jackethang"},
        {17, "p5suitrider1"},  {236, "p1clownhang"},
        {237, "p1rider1"},     {247, "p1hang"},
        {291, "p5hang"},       {292, "zimblerstoryhead"},
        {336, "en101"},        {337, "en1"},
        {395, "en59"},         {396, "en1hit"},
        {454, "en59hit"},      {455, "en1hitcar"},
        {488, "en34hitcar"},   {489, "en36hitcar"},
        {512, "en59hitcar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal check, because indexing past the end of a shortened list would be undefined
        // behaviour.
        ASSERT_LT(c.index, z.size());
        EXPECT_EQ(z[c.index], c.name);
    }
}

TEST(GNameLists, Zubaninames_HaveElevenActsPerCharacter) {
    const StateRecord s;
    const char* acts[] = {"rider1", "rider2", "rider3", "run",  "jump", "land",
                          "crash",  "crash2", "roof",   "tuvo", "hang"};
    // Every character key of the shop has all eleven acts.
    for (const std::string& key : s.playernames)
        for (const char* act : acts) {
            // Key and act join without a separator, "p1" and "rider1" giving "p1rider1"; the trace
            // shows the joined name, which the failed expression alone would not.
            SCOPED_TRACE(key + act);
            EXPECT_TRUE(contains(s.zubaninames, key + act));
        }
}

TEST(GNameLists, Zubaninames_LackEn35Hitcar) {
    const StateRecord s;
    EXPECT_FALSE(contains(s.zubaninames, "en35hitcar"));
    EXPECT_TRUE(contains(s.zubaninames, "en35hit"));
    EXPECT_TRUE(contains(s.zubaninames, "en35"));
    size_t hitcar = 0;
    // Each bool adds 0 or 1, so 59 numbers with only 35 absent give 58.
    for (int n = 1; n <= 59; ++n)
        hitcar += contains(s.zubaninames, "en" + std::to_string(n) + "hitcar");
    EXPECT_EQ(hitcar, 58u);
}

TEST(GNameLists, Nonloopingzubani_SectionsInOrder) {
    const StateRecord s;
    const StringList& n = s.nonloopingzubani;
    // Rows 1 to 78 leave room for three acts for each of 26 characters. For the hit names the
    // index is the number plus 88 up to en28 (116), then plus 87 from en30 (117), because en29hit
    // is left out.
    EXPECT_EQ(n[0], "pointer");
    EXPECT_EQ(n[1], "p5jacketjump");
    EXPECT_EQ(n[2], "p5jacketland");
    EXPECT_EQ(n[3], "p5jacketcrash");
    EXPECT_EQ(n[78], "p5crash");
    EXPECT_EQ(n[79], "butterflyhit");
    EXPECT_EQ(n[88], "bonus9hit");
    EXPECT_EQ(n[89], "en1hit");
    EXPECT_EQ(n[116], "en28hit");
    EXPECT_EQ(n[117], "en30hit");
    EXPECT_EQ(n.back(), "en59hit");
    EXPECT_FALSE(contains(n, "en29hit"));
}

TEST(GNameLists, Nonloopingzubani_AreLoadedAnimations) {
    const StateRecord s;
    for (const std::string& name : s.nonloopingzubani) {
        SCOPED_TRACE(name);
        // A name added to nonloopingzubani must also be in zubaninames, spelled identically.
        EXPECT_TRUE(contains(s.zubaninames, name));
    }
    // Characters come in the order of zubaninames.
    EXPECT_LT(indexof(s.nonloopingzubani, "p1clownjump"), indexof(s.nonloopingzubani, "p1jump"));
}

}  // namespace
