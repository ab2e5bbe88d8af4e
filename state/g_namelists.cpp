// Framework name lists: device fixes, sorting layers, sound keys and part animations.
#include <iterator>

#include "state/g.hpp"

namespace {

using StringList = std::vector<std::string>;

// N is deduced from the array argument, so the whole table is copied whatever its length, and a
// name added to a table needs no count changed beside it.
template <std::size_t N>
StringList list(const char* const (&items)[N]) {
    return StringList(std::begin(items), std::end(items));
}

// Matched as parts of the device model name.
constexpr const char* kFixDevices[] = {"KFFOWI", "KFMEWI",  "KFTBWI",  "KFARWI",
                                       "KFASWI", "Nexus 6", "Nexus 7", "Nexus 9"};

// Back to front; the order is the drawing order.
constexpr const char* kSortingLayerNames[] = {"Default", "bg1",   "bg2", "bg3",         "m0",
                                              "m1",      "m2",    "m3",  "m4",          "m5",
                                              "over",    "stats", "all", "notification"};

// Loaded at boot in this order (156 keys).
constexpr const char* kSfxNames[] = {
    "zloop",         "zloop1",        "zloop2",      "zloop3",      "zloop4",      "zloop5",
    "zloop6",        "zfanfare",      "zbus",        "zfedly",      "zbell",       "zgarbage",
    "zgarbageburst", "zbutterflies",  "zmiss",       "zbonusmax",   "zbonusscore", "zbuy",
    "zclick",        "zgrom",         "zaim",        "zhelicopter", "zklunko",     "zbonus1",
    "zbonus3",       "zbonus3b",      "zbonus4",     "zbonus4end",  "zpopup1",     "zinvader",
    "z8bitcoin",     "zUFOfly",       "zUFOray1",    "zUFOray2",    "zwitch",      "zwitchfly",
    "zdinostep",     "zvobounceduck", "zvoidball",   "zback2earth", "zopenportal", "zenterportal",
    "ztrampoline",   "zboing",        "zbonus",      "zbonuscoins", "zcount",      "zbounce",
    "ztink",         "ztink8",        "zscooter",    "zpop",        "zpop2",       "zpop3",
    "zswoosh",       "zstep1",        "zstep2",      "zcrash",      "zcoin",       "zsiren",
    "zpunch1",       "zpunch2",       "zpunch3",     "zpunch4",     "zpunch5",     "zpunch6",
    "zpunch7",       "zvo1happy1",    "zvo1happy2",  "zvo1happy3",  "zvo1happy4",  "zvo1happy5",
    "zvo1happy6",    "zvo1lose1",     "zvo1lose2",   "zvo1lose3",   "zvo1lose4",   "zvo1lose5",
    "zvo1lose6",     "zvo1lose7",     "zvo1lose8",   "zvo1lose9",   "zvo1lose10",  "zvo1lose11",
    "zvo1lose12",    "zvo1lose13",    "zvo1lose14",  "zvo1lose15",  "zvo1lose16",  "zvo1lose17",
    "zvo1lose18",    "zvo1lose19",    "zvo1lose20",  "zvo1lose21",  "zvo1lose22",  "zvo1lose23",
    "zvo1lose24",    "zvo1lose25",    "zvo1lose26",  "zvo2happy1",  "zvo2happy2",  "zvo2happy3",
    "zvo2happy4",    "zvo2happy5",    "zvo2lose1",   "zvo2lose2",   "zvo2lose3",   "zvo2lose4",
    "zvo2lose5",     "zvo2lose6",     "zvo2lose7",   "zvo2lose8",   "zvo3happy1",  "zvo3happy2",
    "zvo3happy3",    "zvo3happy4",    "zvo3happy5",  "zvo3lose1",   "zvo3lose2",   "zvo3lose3",
    "zvo3lose4",     "zvo3lose5",     "zvo3lose6",   "zvo4happy1",  "zvo4lose1",   "zvo4lose2",
    "zvo4lose3",     "zvo5happy1",    "zvo5happy2",  "zvo5lose1",   "zvo5lose2",   "zvo5lose3",
    "zvo5lose4",     "zvobounce1",    "zvobounce2",  "zvobounce3",  "zvobounce4",  "zvobounce5",
    "zvobounce6",    "zvobounce7",    "zvobounce8",  "zvobounce12", "zvobounce15", "zvobounce16",
    "zvobounce17",   "zvobounce18",   "zvobounce19", "zvobounce20", "zvobounce24", "zvobounce25",
    "zvobounce26",   "zvobounce27",   "zvobounce28", "zvobounce30", "zvobounce34", "zvobounce35",
};

// These go in first and so take indexes 0 to 5 of zubaninames. Only "pointer" is also put in
// nonloopingzubani; its numbered variants are not.
constexpr const char* kUiAnimations[] = {"instruction1", "instruction2", "pointer",
                                         "pointer1",     "pointer2",     "pointer3"};

// The 21 costume keys, then the five base characters: the order of the act animations.
constexpr const char* kCostumeKeys[] = {
    "p5jacket",     "p5suit",       "p5sombrero", "p5jeans",  "p4super",  "p4tennis",
    "p4karate",     "p3halloween",  "p3dress",    "p2suit",   "p2joyful", "p2halloween",
    "p2dictator",   "p2clown",      "p1super",    "p1singer", "p1joyful", "p1hipster",
    "p1halloween1", "p1halloween2", "p1clown"};
// The same 26 keys, costumes plus bases, stand in the character field of the shop rows, in another
// order. A character added there needs its key here too, or playernames would hold a character
// with no act animations in zubaninames.
constexpr const char* kBaseCharacterKeys[] = {"p1", "p2", "p3", "p4", "p5"};

// An act is joined to a character key without a separator, so "p1" and "run" give "p1run". Eleven
// acts for 26 characters make 286 names.
constexpr const char* kActs[] = {"rider1", "rider2", "rider3", "run",  "jump", "land",
                                 "crash",  "crash2", "roof",   "tuvo", "hang"};
// Must stay a subset of kActs, so that the names built from it also exist in zubaninames. "crash2"
// is not in it, so "p1crash" is listed as non-looping and "p1crash2" is not.
constexpr const char* kOnceActs[] = {"jump", "land", "crash"};

// Names that no loop below builds. "en101" has to be spelled out because appendPeople stops at 59.
constexpr const char* kSpecialActors[] = {
    "zimblerstoryhead", "zimblerstory", "tuvohead2",    "UFO",         "duck",      "trampoline",
    "butterflybig",     "butterfly",    "butterflyhit", "kluflameani", "bonus4fly", "bonus1",
    "bonus1hit",        "bonus2",       "bonus3",       "bonus5",      "bonus5run", "bonus5runend",
    "bonus5hit",        "bonus6",       "bonus6hit",    "bonus7",      "bonus7hit", "bonus7hitcar",
    "bonus8",           "bonus8hit",    "bonus8hitcar", "bonus9",      "bonus9hit", "bonus9hitcar",
    "bonus2hit",        "bonus2hitcar", "helicopter1",  "helicopter2", "witch",     "garbage",
    "garbagehit",       "coprun",       "copstand",     "copstory",    "cop2",      "cop2hit",
    "cop2hitcar",       "cop2bounce",   "en101"};

// Each of these is also in kSpecialActors. A "hit" ending alone does not put a name here:
// "cop2hit" and the "hitcar" names are left out.
constexpr const char* kOnceSpecials[] = {"butterflyhit", "garbagehit", "bonus1hit", "bonus2hit",
                                         "bonus5runend", "bonus5hit",  "bonus6hit", "bonus7hit",
                                         "bonus8hit",    "bonus9hit"};

// Upper bound for all three people series (plain, "hit" and "hitcar"), so raising it adds up to
// three animation names per new person.
constexpr int kPeople = 59;
// Used only for the "hitcar" series; "en35" and "en35hit" are still listed.
constexpr int kNoHitCarPerson = 35;    // "en35hitcar" does not exist
// Left out of nonloopingzubani only. "en29hit" stays in zubaninames, so the animation itself is
// still known.
constexpr int kLoopingHitPerson = 29;  // "en29hit" loops

/// Every character key in act-animation order: the costumes, then "p1".."p5".
StringList characterKeys() {
    StringList keys = list(kCostumeKeys);
    // Costumes come first, so "p1" lands at index 21 and "p5" at 25.
    keys.insert(keys.end(), std::begin(kBaseCharacterKeys), std::end(kBaseCharacterKeys));
    return keys;
}

/// "en1" + suffix .. "en59" + suffix, leaving out person `skip` (0 leaves out none).
void appendPeople(StringList& out, const char* suffix, int skip = 0) {
    // Numbering starts at 1, which is why a skip of 0 matches nobody. Names are appended, so what
    // the list already holds keeps its place.
    for (int n = 1; n <= kPeople; ++n)
        if (n != skip) out.push_back("en" + std::to_string(n) + suffix);
}

}  // namespace

