// Preferences files (preferences.db): open the input as a database, read, write and reopen.
#include "engine/store/preferences.hpp"
#include "store_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The helper empties the scratch folder before writing, so this run opens only the bytes of
    // its own input and no file an earlier input left there.
    const auto file = fuzz::writeDatabase("preferences", "preferences.db", data, size);
    engine::Preferences p;
    p.open(file);
    for (const char* key : {"consent", "legalsection", "lastscene", "volume"}) {
        (void)p.hasKey(key);
        (void)p.getInt(key, 1);
        (void)p.getFloat(key, 0.5f);
        (void)p.getString(key, "none");
    }
    p.setString("lastscene", "main");
    p.setFloat("volume", 0.25f);
    p.deleteKey("consent");
    p.close();
    // The value is read back after a close and a second open, and a mismatch traps, which stops
    // the process as a crash.
    p.open(file);
    if (p.getString("lastscene") != "main") __builtin_trap();
    return 0;
}
