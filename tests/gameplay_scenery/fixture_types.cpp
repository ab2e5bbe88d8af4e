/*
 * Registers cameradriver under its text name, with speed as a named field.
 */
#include "tests/gameplay_scenery/scenery_fixture.hpp"

ENGINE_DEFINE_TYPE(scenerytest::cameradriver, "cameradriver") {
    t.field("speed", &scenerytest::cameradriver::speed);
}