// Every list is first assigned and only then extended, so a second call rebuilds the same contents
// instead of doubling them.
void StateRecord::fillNameLists() {
    fixdevices = list(kFixDevices);
    sfxnames = list(kSfxNames);

    zubaninames = list(kUiAnimations);
    // The character is the outer loop, so one character's eleven acts are contiguous:
    // "p5jacketrider1" is at index 6, "p5suitrider1" at 17 and "p1rider1" at 6 + 21 * 11 = 237.
    for (const std::string& key : characterKeys())
        for (const char* act : kActs)
            zubaninames.push_back(key + act);
    // The specials start at 6 + 286 = 292, after the last character act.
    zubaninames.insert(zubaninames.end(), std::begin(kSpecialActors), std::end(kSpecialActors));
    appendPeople(zubaninames, "");
    appendPeople(zubaninames, "hit");
    // The skip leaves no hole: "en34hitcar" is directly followed by "en36hitcar", so a position in
    // this series is not the person number.
    appendPeople(zubaninames, "hitcar", kNoHitCarPerson);

    // This list repeats names from zubaninames. Whatever is added here should be there as well,
    // spelled the same.
    nonloopingzubani = {"pointer"};
    for (const std::string& key : characterKeys())
        for (const char* act : kOnceActs)
            nonloopingzubani.push_back(key + act);
    nonloopingzubani.insert(nonloopingzubani.end(), std::begin(kOnceSpecials),
                            std::end(kOnceSpecials));
    // Only the "hit" series is added, 58 names without person 29; the plain and "hitcar" series
    // stay out.
    appendPeople(nonloopingzubani, "hit", kLoopingHitPerson);

    sortinglayernames = list(kSortingLayerNames);
}
