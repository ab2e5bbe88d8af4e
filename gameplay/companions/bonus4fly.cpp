/*
 * Flies a helper that marks people ahead of the runner. loop steps through three states: arriving,
 * active (follow, aim, cekout) and leaving, where only move runs. findtarget picks from g.en and
 * publishes the choice in g.targeted, and aim lays the red frame around it. drawlaser is a routine
 * of its own that takes its cue from that frame: while the frame is hidden there is no beam. The
 * counter d serves twice, first for the arrival and then as the aim timer.
 */
#include "gameplay/companions/bonus4fly.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(bonus4fly, "bonus4fly") {
    t.field("laser", &bonus4fly::laser);
    t.field("lasersprite", &bonus4fly::lasersprite);
    t.field("redbox", &bonus4fly::redbox);
    t.field("redboxcorner1", &bonus4fly::redboxcorner1);
    t.field("redboxcorner2", &bonus4fly::redboxcorner2);
    t.field("redboxcorner3", &bonus4fly::redboxcorner3);
    t.field("redboxcorner4", &bonus4fly::redboxcorner4);
    t.field("redboxsprite", &bonus4fly::redboxsprite);
    t.field("redboxcoll", &bonus4fly::redboxcoll);
    t.field("xs", &bonus4fly::xs);
}

namespace {

// Calls setActive only on a real change and skips objects that are unset or gone.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* go = o.get(); go && go->activeSelf() != on) go->setActive(on);
}

bool isshown(const engine::Ref<engine::GameObject>& o) {
    engine::GameObject* go = o.get();
    return go && go->activeSelf();
}

// Coaches and allies pay most: they are chosen before anyone else, like the bonus holders.
bool preferred(const enemy& e) {
    return e.nama.find("bonus") != std::string::npos || e.nama == "en36" || e.nama == "en37";
}

}  // namespace

void bonus4fly::started() {
    sortinglayer = "m3";
    sortingorder = 0;
    act("bonus4fly");
    state = 0;
    xs = 0.5f;
    if (player* pl = g.p.get()) radius = 3 * pl->rayradius;
    d = 10;
    sway();
    zub::playsound("zklunko", 1, 0);
    zub::playsound("zbonus4", 1, 0.2f);
    engine::startRoutine(*this, drawlaser());
}

void bonus4fly::loop() {
    switch (state) {
        case 0:
            follow();
            d -= 1;
            if (d < 0) {
                // Left at zero so that the first call of aim searches at once.
                d = 0;
                state = 1;
                bd = g.klunkotime;
            }
            break;
        case 1:
            follow();
            aim();
            if (state == 1) cekout();
            break;
        default:
            move();
            break;
    }
}

// However the robot ends, it leaves no target published.
void bonus4fly::removed() {
    g.targeted = nullptr;
}

void bonus4fly::sway() {
    // The ids are plain shared names, so tweens still running under them are stopped before new
    // ones start.
    engine::tween::killById(engine::TweenId(std::string("kluxspace")));
    engine::tween::killById(engine::TweenId(std::string("kluyspace")));
    // The two offsets take 0.8 s and 1.2 s per sweep, so they drift in and out of step and the
    // robot does not just swing along one line.
    engine::tween::to([this] { return xspace; }, [this](float v) { xspace = v; }, 1.8f, 0.8f, this)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setId("kluxspace");
    engine::tween::to([this] { return yspace; }, [this](float v) { yspace = v; }, 1.2f, 1.2f, this)
        .setLoops(-1, engine::LoopType::Yoyo)
        .setId("kluyspace");
}

void bonus4fly::follow() {
    const player* pl = g.p.get();
    nx = (pl ? zub::x(&pl->gameObject()) : x()) + 2.5f + xspace;
    ny = g.ylandnormal + 3 + yspace;
    // A tenth of the remaining way per frame, so the robot slows as it nears and does not
    // overshoot: a gap of 5 becomes 4.5, then 4.05.
    x(x() + (nx - x()) / 10);
    y(y() + (ny - y()) / 10);
    // Holds the next bonus at least 20 ahead while the robot is active, and never pulls a later
    // one closer.
    g.nextbonus = std::max(g.nextbonus, g.xnow + 20);
}

void bonus4fly::showframe(bool on) {
    show(redbox, on);
    show(redboxcorner1, on);
    show(redboxcorner2, on);
    show(redboxcorner3, on);
    show(redboxcorner4, on);
}

