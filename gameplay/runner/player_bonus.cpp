// The bonuses a head can hold: what landing on each holder starts, the flight hanging from the
// flight companion (with its swoops and its end) and the end of the ride. Every head landing
// scores here, bonus or not.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "framework/zub.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/pendulum.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/player_internal.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();

// Frames after the roar the ride waits for its companion to show itself; without one (a missing
// template, a holder gone mid-roar) the runner comes back rather than staying hidden.
constexpr int kRideWait = 60;

// The ride companion in play, through its handle: only the companion's own source knows its type.
engine::GameObject* ridecompanion() {
    engine::Object* o = engine::resolveHandle(g.grom.handle());
    auto* c = dynamic_cast<engine::Component*>(o);
    return c && c->gameObject().isAlive() ? &c->gameObject() : nullptr;
}

}  // namespace

void player::cekspecials(engine::GameObject* it) {
    skipbounce = false;
    enemy* person = runner::ownerof(it);
    const std::string kind = person ? person->nama : std::string();
    const std::string name = g.playername.value_or("");
    if (kind == "bonus1") {
        warmworld(kBgVoid);
        state = portalstate;
        g.nextperson = kInfinity;
        zub::make("voidportal", 0, 0, nullptr, "all", 0);
        zub::playsound("zopenportal");
    } else if (kind == "bonus2") {
        warmworld(kBgSpace);
        state = abductionstate;
        nojump = 9999;
        d = 15;
        ys = jumpspeed;
        g.nextperson = kInfinity;
        zub::playsound("zinvader");
        skipbounce = true;
    } else if (kind == "bonus3") {
        state = flyingstate;
        zub::playsound("zbonus");
        g.nextline = std::min(g.nextline, 3);
        hang2tuvo();
    } else if (kind == "bonus4") {
        state = bonusbouncestate;
        zub::playsound("zbonus");
        zub::make("bonus4fly", zub::wx(it), zub::wy(it), nullptr, "all", 0);
        g.nextline = std::min(g.nextline, 5);
    } else if (kind == "bonus5") {
        state = ridestate;
        riding = false;
        if (engine::GameObject* t = trail.get()) {
            t->transform().setParent(nullptr, true);
            zub::setwpos(t, zub::wx(it) - 0.5f, zub::wy(it) + 2.2f);
        }
        x(x() - 3);
        // Hidden while the companion bears the runner.
        y(g.yland - 100);
        ys = 0;
        d = g.gromroarframes;
        // A companion of an earlier ride must not stand in for this one.
        g.grom = nullptr;
        zub::playsound("zgrom");
        skipbounce = true;
        g.nextline = std::min(g.nextline, 3);
    } else if (kind == "bonus6") {
        warmworld(kBgButterflies);
        state = butterflystate;
        ys = 0.17f;
        d = 100;
        zub::make("fxbutterflies", 0, 0, nullptr, "all", 0);
        zub::playsound("zbutterflies");
        zub::playsound("zbonus");
        skipbounce = true;
    } else if (kind == "bonus7") {
        warmworld(kBgDrawing);
        state = pencilstate;
        ys = 0.2f;
        g.nextperson = kInfinity;
        zub::make("fxheart", 0, 0, nullptr, "all", 0);
        zub::playsound("zbonus");
        zub::playsound("zfedly");
        skipbounce = true;
    } else if (kind == "bonus8") {
        warmworld(kBgPaper);
        state = busstate;
        y(g.yland + 0.2f);
        ys = 0.3f;
        d = 35;
        act(name + "run");
        act(name + "jump");
        zub::playsound("zbell");
        skipbounce = true;
    } else if (kind == "bonus9") {
        state = bonusbouncestate;
        zub::playsound("zbonus");
        boostenergy();
    }
    g.score += g.pts;
    if (person && g.newbonus && *g.newbonus == kind) g.newbonus.reset();
}

// --- The flight ---------------------------------------------------------------------------------

void player::hang2tuvo() {
    y(g.ylandnormal + 2);
    ys = jumpspeed;
    act(g.playername.value_or("") + "tuvo");
    runner::show(trail, false);
    grav = gravnormal;
    gdiv = 0.1f;
    nojump = 3 * jumpdelay;
    g.jumpcount += 1;
    g.flyd = g.tuvotime;
    zub::playsound("zbonus3");
    r(-15);
    runner::setcolliders(coll.get(), false);
    runner::setcolliders(flycoll.get(), true);
    if (pendulum* p = pend.get()) {
        p->startTime = 0;
        p->swing = true;
    }
}

void player::flying() {
    x(x() + g.timeska * xs);
    y(y() + g.timeska * ys);
    if (ys > 0) {
        ys += g.timeska * grav;
        if (y() > 6) {
            canswoop = true;
            ys *= 0.95f;
            cekstopflying();
        }
    } else if (canswoop) {
        // Hanging at the top.
        ys = 0;
        cekstopflying();
    } else {
        // After a swoop: the dive slows near the street, then the runner climbs again.
        ys *= 0.9f;
        if (y() < g.ylandnormal + 2) ys *= 0.7f;
        if (y() < g.ylandnormal + 1) ys *= 0.5f;
        if (ys > -0.001f) ys = jumpspeed;
    }
    g.landingspot = x() + 5;
    g.flyd -= 1;
}

void player::cekstopflying() {
    if (g.flyd >= 0) return;
    bool due = g.flyd < -100;
    // The flight ends over a person 13 to 14 ahead, where the runner comes down.
    for (const auto& r : g.en) {
        if (due) break;
        if (enemy* p = r.get()) {
            const float ahead = runner::px(p) - x();
            due = ahead > 13 && ahead < 14;
        }
    }
    if (!due) return;
    act(g.playername.value_or("") + "jump");
    y(y() - 1.7f);
    ys = 0.2f * jumpspeed;
    runner::setcolliders(coll.get(), true);
    runner::setcolliders(flycoll.get(), false);
    zub::make("tuvoflyaway", x() + 0.5f, y() + 0.3f, nullptr, "all", 0);
    zub::playsound("zbonus3b");
    runner::show(trail, true);
    if (pendulum* p = pend.get()) p->swing = false;
    nojump = jumpdelay;
    g.afterflying = 150;
    r(0);
    state = runningstate;
}

// --- The ride -----------------------------------------------------------------------------------

void player::ride() {
    if (engine::GameObject* companion = ridecompanion()) {
        riding = true;
        x(zub::wx(companion));
        return;
    }
    // Not out yet: wait a little, then come back without it.
    if (!riding && d > -kRideWait) return;
    riding = false;
    g.grom = nullptr;
    const std::string name = g.playername.value_or("");
    setscale(1, 1);
    act(name + "run");
    act(name + "jump");
    zub::playsound("zbounce");
    x(x() + 0.5f);
    y(g.yland + 2.2f);
    xs = runspeed;
    ys = jumpspeed;
    grav = gravnormal;
    gdiv = 0.1f;
    if (engine::GameObject* t = trail.get()) {
        t->transform().setParent(tr, false);
        zub::setpos(t, 0, trailypos);
    }
    nojump = jumpdelay;
    clearandmakecrowd();
    state = runningstate;
}
