#pragma once
// Test tooling: a save with chosen shop rows owned, so tests and headless replays can reach the
// bonus holders, allies, the duck, the trampoline and the sceneries. The app writes one with
//   GAME_DATA_DIR=DIR game --write-save --own 0,7,12,43 --coins 500 --scenery 43
// and later runs with the same GAME_DATA_DIR start from it.
#include <vector>

struct saveFixture {
    std::vector<int> ownedRows;  ///< shop rows 0..45; others are refused
    int coins = 0;
    int highscore = 0;
    int notbeginner = 1;
    int chosenbackground = -1;  ///< shop row of the scenery to start in (owned); -1: the default
};

/// Writes the fixture into the current data folder's save store (the rows the game always owns
/// stay owned) and loads it into g. False (logged) for a row outside the table, a chosen scenery
/// that is not an owned scenery row, or a failed save.
bool writeSaveFixture(const saveFixture& fixture);
