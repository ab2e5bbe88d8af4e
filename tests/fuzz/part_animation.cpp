// Part-animation pairs: the animation XML, a NUL byte, then the pivot XML. Parses the pair,
// then takes nesting depths as the game does after loading.
#include "engine/scene/resources.hpp"
#include "framework/zub.hpp"
#include "framework/zubanimation.hpp"
#include "fuzz_support.hpp"
#include "state/g.hpp"

namespace {
fuzz::Scratch& scratch() {
    static fuzz::Scratch s("part_animation");
    return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [animation, pivots] = fuzz::splitAtNul(fuzz::bytes(data, size));
    scratch().write("XML/zubani_fuzz.xml", animation);
    scratch().write("XML/zubpivot_fuzz.xml", pivots);
    engine::Resources::setRoot(scratch().root());
    StateRecord::reset();
    if (zub::parseXMLzubanimation("fuzz")) {
        zub::initzubanidepth();
        (void)zub::getzubanidepth("fuzz");
    }
    StateRecord::reset();
    return 0;
}
