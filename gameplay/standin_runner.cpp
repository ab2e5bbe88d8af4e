/*
 * Walks a runner to the right and keeps a camera behind it. player::started() publishes the runner
 * in g.p and loop() reports its x in g.xnow; followplayer reads the runner through pl in
 * lateUpdate() and does nothing while the runner or the camera is absent.
 */
#include "gameplay/standin_runner.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "gameplay/followplayer.hpp"
#include "gameplay/player.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(player, "player") {}
ENGINE_DEFINE_TYPE(followplayer, "followplayer") {
    t.field("pl", &followplayer::pl);
}

void registerRunnerStandins() {
    player::staticType();
    followplayer::staticType();
}

void player::started() {
    g.p = this;
    state = introstate;
    xs = runspeed;
    y(g.ylandnormal);
    sortinglayer = "m3";
    act(g.playername.value_or("p1") + "run");
}

void player::loop() {
    x(x() + g.timeska * xs);
    // The walk-in ends once, at x 8.3; the state change also lets follow() start zooming.
    if (state == introstate && x() >= 8.3f) {
        state = runningstate;
        g.jumpcount = 1;
    }
    g.xnow = x();
}

void player::removed() {}
void player::onTriggerEnter2D(engine::Collider2D&) {}

void followplayer::started() {}
void followplayer::lateUpdate() {
    follow();
}
void followplayer::follow() {
    engine::GameObject* runner = pl.get();
    player* p = runner ? runner->getComponent<player>() : nullptr;
    auto* cam = gameObject().getComponent<engine::ToolkitCamera>();
    if (!p || !cam) return;
    x(p->x() - xspace);
    // Closes an eighth of the remaining distance per update: from 1 towards 2 the zoom goes to
    // 1.125, then to about 1.234.
    if (p->state != introstate) cam->zoom += (p->zoomvalue - cam->zoom) * 0.125f;
}
