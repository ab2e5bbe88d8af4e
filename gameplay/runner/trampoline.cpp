/*
 * Hangs an animation on its own transform at the start, then dies once its world x falls below
 * g.camxmin - 3.
 */
#include "gameplay/runner/trampoline.hpp"

#include "engine/core/engine.hpp"
#include "framework/zub.hpp"
#include "framework/zubanimation.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(trampoline, "trampoline") {}

void trampoline::started() {
    sortinglayer = "m4";
    sortingorder = 0;
    zub::attachani("trampoline", 0, 0, tr, sortinglayer, sortingorder, false);
}

void trampoline::loop() {
    if (wx() + 2 < g.camxmin - 1) die();
}
