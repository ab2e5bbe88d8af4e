// Templates (prefabs/KEY.json): parse, instantiate with the engine's render and toolkit
// components, and run a few ticks. Nested {"template": KEY} children look in an empty folder.
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "fuzz_support.hpp"
#include "fuzz_world.hpp"

namespace {
fuzz::Scratch& scratch() {
    static fuzz::Scratch s("template");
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
    if (auto t = engine::Template::fromText(fuzz::bytes(data, size), "prefabs/fuzz.json", "fuzz")) {
        const std::string name = "fuzz(Clone)";
        t->instantiate(nullptr, &name);
        t->instantiate();
    }
    w.runAndClear();
    return 0;
}
