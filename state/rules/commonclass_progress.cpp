/*
 * Moves the player's progress between the save store and the global record g, and turns owned shop
 * rows into the features they switch on. Loading sets defaults, overlays each key stored with the
 * right type, checks the chosen rows against ownership, then hands every owned row to addpaiditem.
 * Saving writes the same seven keys through one batch. Shop rows are grouped by category, with the
 * group sizes in g.itemcategorycount, so that table and the item names must be filled before
 * loading.
 */
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/store/save_store.hpp"
#include "framework/zub_popups.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {

size_t shopRows() {
    return g.itemname.size();
}
// The categories follow one another in the table, so the size of category 1 is also the index of
// the first character. With sizes 16, 26 and 4, characters start at row 16 and sceneries at row
// 42.
int firstCharacterRow() {
    return g.itemcategorycount[1];
}
int firstSceneryRow() {
    return g.itemcategorycount[1] + g.itemcategorycount[2];
}
// Inclusive, unlike the exclusive upper bound used for characters: with sizes 16, 26 and 4 it
// gives 42 + 4 - 1 = 45.
int lastSceneryRow() {
    return firstSceneryRow() + g.itemcategorycount[3] - 1;
}

// An absent key fails silently, as on a first start, while a key of another type is logged. Either
// way the caller skips its read and the default set earlier stands.
bool storedAs(const engine::SaveStore& s, const char* key, engine::SaveType want) {
    engine::SaveType t;
    if (!s.typeOf(key, t)) return false;
    if (t != want) {
        engine::logWarning(std::string("progress: key '") + key +
                           "' has the wrong type; default kept");
        return false;
    }
    return true;
}

// Flags of a loaded array: length fitted to the table, anything but 1 reads as 0.
std::vector<int> fittedFlags(std::vector<int> v, size_t length, const char* key) {
    if (v.size() != length)
        engine::logWarning(std::string("progress: '") + key + "' holds " +
                           std::to_string(v.size()) + " entries, expected " +
                           std::to_string(length) + "; fitted");
    // Pads a shorter array with zeros and cuts the tail of a longer one, so 40 stored entries for
    // a 46-row table gain six unowned rows.
    v.resize(length, 0);
    for (int& x : v)
        x = x == 1 ? 1 : 0;
    return v;
}

// The bounds come before the lookup, so a row number straight from the save, negative or too
// large, simply counts as not owned.
bool owned(int row) {
    return row >= 0 && static_cast<size_t>(row) < g.itempaid.size() &&
           g.itempaid[static_cast<size_t>(row)] == 1;
}

}  // namespace

void commonclass::loadhighscore() {
    engine::SaveStore& s = engine::saveStore();
    // Defaults come first because an absent key leaves its field untouched. g.itempaid and
    // g.achievements are not reset here: without a stored array they keep what g already held.
    g.notbeginner = 0;
    g.highscore = 0;
    g.coins = 0;
    g.chosencharacter = firstCharacterRow();
    g.chosenbackground = firstSceneryRow();

    if (storedAs(s, "notbeginner", engine::SaveType::Int)) g.notbeginner = s.getInt("notbeginner");
    if (storedAs(s, "highscore", engine::SaveType::Int))
        g.highscore = std::max(0, s.getInt("highscore"));
    if (storedAs(s, "coins", engine::SaveType::Int)) g.coins = std::max(0, s.getInt("coins"));
    if (storedAs(s, "itempaid", engine::SaveType::IntArray))
        g.itempaid = fittedFlags(s.getIntArray("itempaid"), shopRows(), "itempaid");
    // Covers the case where no array was stored. The two base rows below are written by index and
    // need the full length.
    if (g.itempaid.size() != shopRows()) g.itempaid.resize(shopRows(), 0);
    // The base character and scenery can never be lost.
    g.itempaid[static_cast<size_t>(firstCharacterRow())] = 1;
    g.itempaid[static_cast<size_t>(firstSceneryRow())] = 1;
    if (storedAs(s, "chosencharacter", engine::SaveType::Int))
        g.chosencharacter = s.getInt("chosencharacter");
    if (storedAs(s, "chosenbackground", engine::SaveType::Int))
        g.chosenbackground = s.getInt("chosenbackground");
    // The choice is checked only after ownership is settled above. With characters in rows 16..41,
    // a saved 42 is a scenery and falls back to 16, and so does an unpaid row 20.
    if (g.chosencharacter < firstCharacterRow() || g.chosencharacter >= firstSceneryRow() ||
        !owned(g.chosencharacter)) {
        if (g.chosencharacter != firstCharacterRow())
            engine::logWarning("progress: chosen character row " +
                               std::to_string(g.chosencharacter) +
                               " is not an owned character; using the default");
        g.chosencharacter = firstCharacterRow();
    }
    if (g.chosenbackground < firstSceneryRow() || g.chosenbackground > lastSceneryRow() ||
        !owned(g.chosenbackground)) {
        if (g.chosenbackground != firstSceneryRow())
            engine::logWarning("progress: chosen scenery row " +
                               std::to_string(g.chosenbackground) +
                               " is not an owned scenery; using the default");
        g.chosenbackground = firstSceneryRow();
    }

    // addpaiditem appends bonus keys without looking for duplicates, so a second load into the
    // same g needs g.bonustype emptied first, as writeSaveFixture does.
    for (size_t i = 0; i < g.itempaid.size(); ++i)
        if (g.itempaid[i] == 1) addpaiditem(static_cast<int>(i));

    if (storedAs(s, "achievements", engine::SaveType::IntArray)) {
        size_t slots = g.achievementtitle.size();
        g.achievements = fittedFlags(s.getIntArray("achievements"), slots, "achievements");
        // Achievement numbers start at 1, so slot 0 stays clear whatever the save holds.
        g.achievements[0] = 0;
    }
}

