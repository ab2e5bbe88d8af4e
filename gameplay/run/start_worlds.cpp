// The spawners of the special worlds. The void, paper, drawing and butterfly worlds grow one
// actor at a time: each one made places the next (g.nextperson), and the spawner makes it once
// the view comes within reach. Space makes its two rows of invaders once per visit. An actor
// whose template is not shipped is skipped without a word, and the world simply stays empty.
#include <algorithm>
#include <limits>
#include <string>

#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/run/start.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/worlds/movinginvader.hpp"
#include "gameplay/worlds/worlds.hpp"
#include "state/g.hpp"

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();

// The shared rule: one actor at g.nextperson once it is within the view plus one unit.
void makeone(const std::string& key) {
    if (!(g.nextperson < g.camxmax + 1)) return;
    if (!worlds::hastemplate(key)) return;
    const float at = g.nextperson;
    g.nextperson = kInfinity;
    zub::make(key, at, g.ylandnormal + 1, nullptr, "all", 0);
}

}  // namespace

void start::makevoidballs() {
    if (g.voidenemytype.empty() || !(g.nextperson < g.camxmax + 1)) return;
    makeone(zub::getrandom(g.voidenemytype, "voidenemytype"));
}

void start::makespaceinvaders() {
    player* pl = g.p.get();
    const float x0 = (pl ? pl->x() : g.camxmin) - 18;
    movinginvader::newvisit();
    auto row = [](float x, float y, engine::Ref<movinginvader>& before) {
        engine::GameObject* o = worlds::makeifthere(worlds::kInvader, x, y);
        movinginvader* made = o ? o->getComponent<movinginvader>() : nullptr;
        if (!made) return;
        if (movinginvader* b = before.get()) made->leader = b;
        before = made;
    };
    engine::Ref<movinginvader> before;
    for (int n = worlds::kLowerRow; n >= 1; --n)
        row(x0 + static_cast<float>(n), g.ylandnormal + 0.6f, before);
    before = nullptr;
    for (int n = worlds::kUpperRow; n >= 1; --n)
        row(x0 + static_cast<float>(n) + 0.5f, g.ylandnormal + 1.8f, before);
    g.udainvaders = true;
}

void start::makealphabets() {
    makeone(worlds::kAlphabet);
}

void start::makepencils() {
    makeone(worlds::kPencil);
}

void start::makebutterflies() {
    g.nobutterflysfx = std::max(0, g.nobutterflysfx - 1);
    makeone(worlds::kButterfly);
}
