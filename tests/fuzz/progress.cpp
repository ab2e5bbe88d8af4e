// The game's progress: the input is save.db in the data folder; loads it into `g` the way the
// game starts, then saves and loads again.
#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"
#include "store_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::saveStore().close();
    const auto file = fuzz::writeDatabase("progress", "save.db", data, size);
    engine::DataFolder::setOverride(file.parent_path());
    StateRecord::reset();
    commonclass::loadhighscore();
    const int coins = g.coins;
    commonclass::savehighscore();
    StateRecord::reset();
    commonclass::loadhighscore();
    if (g.coins != coins) __builtin_trap();  // what was loaded and saved loads again
    engine::saveStore().close();
    StateRecord::reset();
    return 0;
}
