/*
 * Registers the runner tests' own types with the engine, along with the fields and methods it can
 * reach by name; a fixtureperson also adds itself to g.en after the base awaken.
 */
#include "tests/gameplay_runner/runner_fixture.hpp"

ENGINE_DEFINE_TYPE(fixtureperson, "fixtureperson") {
    t.field("w", &fixtureperson::w);
    t.field("h", &fixtureperson::h);
    t.field("dieonhit", &fixtureperson::dieonhit);
}

void fixtureperson::awaken() {
    enemy::awaken();
    g.en.emplace_back(this);
}

ENGINE_DEFINE_TYPE(warnrecorder, "warnrecorder") {
    t.method("ceknotifyenergynotenough", &warnrecorder::ceknotifyenergynotenough);
}

ENGINE_DEFINE_TYPE(fixturetrap, "fixturetrap") {
    t.method("hit", &fixturetrap::hit);
}

ENGINE_DEFINE_TYPE(fakecontinue, "fakecontinue") {}
