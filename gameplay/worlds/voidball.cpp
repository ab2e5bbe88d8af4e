#include "gameplay/worlds/voidball.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(voidball, "voidball") {
    t.field("state", &voidball::state);
    t.field("floatrange", &voidball::floatrange);
}

void voidball::started() {
    engine::startRoutine(*this, begin());
}

void voidball::removed() {
    // The float is the ball's own: it must not outlive it.
    engine::tween::killTweensOf(*tr);
    enemy::removed();
}

engine::Routine voidball::begin() {
    // Made in the frame the run left the void: it neither registers nor places anything.
    if (g.bgnow <= kBgEarthMax) {
        placednext = true;
        die();
        co_return;
    }
    initenemy();
    state = 0;
    g.voidenemycount += 1;
    r(static_cast<float>(zub::random(360)));
    floatrange = 0.2f + zub::randomf(0.3f);
    y(g.ylandnormal + 0.4f + floatrange + zub::randomf(4));
    const float span = 0.5f + zub::randomf(0.5f);
    const float wait = zub::randomf(0.5f);
    engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, y() - floatrange, span)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setEase(engine::Ease::InOutSine)
        .setDelay(wait)
        .setTarget(tr);
    if (g.voidenemycount <= 50) {
        g.nextperson = x() + 1;
    } else {
        const float s = 1 - zub::randomf(std::min(0.01f * static_cast<float>(g.enemycount), 0.4f));
        setscale(s, s);
        g.nextperson = x() + 1 + zub::randomf(6);
    }
    placednext = true;
    co_await engine::nextFrame();
    if (zub::random(100) > 50) flipX(-1);
    if (zub::random(100) > 50) flipY(-1);
    co_await engine::nextFrame();
    // Checked by the runner each frame without resuming the ball: hundreds of them wait here.
    co_await engine::waitUntil([] { return g.bgnow <= kBgEarthMax; });
    die();
}

void voidball::hit() {
    // Dead at once, so a second landing in the same frame finds no ball; uda guards the frame.
    if (uda) return;
    uda = true;
    zub::playsound("zvobounce" + digits);
    zub::playsound("zvoidball");
    zub::make("fxexplosion1", wx(), wy(), nullptr, "all", 0);
    const int pay = 50 * g.multiplier;
    commonclass::makecoins(go, pay, 0.3f);
    commonclass::popcoins(pay, x(), y());
    die();
}