bool commonclass::savehighscore() {
    engine::SaveStore& s = engine::saveStore();
    // Opened before the first setter so that all seven values belong to it. Both failure paths
    // return without a successful commit.
    engine::SaveStore::Batch batch(s);
    // The chain stops at the first setter that fails, and the later keys are then not attempted.
    bool ok = s.setInt("notbeginner", g.notbeginner) && s.setInt("highscore", g.highscore) &&
              s.setInt("coins", g.coins) && s.setIntArray("achievements", g.achievements) &&
              s.setIntArray("itempaid", g.itempaid) &&
              s.setInt("chosencharacter", g.chosencharacter) &&
              s.setInt("chosenbackground", g.chosenbackground);
    if (!ok) {
        engine::logError("progress: saving failed; nothing was written");
        return false;
    }
    if (!batch.commit()) {
        engine::logError("progress: saving failed at commit; nothing was written");
        return false;
    }
    return true;
}

// Zeroes the flags in place, keeping the array's length, and stores that one key directly instead
// of through savehighscore's batch.
void commonclass::resetachievements() {
    std::fill(g.achievements.begin(), g.achievements.end(), 0);
    engine::saveStore().setIntArray("achievements", g.achievements);
}

// Ownership and the chosen rows are left alone, so purchases outlive a reset and savehighscore
// writes them back unchanged.
void commonclass::resethighscore() {
    g.udaunlock = 0;
    g.notbeginner = 0;
    g.highscore = 0;
    g.coins = 0;
    resetachievements();
    zub::resetrandom(std::nullopt);
    savehighscore();
    resetachievements();
    zub::popmessage("Game reset.", 0, 0, nullptr, "notification", 0, 0, 2);
}

// Works in two steps: idx switches on the feature of an owned row, then g.newbuy names the bonus
// just bought. Setting a flag twice is harmless, but every call for a bonus row adds another entry
// to g.bonustype. Rows without a case change nothing in the first step.
void commonclass::addpaiditem(int idx) {
    switch (idx) {
        case kShopRowCoach:
            g.adacoach = true;
            break;
        case kShopRowVolmy:
            g.adavolmy = true;
            break;
        case kShopRowKlunko:
            g.bonustype.push_back("bonus4");
            break;
        case kShopRowPrincipal:
            g.bonustype.push_back("bonus8");
            break;
        case kShopRowSoap:
            g.adasoap = true;
            break;
        case kShopRowTuvo:
            g.bonustype.push_back("bonus3");
            break;
        case kShopRowOomba:
            g.bonustype.push_back("bonus6");
            break;
        case kShopRowDuck:
            g.adaduck = true;
            break;
        case kShopRowCart:
            g.adacart = true;
            break;
        case kShopRowGrom:
            g.bonustype.push_back("bonus5");
            break;
        case kShopRowFedly:
            g.bonustype.push_back("bonus7");
            break;
        case kShopRowPindo:
            g.adapindo = true;
            break;
        case kShopRowTrampoline:
            g.adatrampoline = true;
            break;
        case kShopRowBitz:
            g.bonustype.push_back("bonus2");
            break;
        case kShopRowBurger:
            g.adaburger = true;
            break;
        case kShopRowVexor:
            g.bonustype.push_back("bonus1");
            break;
        default:
            break;
    }
    // Looks at g.newbuy, not idx. Each row must give the same key here as in the switch above:
    // kShopRowTuvo, for instance, is "bonus3" in both. Rows that only set a flag leave g.newbonus
    // as it was.
    switch (g.newbuy) {
        case kShopRowKlunko:
            g.newbonus = "bonus4";
            break;
        case kShopRowPrincipal:
            g.newbonus = "bonus8";
            break;
        case kShopRowTuvo:
            g.newbonus = "bonus3";
            break;
        case kShopRowOomba:
            g.newbonus = "bonus6";
            break;
        case kShopRowGrom:
            g.newbonus = "bonus5";
            break;
        case kShopRowFedly:
            g.newbonus = "bonus7";
            break;
        case kShopRowBitz:
            g.newbonus = "bonus2";
            break;
        case kShopRowVexor:
            g.newbonus = "bonus1";
            break;
        default:
            break;
    }
    // Uses up the purchase, so in the loop of loadhighscore only the first owned row can still see
    // a leftover value.
    g.newbuy = 0;
}
