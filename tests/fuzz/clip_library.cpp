// Clip libraries (animations/NAME.json): parse, then walk each clip the way the animator does,
// 1/60 s at a time at the clip's rate, and jump to far positions.
#include "engine/toolkit/clip_library.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto lib = engine::ClipLibrary::parse(fuzz::bytes(data, size), "animations/fuzz.json");
    if (!lib) return 0;
    for (const engine::Clip& clip : lib->clips()) {
        double position = clip.positionOf(0);
        for (int tick = 0; tick < 240; ++tick) {
            position += clip.fps / 60.0;
            const int frame = clip.frameAt(position);
            if (frame >= clip.frameCount()) __builtin_trap();
            (void)clip.finishedAt(position);
        }
        // Sixty frames a second for a week of play.
        for (double far : {1e3 * clip.fps, 36288000.0 * clip.fps})
            if (clip.frameAt(far) >= clip.frameCount()) __builtin_trap();
        (void)clip.positionOf(clip.frameCount() + 5);
    }
    return 0;
}
