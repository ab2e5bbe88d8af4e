// The audio preference file (PlayerPreferenceController.dat): the strict reader of its record.
#include "fuzz_support.hpp"
#include "services/PlayerDataModel.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto record = playerDataFile::read(fuzz::bytes(data, size), &why);
    if (!record) {
        if (why.empty()) __builtin_trap();  // every refusal says why
        return 0;
    }
    // What is accepted was exactly one record: it writes back and reads as the same value.
    const auto again = playerDataFile::read(playerDataFile::write(*record));
    if (!again || again->isAudioEnabled != record->isAudioEnabled) __builtin_trap();
    return 0;
}
