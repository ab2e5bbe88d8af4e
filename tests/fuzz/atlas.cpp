// Atlas descriptions (atlas/NAME.json): parse, register, and look pictures up.
#include "engine/toolkit/sprite_collection.hpp"
#include "fuzz_support.hpp"

// Runs once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto c = engine::SpriteCollection::parse(fuzz::bytes(data, size), "atlas/fuzz.json");
    if (c) {
        engine::SpriteCollection::add(c);
        for (const engine::SpriteDefinition& d : c->definitions()) {
            // Starts at -1, so a name that is not found passes an index outside the list to
            // definition.
            int index = -1;
            engine::SpriteCollection::findPicture(d.name, &index);
            (void)c->definition(index);
        }
        (void)c->variantFile("1x");
    }
    // The registry outlives a single run, so it is emptied to keep one input from affecting the
    // next.
    engine::SpriteCollection::clearRegistry();
    return 0;
}
