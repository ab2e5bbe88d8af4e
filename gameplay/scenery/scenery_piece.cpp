/*
 * Holds what the scenery pieces share: enabling a piece starts its cekout() routine, which can
 * measure, replicate and then wait in diewhen(). replicate() records success in uda, which later
 * enables can check to go straight to the death check. A count of live pieces and a per-frame
 * driver for objects with a loop() stand beside the class.
 */
#include "gameplay/scenery/scenery_piece.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(SceneryPiece, "SceneryPiece") {
    t.field("uda", &SceneryPiece::uda);
}

namespace {
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
}  // namespace

void SceneryPiece::onEnable() {
    engine::startRoutine(*this, cekout());
}

void SceneryPiece::measure() {
    wid = zub::getbounds(tr).size().x;
    hwid = wid / 2;
}

engine::GameObject* SceneryPiece::replicate(const std::string& key, float nx, float ny,
                                            bool checkwidth) {
    // The distance test applies even without checkwidth: from x 5 a successor at 5.05 is refused,
    // as 0.05 is below 0.1.
    if ((checkwidth && wid < kMinWidth) || nx - x() < kMinWidth) {
        zub::trace(go->name() + ": width " + num(wid) + ", successor at " + num(nx) + " from " +
                   num(x()) + ": too narrow to replicate; the chain ends here");
        return nullptr;
    }
    engine::GameObject* made = zub::make(key, nx, ny, tr->parent(), "all", 0);
    // uda stays false when nothing was made, so a later enable can try again.
    if (made) uda = true;
    return made;
}

engine::Routine SceneryPiece::diewhen(std::function<bool()> gone) {
    for (;;) {
        co_await engine::waitSeconds(0.5);
        if (gone()) {
            die();
            co_return;
        }
    }
}

void SceneryPiece::setspritescale(float s) {
    if (engine::SpriteBase* sp = sprite.get()) sp->scale = {s, s, s};
}

void SceneryPiece::mirrorhalfthetime() {
    if (zub::random(100) <= 50) return;
    flipX(-flipX());
    // Flipping about the left edge turns a picture covering 4 to 6 into one covering 2 to 4;
    // adding the width 2 puts it back.
    x(x() + zub::getbounds(tr).size().x);
}

int sceneryPiecesAlive(const engine::Engine& engine) {
    int n = 0;
    for (engine::GameObject* o : engine.allObjects())
        if (o->isAlive() && o->getComponent<SceneryPiece>()) ++n;
    return n;
}

engine::Routine loopwhileenabled(zubmovieclip* mc) {
    // The routine ends with the object (deactivated or destroyed), so mc outlives every step.
    co_await engine::nextFrame();
    while (!mc->udastarted)
        co_await engine::nextFrame();
    for (;;) {
        // A pause or a disabled component skips the step but keeps the routine alive.
        if (mc->enabled() && g.paused == 0) mc->loop();
        co_await engine::nextFrame();
    }
}
