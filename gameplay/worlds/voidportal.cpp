/*
 * Keeps the portal ahead of the runner until the runner's ys turns negative or there is no runner;
 * begin() then ends and following does not resume.
 */
#include "gameplay/worlds/voidportal.hpp"

#include "engine/routine/routine_system.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(voidportal, "voidportal") {}

void voidportal::started() {
    g.portal = this;
    engine::startRoutine(*this, begin());
}

void voidportal::removed() {
    // Another portal may have published itself since, and its entry must stay.
    if (g.portal.get() == this) g.portal = nullptr;
}

void voidportal::move() {
    if (player* p = g.p.get()) x(p->x() + 5);
}

engine::Routine voidportal::begin() {
    move();
    y(5.5f);
    for (;;) {
        player* p = g.p.get();
        if (!p || p->ys < 0) co_return;
        if (g.paused == 0) move();
        co_await engine::nextFrame();
    }
}
