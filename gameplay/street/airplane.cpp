/*
 * Moves the plane by xs per frame and ends it left of the view.
 */
#include "gameplay/street/airplane.hpp"

#include "state/g.hpp"

ENGINE_DEFINE_TYPE(airplane, "airplane") {
    t.field("xs", &airplane::xs);
}

void airplane::loop() {
    x(x() + xs);
    if (x() < g.camxmin - 42) die();
}
