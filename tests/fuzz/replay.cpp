// Scripted input (--input FILE): parse, then read events tick by tick as the input system does.
#include "engine/input/input_replay.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputReplay r = engine::InputReplay::parse(fuzz::bytes(data, size), "fuzz.txt");
    size_t seen = 0;
    for (const engine::InputEvent& e : r.events()) {
        if (e.tick < 1) __builtin_trap();
        if (&e == &r.events().front() || e.tick != (&e - 1)->tick) seen += r.eventsAt(e.tick).size();
    }
    if (seen != r.events().size()) __builtin_trap();
    return 0;
}
