/*
 * Defines the engine types of the test behaviours and two endless routines that wait a frame
 * before each addition, so starting one adds nothing until a next frame comes.
 */
#include "tests/utility/utility_test_types.hpp"

namespace utiltest {

ENGINE_DEFINE_TYPE(Counter, "UtilCounter") {
    t.field("value", &Counter::value);
}
ENGINE_DEFINE_TYPE(Ticker, "UtilTicker") {}
ENGINE_DEFINE_TYPE(Recorder, "UtilRecorder") {}
ENGINE_DEFINE_TYPE(Plain, "UtilPlain") {}

engine::Routine Ticker::count() {
    for (;;) {
        co_await engine::nextFrame();
        ++ticks;
    }
}

engine::Routine Ticker::countBy(int step) {
    for (;;) {
        co_await engine::nextFrame();
        ticks += step;
    }
}

}  // namespace utiltest
