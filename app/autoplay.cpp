#include "app/autoplay.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/screen.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

namespace {

// Where the press goes: the middle of the view, clear of the pause corner.
engine::Vec2 pressPoint() {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.55f};
}

// Whether the runner's dive would land on a head now: the same cast the tap makes first.
bool diveMeetsHead(player& p) {
    auto* world = engine::findSystem<engine::PhysicsWorld>();
    if (!world || g.direction.empty()) return false;
    const engine::Vec2 origin(p.x(), p.y());
    engine::RaycastHit2D hit =
        world->circleCast(origin, p.rayradius, g.direction.front(), engine::PhysicsWorld::kInfinity,
                          engine::LayerMask::namedMask("dive"));
    engine::Collider2D* c = hit.collider.get();
    return c && c->gameObject().compareTag("head");
}

}  // namespace

bool autoplayer::open(const std::string& recordFile) {
    if (recordFile.empty()) return true;
    record_.open(recordFile, std::ios::trunc);
    if (!record_) {
        engine::logError("--record " + recordFile + ": cannot be written");
        return false;
    }
    record_ << "# Recorded by --autoplay: presses and releases, by tick.\n";
    return true;
}

void autoplayer::press(engine::Engine& engine, bool down) {
    auto* input = engine.system<engine::InputSystem>();
    if (!input) return;
    const engine::Vec2 at = pressPoint();
    const int tick = engine.time().frameCount() + 1;  // queued events apply at the next tick
    if (down) {
        input->queuePointerDown(at);
        if (record_) record_ << tick << " down " << at.x << ' ' << at.y << '\n';
    } else {
        input->queuePointerUp();
        if (record_) record_ << tick << " up\n";
    }
    record_.flush();
    holding_ = down;
    held_ = 0;
}

void autoplayer::letGo(engine::Engine& engine) {
    if (holding_) press(engine, false);
}

void autoplayer::beforeTick(engine::Engine& engine) {
    player* p = g.p.get();
    if (!p || g.paused != 0 || g.endgame != 0) {
        if (holding_) press(engine, false);
        return;
    }
    if (!holding_) {
        const bool air = p->state == runningstate || p->state == fallstate;
        if (air && p->ys < 0 && p->nojump == 0 && diveMeetsHead(*p)) press(engine, true);
        return;
    }
    ++held_;
    // Hold along the line; let go in the drop after its last head, or once the hop is over.
    if (p->state == fallstate || (p->state == runningstate && held_ > 2) ||
        p->state == crashstate || held_ > 600)
        press(engine, false);
}
