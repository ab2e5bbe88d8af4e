/*
 * Scales itself, derives a rise per frame from that scale and climbs until it passes y 3.2, where
 * it dies. The creator has to set ska before started runs, because scale and speed are both taken
 * from it there, once.
 */
#include "gameplay/companions/butterflybig.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"

ENGINE_DEFINE_TYPE(butterflybig, "butterflybig") {
    t.field("ska", &butterflybig::ska);
}

float butterflybig::risespeed(float ska) {
    // Scale 1 rises 0.4 per frame; below scale 0.5 the floor takes over, so 0.4 gives 0.2 and not
    // 0.16.
    return std::max(ska / 2.5f, 0.2f);
}

void butterflybig::started() {
    sortinglayer = "over";
    sortingorder = 100;
    act("butterflybig");
    setscale(ska, ska);
    ys = risespeed(ska);
    // Drawn by the interface camera from the start; the act's parts follow once built.
    zub::setRenderLayer(&gameObject(), "UI", true);
    engine::startRoutine(*this, touilayer());
}

engine::Routine butterflybig::touilayer() {
    co_await engine::nextFrame();
    if (engine::GameObject* shown = actgo.get()) zub::setRenderLayer(shown, "UI", true);
}

void butterflybig::loop() {
    y(y() + ys);
    if (y() > 3.2f) die();
}
