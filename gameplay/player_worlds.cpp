// The world changes. Stand-ins until the special worlds land: the background switch shows the
// scenery root of the id and places the ground; a runner put into a transition state returns
// to free flight at once.
#include "engine/core/game_object.hpp"
#include "framework/zub.hpp"
#include "gameplay/player.hpp"
#include "gameplay/player_internal.hpp"
#include "state/g.hpp"

namespace {

engine::GameObject* rootof(player& p, int idx) {
    switch (idx) {
        case 1:
            return p.background1.get();
        case 2:
            return p.background2.get();
        case 3:
            return p.background3.get();
        case 4:
            return p.background4.get();
        case 5:
            return p.background5.get();
        case 11:
            return p.backgroundvoid.get();
        case 12:
            return p.backgroundspace.get();
        case 13:
            return p.backgroundpaper.get();
        case 14:
            return p.backgrounddrawing.get();
        case 15:
            return p.backgroundbutterflies.get();
        default:
            return nullptr;
    }
}

}  // namespace

// Waiting for the special worlds: leaving earth clears nothing yet.
void player::prepare2switch() {
    bgswitchx = x();
}

void player::switchbackground(int idx) {
    g.bgnow = idx;
    engine::GameObject* shown = rootof(*this, idx);
    for (int other : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15})
        if (engine::GameObject* root = rootof(*this, other); root && root != shown)
            runner::show(root, false);
    runner::show(shown, true);
    background = shown;
    const bool earth = idx < 11;
    g.yland = earth ? g.ylandnormal : g.ylandspace;
    if (engine::GameObject* ground = groundcollider.get()) zub::y(ground, g.yland);
    if (engine::Transform* bar = energybar.get()) runner::show(&bar->gameObject(), earth);
    // Waiting for the special worlds: the music per background.
}

// Waiting for the special worlds: back to free flight at once.
void player::penciltransition() {
    state = runningstate;
}
void player::UFOabduction() {
    state = runningstate;
}
void player::enterportal() {
    state = runningstate;
}
void player::hitchbus() {
    state = runningstate;
}
void player::butterflytransition() {
    state = runningstate;
}
engine::Routine player::appearinspace() {
    co_return;
}
engine::Routine player::back2earth() {
    // Waiting for the special worlds: straight back to the run's own street, from above.
    co_await engine::nextFrame();
    switchbackground(g.bgstart);
    y(g.yland + 6);
    ys = 0;
    state = runningstate;
}
