/*
 * Runs the scooter rider as a state machine. begin() sets it up over two frames, then calls
 * cekstate() on each unpaused frame to run the handler of the current state. lunge() and brake()
 * switch between forwardstate and backwardstate, so the rider swings back and forth around the
 * runner's x. hit() sets dizzystate from outside that loop, and dizzy() leads back to lunge().
 * g.nextperson is shared with the spawner: infinite while the rider holds the street, finite once
 * hit() hands it back.
 */
#include "gameplay/street/movingpindo.hpp"

#include <algorithm>
#include <limits>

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

ENGINE_DEFINE_TYPE(movingpindo, "movingpindo") {
    t.field("state", &movingpindo::state);
    t.field("offset", &movingpindo::offset);
    t.field("maxspeed", &movingpindo::maxspeed);
    t.field("range", &movingpindo::range);
}

namespace {

// The runner as the rider reads it; without one the rider stays where it is.
struct runnerview {
    float x = 0, y = 0;
    int state = runningstate;
};
runnerview runnerat(movingpindo& self) {
    if (player* p = g.p.get()) return {p->x(), p->y(), p->state};
    return {self.x(), self.y(), runningstate};
}

}  // namespace

void movingpindo::started() {
    engine::startRoutine(*this, begin());
}

engine::Routine movingpindo::begin() {
    if (zub::find("bonus4fly(Clone)") || zub::find("bonus3(Clone)") ||
        runnerat(*this).state == flyingstate) {
        // The spot is handed on before die(), and placednext is set so that the base's removed()
        // does not hand it back a second time.
        commonclass::setnextperson(x() + 1);
        placednext = true;
        die();
        co_return;
    }
    initenemy();
    state = waiting;
    // No one else is made while it rides; placednext stays false until the street is handed back,
    // so a rider that goes before that hands it back in the base's removed().
    g.nextperson = std::numeric_limits<float>::infinity();
    placednext = false;
    xmax = kNoEnd;
    co_await engine::nextFrame();

    x(g.camxmax + 3);
    xs = 0.03f;
    range = 45;
    flipX(-1);
    co_await engine::nextFrame();

    remeasure(*this);
    for (;;) {
        if (g.paused == 0) {
            cekstate();
            if (!gameObject().isAlive()) co_return;
        }
        co_await engine::nextFrame();
    }
}

void movingpindo::cekstate() {
    switch (state) {
        case waiting:
            wait();
            break;
        case forwardstate:
            forward();
            cekplayerdie();
            // Runs after forward(), so its choice of state wins over a brake() in the same frame.
            break;
        case backwardstate:
            backward();
            cekplayerdie();
            break;
        case runawaystate:
            runaway();
            break;
        case dizzystate:
            dizzy();
            break;
        default:
            break;
    }
}

void movingpindo::wait() {
    x(x() + xs);
    // The rider creeps right at 0.03 a frame, so it is the runner who closes the gap; the first
    // dart starts less than 1 unit ahead of the runner.
    if (x() < runnerat(*this).x + 1) lunge();
}

void movingpindo::lunge() {
    zub::playsound("zscooter");
    offset = g.endgame > 0 ? 999 : 3 + zub::randomf(1.5f);
    state = forwardstate;
    maxspeed = 0.15f + zub::randomf(0.05f);
}

void movingpindo::forward() {
    x(x() + g.timeska * xs);
    // Grows by 20 % a frame until it reaches maxspeed, and the last step may pass it: from 0.03
    // with a maxspeed of 0.15, nine steps end near 0.155.
    if (xs < maxspeed) xs *= 1.2f;
    if (x() > runnerat(*this).x + offset || x() > xmax) brake();
}

// Leaves xs alone for backward() to wear down. The usual new offset lets the rider drop 0.5 to 2
// units behind the runner before it darts again.
void movingpindo::brake() {
    // Past the end of its stretch it never darts again.
    offset = x() > xmax ? -99999.f : zub::randomf(1.5f) - 2;
    state = backwardstate;
}

void movingpindo::backward() {
    x(x() + g.timeska * xs);
    // xs shrinks but stays positive: the rider falls back only because the runner is faster.
    if (xs > 0.01f) xs *= 0.9f;
    if (x() < runnerat(*this).x + offset && x() < xmax) lunge();
}

void movingpindo::runaway() {
    x(x() + g.timeska * xs);
    if (xs < 0.15f) xs = std::max(1.02f * xs, 0.04f);
}

void movingpindo::dizzy() {
    d -= 1;
    if (d == 0) lunge();
    if (runnerat(*this).x > x() + 10) die();
}

void movingpindo::cekplayerdie() {
    const runnerview pl = runnerat(*this);
    // While g.nextperson is infinite the distance test cannot hold, so it counts only after the
    // hand-back.
    if (g.endgame > 0 || pl.state == crashstate || g.nextperson - x() < 8) {
        state = x() < xmax ? runawaystate : stopped;
        return;
    }
    if (g.uphigh && pl.y > 10) die();
}

void movingpindo::hit() {
    if (engine::GameObject* shown = actgo.get()) {
        // A landing during the last one's tilt replaces it rather than stacking another.
        tilt.kill();
        tiltback.kill();
        engine::Transform& t = shown->transform();
        tilt = engine::tween::rotateZTo(t, 40, 0.2f);
        // The 0.2 delay equals the first tween's length, so the swing back starts as the tilt
        // ends.
        tiltback =
            engine::tween::rotateZTo(t, 0, 0.5f).setDelay(0.2f).setEase(engine::Ease::OutBounce);
    }
    // Only the first landing fixes the end of the stretch: at x 100 it becomes 145, and a landing
    // beyond x 130 hands the street back.
    if (xmax == kNoEnd) xmax = x() + range;
    if (xmax - x() < 15) {
        g.nextmovingenemy = g.enemycount + g.movingenemyspacing + zub::random(10);
        g.nextbonus = std::max(g.nextbonus, g.xnow + 15);
        // People come again from the right edge.
        commonclass::setnextperson(g.camxmax + 0.5f);
        placednext = true;
        xmax = g.nextperson;
    }
    commonclass::makecoins(&gameObject(), 50 * g.multiplier, 0.3f);
    // Comparing floats exactly works because the hand-back has just copied one into the other. The
    // 99999 then outlasts the ride, and dizzy() removes the rider once the runner is over 10 units
    // ahead.
    d = xmax == g.nextperson ? 99999 : 1 + zub::random(20);
    state = dizzystate;
}
