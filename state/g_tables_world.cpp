// World content: person and enemy kinds, scenery pictures, spelling words, score messages,
// punch sounds and the sizes of landable kinds.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "state/g.hpp"
#include "state/story_lists.hpp"

namespace {

using StringList = std::vector<std::string>;

/// prefix + n + suffix for n = first..last, n zero-padded to `width` digits.
StringList numbered(const char* prefix, int first, int last, const char* suffix = "",
                    int width = 0) {
    // Both bounds are included, and a first above last gives an empty list.
    StringList out;
    for (int n = first; n <= last; ++n) {
        char digits[16];
        // The star takes the width from the argument. Width 0 adds no padding, so 1 becomes "1",
        // while width 2 gives "01". It is a minimum, so longer numbers are not cut. The 16 bytes
        // hold any 32-bit int at the widths used here.
        std::snprintf(digits, sizeof digits, "%0*d", width, n);
        out.push_back(std::string(prefix) + digits + suffix);
    }
    return out;
}

/// "prefix01" to "prefix04": the four-picture scenery layers.
StringList fourSlices(const char* prefix) {
    // Gives for instance "parkpath_01" to "parkpath_04"; the prefix must bring its own underscore.
    return numbered(prefix, 1, 4, "", 2);
}

// Duplicates and order are kept, which kFence relies on.
template <std::size_t N>
StringList list(const char* const (&items)[N]) {
    return StringList(std::begin(items), std::end(items));
}

// Kinds that are not ordinary passers-by: specials, moving enemies, coach, ally, and two gaps.
constexpr int kNotPassersBy[] = {9, 11, 18, 28, 29, 31, 35, 36, 37, 42, 47};

constexpr const char* kFlyingEnemyType[] = {"helicopter1", "helicopter2", "witch"};
// A hand-picked part of the "tree1" to "tree8" series, without 2 and 8, hence a table and not a
// call to numbered.
constexpr const char* kFairTreeType[] = {"tree1", "tree3", "tree4", "tree5", "tree6", "tree7"};
// The repeats are meaningful: they make the wall one entry in five. Removing duplicates would
// change that share.
constexpr const char* kFence[] = {"fence", "fence", "fence", "fence", "wall"};
constexpr const char* kParkGrass1Item[] = {"parkbench", "parkbush", "parktrashcan"};
constexpr const char* kAlphabetColors[] = {"#00AEEF", "#FB4848", "#FA63BE", "#FFF200",
                                           "#F7941E", "#C1F006", "#18C53A", "#9D5BD9"};
// Capitals only and no Q, because alphabets is filled without that letter. New words in all three
// word tables should keep to this.
constexpr const char* kWords4[] = {"TUVO", "PAVY", "BITZ", "ZAPO", "PLUD", "GROM", "WIMB"};
constexpr const char* kWords5[] = {"WISTA", "VELDO", "FEDLY", "PINDO", "BRUSK", "JORVO",
                                   "SMIVO", "BOSAR", "GRAMO", "TUBVO", "TRUNX", "NOLBY",
                                   "PRELV", "PEVIN", "HARGO", "DRUMY", "VOLMY"};
// Six or seven letters.
constexpr const char* kWords6[] = {"ZIMBLER", "MORVICK", "FLINDO", "VOSSAN", "WISPET",  "CHINZO",
                                   "GRUMBO",  "STOLVAN", "SPINNA", "CORDAW", "MUDRICK", "BEXTER",
                                   "WRINKO",  "GRUSKA",  "CLOUDA", "KLUNKO", "PETALO"};
// Runs parallel to kScoreRange, so both need the same length. For num = 8 the limits 3, 5 and 8
// fail and 11 is the first above it, giving index 3, "$awesome"; num = 2 gives "$nice".
constexpr const char* kScoreMessage[] = {"$nice",      "$good",    "$great",     "$awesome",
                                         "$excellent", "$amazing", "$incredible"};
// A bonus of num heads shows the first message i with num < kScoreRange[i].
constexpr int kScoreRange[] = {3, 5, 8, 11, 14, 17, 9999};

// Width and height are kept in one row here and stored under the same key in two separate tables
// when loaded.
struct KindSize {
    const char* key;
    float wid, hei;  // world units
};

// "en42" and "en47" have no entry; readers fall back to their own defaults.
constexpr KindSize kSizes[] = {
    {"en59", 1.76f, 1.85f},   {"en58", 0.87f, 0.74f},      {"en56", 1.33f, 1.83f},
    {"en57", 1.23f, 1.88f},   {"en31", 0.84f, 0.88f},      {"en11", 0.85f, 1.37f},
    {"witch", 1.71f, 0.97f},  {"cop2", 0.98f, 1.22f},      {"garbage", 1.54f, 1.64f},
    {"en55", 1.07f, 1.37f},   {"en18", 0.94f, 1.49f},      {"en54", 0.59f, 0.83f},
    {"en21", 1.88f, 2.15f},   {"en3", 2.04f, 2.22f},       {"en36", 2.75f, 2.43f},
    {"en9", 0.8f, 1.15f},     {"bonus4", 0.68f, 0.68f},    {"bonus9", 1.17f, 1.53f},
    {"bonus8", 0.89f, 1.3f},  {"butterfly", 0.71f, 0.52f}, {"bonus7", 0.82f, 1.57f},
    {"bonus6", 0.94f, 1.59f}, {"bonus1", 0.76f, 1.52f},    {"duck", 0.92f, 0.83f},
    {"bonus5", 4.28f, 2.61f}, {"bonus4fly", 0.78f, 0.68f}, {"kluflameani", 0.08f, 0.13f},
    {"bonus3", 0.56f, 1.44f}, {"en101", 0.84f, 0.49f},     {"bonus2", 0.84f, 0.49f},
    {"en53", 0.78f, 1.11f},   {"en52", 0.72f, 1.1f},       {"en51", 1.09f, 1.74f},
    {"en50", 1.38f, 1.72f},   {"en49", 1.13f, 1.6f},       {"en48", 1.33f, 1.67f},
    {"en46", 0.76f, 1.16f},   {"en45", 0.58f, 0.98f},      {"en44", 0.95f, 1.5f},
    {"en43", 0.91f, 1.32f},   {"en41", 0.9f, 1.2f},        {"en40", 1.5f, 1.32f},
    {"en39", 1.19f, 1.57f},   {"en38", 0.48f, 1.14f},      {"en37", 0.88f, 1.33f},
    {"en29", 1.96f, 1.78f},   {"en35", 1.09f, 1.21f},      {"en34", 0.98f, 1.79f},
    {"en33", 1.05f, 1.56f},   {"en32", 1.2f, 1.67f},       {"en30", 1.17f, 1.44f},
    {"en28", 0.71f, 0.75f},   {"en27", 0.56f, 0.78f},      {"en26", 1.41f, 1.75f},
    {"en25", 1.41f, 1.86f},   {"en24", 1.41f, 1.86f},      {"en23", 0.5f, 1.5f},
    {"en22", 0.55f, 1.67f},   {"en20", 0.98f, 1.01f},      {"en19", 0.42f, 1.71f},
    {"en17", 0.84f, 1.55f},   {"en16", 0.89f, 1.56f},      {"en15", 1.11f, 1.38f},
    {"en14", 0.77f, 1.4f},    {"en13", 0.62f, 1.69f},      {"en12", 0.68f, 1.11f},
    {"en10", 0.62f, 1.46f},   {"en8", 0.79f, 1.1f},        {"en7", 0.65f, 1.43f},
    {"en6", 1.44f, 1.29f},    {"en5", 1.38f, 1.57f},       {"en4", 0.9f, 1.15f},
    {"en2", 1.01f, 0.94f},    {"en1", 1.2f, 1.52f},
};

}  // namespace

