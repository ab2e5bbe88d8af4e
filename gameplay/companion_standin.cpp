/*
 * A timed display object: started loads the countdown d from lifetime, and loop moves it and dies
 * on the call that brings d to zero, so a lifetime of 1 lasts one call.
 */
#include "gameplay/companion_standin.hpp"

ENGINE_DEFINE_TYPE(companionstandin, "companionstandin") {
    t.field("showact", &companionstandin::showact);
    t.field("lifetime", &companionstandin::lifetime);
    t.field("xs", &companionstandin::xs);
    t.field("ys", &companionstandin::ys);
}

void companionstandin::started() {
    sortinglayer = "m3";
    sortingorder = 120;
    if (!showact.empty()) act(showact);
    d = lifetime;
}

void companionstandin::loop() {
    x(x() + xs);
    y(y() + ys);
    if (--d <= 0) die();
}
