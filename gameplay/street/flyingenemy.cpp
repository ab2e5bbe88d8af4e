#include "gameplay/street/flyingenemy.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/street/street_measure.hpp"
#include "state/g.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(flyingenemy, "flyingenemy") {
    t.field("maxspeed", &flyingenemy::maxspeed);
}

namespace {

std::string withoutclone(std::string name) {
    static const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

}  // namespace

void flyingenemy::awaken() {
    enemy::awaken();
    // Flyers never hold the street: nothing for the people base's removed() to hand back.
    placednext = true;
}

void flyingenemy::registerflyer() {
    if (std::find(g.enfly.begin(), g.enfly.end(), engine::Ref<flyingenemy>(this)) == g.enfly.end())
        g.enfly.emplace_back(this);
    sortinglayer = "m2";
    nama = withoutclone(gameObject().name());
    // The art faces right, like every figure; flyers come from the right.
    flipX(-1);
    act(nama);
}

void flyingenemy::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine flyingenemy::begin() {
    // No duck while the scooter rider has the street.
    if (zub::find("en29(Clone)")) {
        die();
        co_return;
    }
    registerflyer();
    co_await engine::nextFrame();

    remeasure(*this);
    const int n = g.duckcount;
    xs = n < 4 ? -0.01f * static_cast<float>(n + 1)
               : -0.06f - zub::randomf(0.05f + 0.005f * static_cast<float>(n));
    maxspeed = -1;
    if (n == 0) commonclass::highlight(this);
}

void flyingenemy::loop() {
    // Hitting a flyer sends a duck in at once: its pictures are kept asked for while one flies.
    zub::warmact("duck");
    x(x() + xs);
    cekout();
    if (!gameObject().isAlive()) return;
    cekplayerdie();
}

void flyingenemy::cekplayerdie() {
    player* p = g.p.get();
    if (p && p->state == crashstate) xs = std::max(maxspeed, 1.05f * xs);
}

void flyingenemy::hit() {
    if (uda) return;
    uda = true;
    g.uphigh = true;
    // The spawner keeps making one long line below the chain.
    g.linetotal = 99999;
    g.duckcount += 1;
    if (engine::GameObject* shown = actgo.get()) {
        engine::Transform& t = shown->transform();
        // The dip replaces whatever moved the act (a hover).
        engine::tween::killTweensOf(t);
        engine::tween::localMoveAxisTo(t, engine::Axis::Y, -0.8f, 0.24f)
            .setEase(engine::Ease::InOutSine)
            .setLoops(2, engine::LoopType::Yoyo);
    }
    zub::playsound("zvobounce" + nama, 1, 0);
    const int coins = 2 * g.duckcount * g.multiplier;
    commonclass::makecoins(&gameObject(), coins, 0.3f);
    commonclass::popcoins(coins, x(), y() + 1);
    zub::make("duck", g.camxmax + 1, y() + 2, nullptr, "all", 0);
    if (engine::GameObject* h = highlight.get()) zub::kill(h, 0);
    engine::startRoutine(*this, gothit());
}

void flyingenemy::removed() {
    // Not a member of g.en: the people base's removed() has nothing to do here.
    std::erase(g.enfly, engine::Ref<flyingenemy>(this));
}
