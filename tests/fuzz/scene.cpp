// Scenes (scenes/NAME.json): loaded through the scene manager, synchronously and in slices,
// with the engine's render and toolkit components, then run for a few ticks.
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "fuzz_support.hpp"
#include "fuzz_world.hpp"

namespace {
fuzz::Scratch& scratch() {
    static fuzz::Scratch s("scene");
    return s;
}
fuzz::World& world() {
    static fuzz::World* w = new fuzz::World();  // lives to the end of the process
    return *w;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    engine::Resources::setRoot(scratch().root());
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World& w = world();
    scratch().write("scenes/fuzz.json", fuzz::bytes(data, size));
    if (w.scenes.loadSceneNow("fuzz")) w.runAndClear();
    // The sliced path parses objects one by one across ticks.
    auto op = w.scenes.loadSceneAsync("fuzz");
    for (int i = 0; i < 20 && !op->isDone(); ++i)
        w.engine.tick();
    w.runAndClear();
    return 0;
}
