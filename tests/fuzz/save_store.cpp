// Save stores (save.db): open the input as a database, read every key as every type, write,
// batch and delete, and reopen.
#include "engine/store/save_store.hpp"
#include "store_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = fuzz::writeDatabase("save_store", "save.db", data, size);
    engine::SaveStore s;
    s.open(file);
    for (const std::string& key : s.keys()) {
        engine::SaveType t;
        (void)s.typeOf(key, t);
        (void)s.has(key);
        (void)s.getInt(key, 1);
        (void)s.getFloat(key, 1.f);
        (void)s.getBool(key, true);
        (void)s.getString(key, "x");
        (void)s.getIntArray(key);
    }
    s.setInt("coins", 7);
    {
        engine::SaveStore::Batch batch(s);
        s.setIntArray("itempaid", std::vector<int>{1, 0, 1});
        s.setString("name", "fuzz");
        batch.commit();
    }
    s.remove("name");
    s.close();
    s.open(file);
    if (s.getInt("coins") != 7) __builtin_trap();  // a store that opens keeps what it was given
    return 0;
}