void bonus4fly::aim() {
    player* pl = g.p.get();
    // Returning before the countdown freezes d, so the aim resumes where it was when the runner is
    // back in runningstate.
    if (!pl || pl->state != runningstate) {
        show(laser, false);
        showframe(false);
        return;
    }
    d -= 1;
    const float px = zub::x(&pl->gameObject());
    enemy* target = g.targeted.get();
    // A target that died since it was chosen is no target: aim again at once.
    const bool lost = g.targeted.wasSet() && !target;
    // A target less than 1 ahead of the runner is given up early.
    if ((target && target->x() < px + 1) || lost) d = 0;
    // If nobody is in range, findtarget leaves d below 1 and the search repeats on the next call.
    if (d < 1) {
        // Must be saved first, since findtarget begins by clearing g.targeted.
        oldtarget = g.targeted;
        findtarget();
        target = g.targeted.get();
    }
    // findtarget sets d to 20, so the frame shows for d from 20 down to 11 and stays hidden for
    // the rest of the round.
    if (target && d >= 11) {
        engine::GameObject* box = redbox.get();
        if (box) {
            zub::setwpos(box, target->wx(), target->wy() + 0.1f);
            const float w = target->wid, h = target->hei;
            // In hundredths of a unit, with 10 added as a margin: a person 0.8 by 1.5 gives 90 by
            // 160. The collider below turns that back into 0.9 by 1.6, raised by 0.8.
            const engine::Vec2 dims{w * 100 + 10, h * 100 + 10};
            if (engine::SlicedSprite* s = redboxsprite.get()) {
                s->dimensions = dims;
                zub::y(&s->gameObject(), dims.y * 0.005f);
            }
            if (engine::BoxCollider2D* c = redboxcoll.get()) {
                c->size = dims * 0.01f;
                c->offset = {0, dims.y * 0.005f};
            }
            // Read after the frame has moved; the corners follow the person's bare size, without
            // the margin.
            const float fx = zub::x(box), fy = zub::y(box);
            zub::setpos(redboxcorner1.get(), fx - w / 2, fy + h);
            zub::setpos(redboxcorner2.get(), fx + w / 2, fy + h);
            zub::setpos(redboxcorner3.get(), fx - w / 2, fy);
            zub::setpos(redboxcorner4.get(), fx + w / 2, fy);
        }
        showframe(true);
    } else {
        showframe(false);
    }
}

void bonus4fly::findtarget() {
    // Cleared first, so each early return leaves no target behind.
    g.targeted = nullptr;
    targets.clear();
    const player* pl = g.p.get();
    if (!pl) return;
    const float px = zub::x(&pl->gameObject());
    // Both ends are excluded: with the runner at 10, only people between 12 and 15 count.
    for (const auto& r : g.en)
        if (enemy* e = r.get(); e && e->x() > px + 2 && e->x() < px + 5) targets.push_back(r);
    if (targets.empty()) return;
    // The first match in g.en order wins, and the rule against repeating a kind does not apply to
    // it.
    auto first = std::find_if(targets.begin(), targets.end(), [](const engine::Ref<enemy>& r) {
        return preferred(*r.get());
    });
    if (first != targets.end()) {
        g.targeted = *first;
    } else {
        zub::randomize(targets);
        const enemy* old = oldtarget.get();
        const enemy* pick = targets.front().get();
        // Never the same kind twice running; a previous target that has gone sets no rule.
        if (!old || pick->nama != old->nama) {
            g.targeted = targets.front();
            targets.erase(targets.begin());
        }
    }
    zub::playsound("zaim", 1, 0);
    // Set even when the pick was refused as a repeat. The robot then waits a round without a
    // target, and by the next search oldtarget is empty, so any kind will do.
    d = 20;
}

void bonus4fly::leave() {
    show(laser, false);
    showframe(false);
    zub::playsound("zklunko", 1, 0);
    g.targeted = nullptr;
    // Ends the loop in drawlaser and switches loop over to move.
    state = 2;
}

void bonus4fly::cekout() {
    const player* pl = g.p.get();
    if (!pl) {
        leave();
        return;
    }
    bd -= 1;
    // udabye lets the farewell sound play once, on the first frame below 80 that finds the runner
    // no further than fallstate.
    if (bd < 80 && !udabye && pl->state <= fallstate) {
        zub::playsound("zbonus4end", 1, 0);
        udabye = true;
    }
    // Any state past fallstate ends the visit at once; otherwise, after time runs out, the robot
    // waits for a fast enough rise. The tests depend on the numeric order of the player's states.
    if (pl->state > fallstate || (bd < 0 && pl->state == runningstate && pl->ys > 0.14f)) leave();
}

void bonus4fly::move() {
    x(x() + xs);
    if (x() > g.camxmax + 10) die();
}

engine::Routine bonus4fly::drawlaser() {
    co_await engine::nextFrame();
    while (state != 2) {
        if (g.paused == 0) {
            engine::GameObject* box = redbox.get();
            engine::GameObject* beam = laser.get();
            engine::SlicedSprite* frame = redboxsprite.get();
            if (!isshown(redbox) || !box || !beam || !frame) {
                show(laser, false);
            } else {
                const float aimx = zub::wx(box);
                // The frame's position is its bottom centre, so half its height is added to aim at
                // the middle: a height of 160 adds 0.8.
                const float aimy = zub::wy(box) + frame->dimensions.y * 0.005f;
                // The z of 1 keeps the length above zero, so normalize has something to divide by
                // even when robot and aim point coincide.
                const engine::Vec3 to = glm::normalize(engine::Vec3(aimx - wx(), aimy - wy(), 1));
                dir = {to.x, to.y};
                hitinfo = zub::Raycast(redboxcoll.get(), {wx(), wy()}, dir,
                                       engine::PhysicsWorld::kInfinity);
                if (!hitinfo) {
                    // Nothing met: no beam rather than one of a stale length.
                    beam->setActive(false);
                } else {
                    beam->setActive(true);
                    zub::setro(beam, zub::findang(wx(), wy(), hitinfo.point.x, hitinfo.point.y));
                    // The beam is stretched to just past the hit point: a distance of 3 gives a
                    // scale of 30.1.
                    if (engine::Sprite* s = lasersprite.get())
                        s->scale = {(hitinfo.distance + 0.01f) * 10, 1, 1};
                }
                alpa = static_cast<float>(zub::random(5)) * 0.2f;
                if (engine::Sprite* s = lasersprite.get()) s->setAlpha(alpa);
                frame->setAlpha(alpa);
            }
        }
        co_await engine::nextFrame();
    }
}
