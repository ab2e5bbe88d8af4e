/*
 * Flies a butterfly around a home point. begin places it, sets g.nextperson for the one after it,
 * and then calls fly and cekout on each unpaused frame. fly steps through the think pattern, where
 * a 1 heads for the target and any other value wanders on a turning course. hit pays, makes the
 * burst and kills the butterfly.
 */
#include "gameplay/companions/butterfly.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine_system.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(butterfly, "butterfly") {
    t.field("moverange", &butterfly::moverange);
    t.field("speedrange", &butterfly::speedrange);
}

// Whole-number division gives steps: 21 gives 1, 60 gives 3, and 120 or more gives 6.
float butterfly::gaprange(int thingcount) {
    if (thingcount <= 20) return 0;
    return static_cast<float>(std::min(thingcount / 20, 6));
}

void butterfly::started() {
    engine::startRoutine(*this, begin());
}

void butterfly::bestupid() {
    think.assign(2, 1);
    think.insert(think.end(), 20, 0);
    zub::randomize(think);
    thinkno = 0;
    stupid = true;
    // Up to moverange from home on each axis: with home at 10 and a range of 2, between 8 and 12.
    target = center + engine::Vec2(zub::randomf(2 * moverange) - moverange,
                                   zub::randomf(2 * moverange) - moverange);
    speed = speedrange + zub::randomf(speedrange);
}

void butterfly::besmart() {
    think = {1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1};
    thinkno = 0;
    stupid = false;
    speed = 5 * speedrange + zub::randomf(speedrange);
}

engine::Routine butterfly::begin() {
    initenemy();
    state = 0;
    moverange = 2;
    speedrange = 0.02f;
    bestupid();
    g.thingcount += 1;
    // The size of d counts wandering frames and its sign gives the turning direction.
    d = zub::random(100);
    if (zub::random(100) > 50) d = -d;
    y(g.ylandnormal + zub::randomf(4));
    center = {x(), y()};
    // bestupid ran before center was set, so the target is drawn again around the real home.
    target = center + engine::Vec2(zub::randomf(4) - 2, zub::randomf(4) - 2);
    float next = x() + 1;
    if (g.thingcount > 20) next += zub::randomf(gaprange(g.thingcount));
    g.nextperson = next;
    placednext = true;
    for (;;) {
        co_await engine::nextFrame();
        if (g.paused != 0) continue;
        fly();
        cekout();
        if (!gameObject().isAlive()) co_return;
    }
}

void butterfly::fly() {
    if (think.empty()) bestupid();
    thinkno += 1;
    if (thinkno >= static_cast<int>(think.size())) thinkno = 0;
    if (think[static_cast<size_t>(thinkno)] == 1) {
        dy = target.y - y();
        dx = target.x - x();
        const float hx = dx, hy = dy;
        // Close enough counts as arrived. This step still uses the old offset, but already at the
        // new speed.
        if (std::fabs(dx) < 0.3f && std::fabs(dy) < 0.3f) bestupid();
        angt = std::atan2(hy, hx);
        axs = std::cos(angt) * speed;
        ays = std::sin(angt) * speed;
        // Wandering picks up from the homing direction, so the course does not jump back.
        ang = zub::deg(angt);
        x(x() + axs);
        y(y() + ays);
    } else {
        if (d >= 1) {
            d -= 1;
            ang += 3 + zub::randomf(3);
            if (ang > 360) ang -= 360;
        } else {
            d += 1;
            ang -= 3 + zub::randomf(3);
            if (ang < 0) ang += 360;
        }
        if (d == 0) {
            d = zub::random(200) + 100;
            if (zub::random(100) > 50) d = -d;
        }
        rang = zub::rad(ang);
        xs = std::cos(rang) * speed;
        ys = std::sin(rang) * speed;
        x(x() + xs);
        y(y() + ys);
    }
    // Tilt follows the last wandering step, as homing moves by axs and leaves xs alone: 0.02 to
    // the right gives -20.
    r(-1000 * xs);
}

void butterfly::cekout() {
    if (g.bgnow > kBgEarthMax) {
        if (x() < g.camxmin - 4) die();
    } else {
        die();
    }
}

void butterfly::hit() {
    if (uda) return;
    // Set before the burst is made, so a burst that touches this butterfly cannot make it pay
    // twice.
    uda = true;
    // While the counter is not zero, further hits stay silent, so a chain does not stack the same
    // sound.
    if (g.nobutterflysfx == 0) {
        zub::playsound("ztink8", 1, 0);
        g.nobutterflysfx = 2;
    }
    zub::make("fxexplosion4", x(), y(), nullptr, "all", 0);
    commonclass::makecoins(&gameObject(), 2 * g.multiplier, 0.3f);
    commonclass::popcoins(2 * g.multiplier, x(), y());
    zub::make("butterflyeffect", x(), y(), nullptr, "all", 0);
    die();
}
