/*
 * Runs a short timed hit area. awaken turns the collider off, begin counts frames until it turns
 * it on and later dies, and the trigger callback passes each contact on to the butterfly it
 * belongs to. Both counts stand still while g.paused is not 0, so a pause neither arms the burst
 * early nor uses up its live time.
 */
#include "gameplay/companions/butterflyeffect.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/routine/routine_system.hpp"
#include "gameplay/companions/butterfly.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(butterflyeffect, "butterflyeffect") {
    t.field("coll", &butterflyeffect::coll);
}

namespace {
constexpr int kArmFrames = 10;
// Live from the frame it is switched on to the fifth frame after.
constexpr int kLiveFrames = 5;
}  // namespace

void butterflyeffect::awaken() {
    if (!coll) coll = gameObject().getComponent<engine::Collider2D>();
    if (engine::Collider2D* c = coll.get()) c->setEnabled(false);
}

void butterflyeffect::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine butterflyeffect::begin() {
    d = kArmFrames;
    while (d > 0) {
        co_await engine::nextFrame();
        if (g.paused == 0) d -= 1;
    }
    if (engine::Collider2D* c = coll.get()) c->setEnabled(true);
    for (int live = 0; live < kLiveFrames;) {
        co_await engine::nextFrame();
        if (g.paused == 0) ++live;
    }
    die();
}

void butterflyeffect::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("head")) return;
    // The tagged head is a child object and the butterfly component is looked up on its direct
    // parent, so a head without a parent is ignored.
    engine::Transform* parent = other.gameObject().transform().parent();
    if (!parent) return;
    if (butterfly* b = parent->gameObject().getComponent<butterfly>()) b->hit();
}