// Only enemytype and alphabets are appended to, so those two must be empty on entry. The other
// lists are assigned or cleared, and sizes are overwritten by key.
void StateRecord::fillWorldTables() {
    // The 57 numbers minus the 11 excluded ones leave 46 kinds. Persons 58 and 59 have sizes and
    // animations but are not in this list, so getrandomperson, which draws from it, does not
    // return them.
    for (int n = 1; n <= 57; ++n) {
        // The exclusions are searched one by one, so their table need not be sorted.
        if (std::find(std::begin(kNotPassersBy), std::end(kNotPassersBy), n) !=
            std::end(kNotPassersBy))
            continue;
        enemytype.push_back("en" + std::to_string(n));
    }
    flyingenemytype = list(kFlyingEnemyType);
    voidenemytype = {"voidball1"};
    voidrocktype = numbered("voidrock", 1, 9);
    planettype = numbered("planet", 1, 4);
    movingenemytype.clear();
    storypeopletype.clear();
    storypeopletypefirst.clear();
    storyhouses.clear();
    cloudtype = numbered("cloud", 1, 10);
    simplecloudtype = numbered("simplecloud", 1, 6);
    // The houses count from 0, unlike the other series here, giving ten names from "house0" to
    // "house9".
    housetype = numbered("house", 0, 9);
    treetype = numbered("tree", 1, 8);
    fairtreetype = list(kFairTreeType);

    // No padding and no underscore: "street1", where the park and desert layers have the form
    // "desertroad_01". The width passed must match how the pictures are named.
    bgslicestreet = numbered("street", 1, 4);
    bgslicefence = list(kFence);
    bgsliceparkpath = fourSlices("parkpath_");
    bgsliceparkgrass1 = fourSlices("parkgrass1_");
    bgsliceparkgrass2 = fourSlices("parkgrass2_");
    bgsliceparktrees1 = fourSlices("parktrees1_");
    bgsliceparktrees2 = fourSlices("parktrees2_");
    parkgrass1item = list(kParkGrass1Item);
    bgslicedesertroad = fourSlices("desertroad_");
    bgslicedesertland1 = fourSlices("desertland1_");
    bgslicedesertland2 = fourSlices("desertland2_");
    bgslicedeserthills = fourSlices("deserthills_");
    bgslicedesertland2item = numbered("cactus", 1, 4);
    // These layers have two pictures instead of four, so they call numbered directly but keep the
    // two-digit form.
    bgslicewhitewall = numbered("whitewall_", 1, 2, "", 2);
    bgslicefair1 = fourSlices("fair_");
    bgslicefair2 = fourSlices("deserthills_");  // the fair reuses the desert hills
    bgslicevoid = numbered("void_", 1, 2, "", 2);
    bgslicespace = numbered("space_", 1, 2, "", 2);
    bgslicedrawing = numbered("bgdrawing_", 1, 2, "", 2);
    backgroundslices3 = {""};

    // Stepping through the letters relies on A to Z being consecutive character codes, as in
    // ASCII. Skipping Q leaves 25 entries and closes the gap: "P" is at index 15 and "R" at 16, so
    // from there on an index is not the letter's place in the alphabet.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'Q') alphabets.push_back(std::string(1, c));
    alphabetcolors = list(kAlphabetColors);
    words4 = list(kWords4);
    words5 = list(kWords5);
    words6 = list(kWords6);
    theletters.clear();

    scoremessage = list(kScoreMessage);
    scorerange.assign(std::begin(kScoreRange), std::end(kScoreRange));

    // Both tables get the same keys, so a kind with a width also has a height; "en1" gets 1.2 and
    // 1.52. If a key were listed twice, the later row would win.
    for (const KindSize& s : kSizes) {
        allwid[s.key] = s.wid;
        allhei[s.key] = s.hei;
    }
    // These seven names must also be in the sound key list, which holds "zpunch1" to "zpunch7".
    punchsfx = numbered("zpunch", 1, 7);
}
