/*
 * Builds a save by loading the current one into g, changing it there, storing it and loading it
 * again. Ownership is marked before the scenery is checked, because the chosen scenery must be
 * owned. A refused row returns before anything is stored, though g keeps the changes made so far.
 */
#include "state/rules/save_fixture.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

bool writeSaveFixture(const saveFixture& fixture) {
    commonclass::loadhighscore();
    for (int row : fixture.ownedRows) {
        if (row < 0 || static_cast<size_t>(row) >= g.itempaid.size()) {
            engine::logError("save fixture: shop row " + std::to_string(row) +
                             " is outside the table (0.." +
                             std::to_string(static_cast<int>(g.itempaid.size()) - 1) + ")");
            return false;
        }
        g.itempaid[static_cast<size_t>(row)] = 1;
    }
    // A negative value skips this block and keeps the scenery loadhighscore settled on.
    if (fixture.chosenbackground >= 0) {
        const int first = g.itemcategorycount[1] + g.itemcategorycount[2];
        const int last = first + g.itemcategorycount[3] - 1;
        const int row = fixture.chosenbackground;
        if (row < first || row > last || g.itempaid[static_cast<size_t>(row)] != 1) {
            engine::logError("save fixture: scenery row " + std::to_string(row) +
                             " is not an owned scenery (rows " + std::to_string(first) + ".." +
                             std::to_string(last) + ")");
            return false;
        }
        g.chosenbackground = row;
    }
    g.coins = fixture.coins;
    g.highscore = fixture.highscore;
    g.notbeginner = fixture.notbeginner;
    if (!commonclass::savehighscore()) return false;
    // Reload so g holds exactly what a later boot reads, each owned feature applied once.
    g.bonustype.clear();
    // addpaiditem only ever raises these flags, so they are lowered here to let the reload reflect
    // the saved rows alone.
    g.adatrampoline = g.adaburger = g.adacoach = g.adavolmy = false;
    g.adapindo = g.adaduck = g.adasoap = g.adacart = false;
    commonclass::loadhighscore();
    return true;
}
