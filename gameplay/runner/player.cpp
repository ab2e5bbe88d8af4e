// The runner: start values, the walk-in, the frame order, the state table, free flight, the
// distance counter with the multiplier ladder, and the scenery parallax.
#include "gameplay/runner/player.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/followplayer.hpp"
#include "gameplay/runner/pendulum.hpp"
#include "gameplay/runner/player_internal.hpp"
#include "gameplay/street/enemy.hpp"
#include "services/adreward.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

// The parallax layers, such as clouds1, are not registered here; findscenerefs fills them by name.
ENGINE_DEFINE_TYPE(player, "player") {
    t.field("state", &player::state);
    t.field("nojump", &player::nojump);
    t.field("jumpdelay", &player::jumpdelay);
    t.field("xs", &player::xs);
    t.field("ys", &player::ys);
    t.field("runspeed", &player::runspeed);
    t.field("jumpspeed", &player::jumpspeed);
    t.field("gravnormal", &player::gravnormal);
    t.field("rayradius", &player::rayradius);
    t.field("trailwid", &player::trailwid);
    t.field("trailypos", &player::trailypos);
    t.field("zoomvalue", &player::zoomvalue);
    t.field("oldx", &player::oldx);
    t.field("oldy", &player::oldy);
    t.field("pend", &player::pend);
    t.field("energybar", &player::energybar);
    t.field("continuetext", &player::continuetext);
    t.field("continueterm", &player::continueterm);
    t.field("popgoal", &player::popgoal);
    t.field("buttoncontinue", &player::buttoncontinue);
    t.field("popend", &player::popend);
    t.field("spaceray", &player::spaceray);
    t.field("coll", &player::coll);
    t.field("flycoll", &player::flycoll);
    t.field("groundcollider", &player::groundcollider);
    t.field("trail", &player::trail);
    t.field("background", &player::background);
    t.field("background1", &player::background1);
    t.field("background2", &player::background2);
    t.field("background3", &player::background3);
    t.field("background4", &player::background4);
    t.field("background5", &player::background5);
    t.field("backgroundvoid", &player::backgroundvoid);
    t.field("backgroundspace", &player::backgroundspace);
    t.field("backgroundpaper", &player::backgroundpaper);
    t.field("backgrounddrawing", &player::backgrounddrawing);
    t.field("backgroundbutterflies", &player::backgroundbutterflies);
    t.field("NoAds", &player::NoAds);
    t.field("NoInternet", &player::NoInternet);
    t.method("respawn", &player::respawn);
    t.method("gameover", &player::gameover);
    t.method("hitground", &player::hitground);
}

namespace {

// A function-local static is built on first use, so a listener may connect before any runner
// exists. The signal belongs to no single runner, so listeners need not connect again for the next
// one.
engine::Signal<engine::Transform*>& energyboosted() {
    static engine::Signal<engine::Transform*> signal;
    return signal;
}

engine::Signal<>& crashed() {
    static engine::Signal<> signal;
    return signal;
}

}  // namespace

player::player() {
    adoutcome_ = adreward::onConcluded([this](bool respawning) {
        if (g.p.get() != this || !gameObject().activeInHierarchy()) return;
        if (respawning)
            respawn();
        else
            gameover();
    });
}

engine::Connection player::onEnergyBoost(std::function<void(engine::Transform* bar)> fn) {
    return energyboosted().connect(std::move(fn));
}

engine::Connection player::onCrashed(std::function<void()> fn) {
    return crashed().connect(std::move(fn));
}

// Without an energy bar nothing is emitted, so listeners always get a non-null transform.
void player::boostenergy() {
    if (engine::Transform* bar = energybar.get()) energyboosted().emit(bar);
}

void player::crashbank() {
    crashed().emit();
}

// --- Helpers shared by the runner's sources ---------------------------------------------------

namespace runner {

// An active object wins; only when there is none does the wider search run, which also yields
// inactive ones. The batch version below must keep the same preference, or a ref could resolve
// differently depending on which one is used.
engine::GameObject* findnamed(std::string_view name) {
    if (engine::GameObject* o = zub::find(name)) return o;
    for (engine::GameObject* o : zub::findallgameobjectswithname(name))
        if (o->isAlive()) return o;
    return nullptr;
}

// Walks the object list once for all names instead of once per name. Result i belongs to names[i]
// and is null when nothing matched; without an engine every entry is null.
std::vector<engine::GameObject*> findnamed(std::span<const std::string_view> names) {
    std::vector<engine::GameObject*> active(names.size()), any(names.size());
    engine::Engine* e = engine::Engine::current();
    if (!e) return active;
    std::unordered_map<std::string_view, size_t> wanted;
    for (size_t i = 0; i < names.size(); ++i)
        wanted.emplace(names[i], i);
    // As findnamed: the first active one in creation order (as zub::find), else the first of a
    // loaded scene (as zub::findallgameobjectswithname).
    for (engine::GameObject* o : e->allObjects()) {
        auto it = wanted.find(o->name());
        if (it == wanted.end() || o->scene() == 0) continue;
        const size_t i = it->second;
        // Only an empty slot is filled, so the earliest match in creation order stays and later
        // objects of the same name are ignored.
        if (!active[i] && o->activeInHierarchy()) active[i] = o;
        if (!any[i] && !e->sceneName(o->scene()).empty()) any[i] = o;
    }
    // The map keeps the first index of a repeated name. For the names a, b, a the third entry
    // reads slot 0, which this loop has already settled, so both a entries get the same object.
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t first = wanted.at(names[i]);  // a name asked for twice has one answer
        active[i] = active[first] ? active[first] : any[first];
    }
    return active;
}

// Compares the object's own flag, not whether it is visible through its parents, so a child of a
// hidden parent can still be switched ahead of time. An unchanged flag causes no call, and null is
// ignored.
void show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void setcolliders(engine::GameObject* o, bool on) {
    if (!o) return;
    for (engine::Collider2D* c : o->getComponents<engine::Collider2D>())
        c->setEnabled(on);
}

// Expects the head collider to be a direct child of the person, and looks exactly one level up. It
// is the reverse of headof and gives null for a collider with no parent or a parent that is not an
// enemy.
enemy* ownerof(engine::GameObject* headcollider) {
    if (!headcollider) return nullptr;
    engine::Transform* parent = headcollider->transform().parent();
    return parent ? parent->gameObject().getComponent<enemy>() : nullptr;
}

// Relies on the child being named "headcollider"; renaming it in a template makes this return
// null.
engine::GameObject* headof(enemy* person) {
    if (!person) return nullptr;
    engine::Transform* h = person->transform().find("headcollider");
    return h && h->gameObject().isAlive() ? &h->gameObject() : nullptr;
}

// Null gives 0, which is also a valid position, so a caller that must tell the two apart has to
// test the pointer first.
float px(enemy* person) {
    return person ? zub::wx(&person->gameObject()) : 0.f;
}
float py(enemy* person) {
    return person ? zub::wy(&person->gameObject()) : 0.f;
}

bool onearth() {
    return g.bgnow <= kBgEarthMax;
}

// The search starts at the object itself and climbs to the root; the nearest one whose name
// contains the part anywhere wins.
engine::GameObject* namedup(engine::GameObject* o, std::string_view part) {
    for (engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().name().find(part) != std::string::npos) return &t->gameObject();
    return nullptr;
}

}  // namespace runner

// --- Hooks ------------------------------------------------------------------------------------

void player::started() {
    // Must come first: the collider, button, background and trail steps below all use refs that
    // this fills.
    findscenerefs();
    g.p = this;
    sortinglayer = "m3";
    sortingorder = 100;
    grav = 0;
    xs = 0.12f;
    runspeed = 0.12f;
    jumpspeed = 0.155f;
    ys = 0;
    y(g.ylandnormal);
    nd = 0;
    g.headcount = 0;
    nojump = 0;
    jumpdelay = 12;
    // The state table does nothing in this state, so the begin routine alone moves the runner
    // until it sets runningstate.
    state = introstate;
    rayradius = 0.4f;
    gravnormal = -0.003f;
    bgswitchx = 0;
    trailwid = 0.3f;
    trailypos = 0.3f;
    zoomvalue = 0.4f;
    ontop = nullptr;
    skipbounce = canswoop = riding = onbus = enteringportal = abducted = udacontinue = false;
    pressing = onlastinline = perfectstart = perfectend = trampolining = false;
    // The flight collider only counts while hanging in a flight.
    runner::setcolliders(flycoll.get(), false);
    runner::show(buttoncontinue, false);
    // These roots are all hidden first, so the world picked by switchbackground does not show
    // together with one left active in the scene.
    for (auto* root : {&background1, &background2, &background3, &background4, &background5,
                       &backgroundvoid, &backgroundspace, &backgroundpaper})
        runner::show(*root, false);
    switchbackground(g.bgnow);
    if (engine::GameObject* t = trail.get())
        if (auto* tr = t->getComponent<engine::TrailRenderer>()) tr->startWidth = trailwid;
    run(begin());
}

void player::loop() {
    zub::cekinput();
    cekstate();
    // Counted down after the state table, so a value set by a state handler already loses one in
    // the same frame.
    nojump = std::max(0, nojump - 1);
    // On earth a landing can come at any moment, after a flight or a ride that showed none for
    // longer than an unused picture stays, too: its pictures stay asked for.
    if (g.bgnow <= kBgEarthMax) {
        const engine::Engine* e = engine::Engine::current();
        if (e && e->time().frameCount() % 60 == 0) commonclass::warmlanding();
    }
    // The ground lies under the runner wherever it runs, so every cast meets it.
    if (engine::GameObject* ground = groundcollider.get()) zub::x(ground, zub::wx(go));
}

// The trampoline routine ends with the runner's object and could then no longer lift the pause,
// which would leave the game stopped. The flag limits this to a pause that this runner took.
void player::removed() {
    if (holdingpause) {
        holdingpause = false;
        g.paused = 0;
    }
}

// Fills only the refs that are still empty, so whatever the scene has set wins. The runner's own
// children are looked up at once, while scene objects are queued and resolved together.
void player::findscenerefs() {
    auto own = [this](engine::Ref<engine::GameObject>& ref, const char* name) {
        if (!ref) ref = getchild(name);
    };
    own(coll, "coll");
    own(flycoll, "flycoll");
    own(trail, "trail");
    // The scene's objects, the missing ones looked up in one pass: this runs on the run's first
    // frame, beside everything else that starts then.
    std::vector<engine::Ref<engine::GameObject>*> refs;
    std::vector<std::string_view> names;
    // refs and names grow in step, so index i means the same object in both. The queued pointers
    // refer to members and to the local bar, and all of them must stay alive until the results are
    // written back.
    auto scene = [&](engine::Ref<engine::GameObject>& ref, const char* name) {
        if (ref) return;
        refs.push_back(&ref);
        names.push_back(name);
    };
    scene(groundcollider, "groundcollider");
    scene(popgoal, "popgoal");
    scene(buttoncontinue, "buttoncontinue");
    scene(popend, "popend");
    scene(continuetext, "continuetext");
    // energybar refers to a Transform while the lookup yields game objects, so the result lands in
    // this local and is converted at the end.
    engine::Ref<engine::GameObject> bar;
    if (!energybar) scene(bar, "energybar");
    if (!pend) pend = go->getComponentInChildren<pendulum>(true);
    scene(background1, "background1");
    scene(background2, "background2");
    scene(background3, "background3");
    scene(background4, "background4");
    scene(background5, "background5");
    scene(backgroundvoid, "backgroundvoid");
    scene(backgroundspace, "backgroundspace");
    scene(backgroundpaper, "backgroundpaper");
    scene(backgrounddrawing, "backgrounddrawing");
    scene(backgroundbutterflies, "backgroundbutterflies");
    scene(clouds1, "clouds1");
    scene(clouds2, "clouds2");
    scene(houses, "houses");
    scene(fences, "fences");
    scene(trees1, "trees1");
    scene(trees2, "trees2");
    scene(parkgrass1, "parkgrass1");
    scene(parkgrass2, "parkgrass2");
    scene(parktrees1, "parktrees1");
    scene(parktrees2, "parktrees2");
    scene(parkclouds1, "parkclouds1");
    scene(parkclouds2, "parkclouds2");
    scene(desertroad, "desertroad");
    scene(desertland1, "desertland1");
    scene(desertland2, "desertland2");
    scene(deserthills, "deserthills");
    scene(desertclouds1, "desertclouds1");
    scene(desertclouds2, "desertclouds2");
    scene(fair1, "fair1");
    scene(fairtree1, "fairtree1");
    scene(fairtree2, "fairtree2");
    scene(fairclouds1, "fairclouds1");
    scene(fairclouds2, "fairclouds2");
    scene(void1, "void1");
    scene(space, "space");
    scene(drawings, "drawings");
    const std::vector<engine::GameObject*> found = runner::findnamed(names);
    // An object that was not found writes null, which leaves its ref empty; users of these refs
    // have to test them.
    for (size_t i = 0; i < refs.size(); ++i)
        *refs[i] = found[i];
    // Has to follow the write-back, because continuetext may only have been filled there.
    if (!continueterm) continueterm = continuetext;
    if (engine::GameObject* b = bar.get()) energybar = &b->transform();
}

// Passing go ties the routine to the runner's object. Without a scheduler the routine never starts
// and the caller gets an empty handle, so anything it was meant to finish does not happen.
engine::RoutineHandle player::run(engine::Routine routine) {
    engine::RoutineScheduler* s = engine::findSystem<engine::RoutineScheduler>();
    if (!s) {
        engine::logError("player: no routine scheduler; a runner routine was dropped");
        return {};
    }
    return s->run(std::move(routine), engine::Segment::Update, go);
}

// The count is overwritten, not added: a shake of 5 started while 20 frames remain ends after 5.
// Without a camera, or without a followplayer on it, nothing happens.
void player::shakecamera(int frames) {
    engine::ToolkitCamera* cam = g.camera.get();
    if (!cam) return;
    if (auto* follow = cam->gameObject().getComponent<followplayer>()) follow->shake = frames;
}

float player::camzoom() const {
    engine::ToolkitCamera* cam = g.camera.get();
    return cam ? cam->zoom : 1.f;
}

// The result tells about ownership only. With a valid token it is true even when there is no
// camera, so a zoom routine still runs its full length.
bool player::setzoom(int token, float zoom) {
    if (token != zoomtoken) return false;
    if (engine::ToolkitCamera* cam = g.camera.get()) cam->zoom = zoom;
    return true;
}

// --- The walk-in ------------------------------------------------------------------------------

engine::Routine player::begin() {
    // One act per frame, so each is built once before the run needs it.
    const std::string name = g.playername.value_or("");
    for (const char* suffix : {"crash", "crash2", "roof", "land", "jump", "tuvo", "run"}) {
        act(name + suffix);
        co_await engine::nextFrame();
    }
    // The first landing pays out coins and bounces: their pictures come in during the walk.
    commonclass::warmlanding();
    co_await engine::waitSeconds(0.3);
    int steps = 0;
    bool step1 = true;
    // The pause is part of the condition, so a runner that has already reached 8.3 still waits
    // here and the run cannot start during a pause.
    while (x() < 8.3f || g.paused != 0) {
        // The walk stands still while the framework is paused, like every display object.
        if (g.paused == 0) {
            x(x() + g.timeska * runspeed);
            // steps counts only unpaused frames. A sound plays on the first one and then on every
            // tenth, which at a speed of 0.12 and normal time scale is one per 1.2 units,
            // alternating between the two sounds.
            if (steps % 10 == 0) {
                zub::playsound(step1 ? "zstep1" : "zstep2");
                step1 = !step1;
            }
            ++steps;
            // The scenery follows xs while the walk uses runspeed. Both are set to 0.12 in
            // started; if they differ, the layers no longer match the walk.
            movebg();
        }
        co_await engine::nextFrame();
    }
    if (engine::GameObject* t = trail.get()) {
        runner::show(t, true);
        if (auto* tr = t->getComponent<engine::TrailRenderer>()) tr->sortingLayerName = "m3";
    }
    // From the next frame the state table moves the runner, so the walk loop must be over by now
    // or both would move it.
    state = runningstate;
    // With jumpdelay at 12 this gives 17, which loop takes down by one per frame.
    nojump = jumpdelay + 5;
    bounce(nullptr, true);
    run(zoomout());
}

engine::Routine player::zoomout() {
    // Taking a token stops any zoom still in progress, whose next setzoom returns false.
    const int token = takezoom();
    for (int i = 0; i < 40; ++i) {
        // Each frame covers an eighth of what is left: from 1 to 0.4 the first step gives 0.925.
        // After 40 frames about 0.5 percent of the distance remains, and the write after the loop
        // closes it. A lost token ends the routine without touching the zoom again.
        if (!setzoom(token, camzoom() + (zoomvalue - camzoom()) * 0.125f)) co_return;
        co_await engine::nextFrame();
    }
    setzoom(token, zoomvalue);
}

// --- The state table --------------------------------------------------------------------------

void player::cekstate() {
    // Where a state moves the scenery, movebg comes last, so the layers use the xs that the
    // handler has just left.
    switch (state) {
        case runningstate:
            move();
            cektap();
            movebg();
            break;
        case headrunstate:
            crouchrunonpeople();
            movebg();
            break;
        case fallstate:
            fall2ground();
            cektap();
            movebg();
            break;
        case flyingstate:
            flying();
            cektap();
            movebg();
            break;
        case ridestate:
            // d is a start delay: with d at 3 the next three frames only count, and the ride
            // begins on the fourth, when d reaches -1. The scenery waits as well.
            d -= 1;
            if (d < 0) {
                ride();
                movebg();
            }
            break;
        case pencilstate:
            penciltransition();
            movebg();
            break;
        // The layers are not shifted from here during the abduction, nor in the bus state below.
        case abductionstate:
            UFOabduction();
            break;
        case portalstate:
            enterportal();
            movebg();
            break;
        case busstate:
            hitchbus();
            break;
        case butterflystate:
            butterflytransition();
            movebg();
            break;
        case crashstate:
            crash();
            movebg();
            break;
        // Only the scenery moves, at whatever xs still holds; the runner's position is not touched
        // here.
        case scrollstate:
            movebg();
            break;
        default:  // 0 (the walk-in routine moves the runner), 100, 1111 and unknown values
            break;
    }
    // Counts down in every state, including those without a handler, and stops at 0.
    g.afterflying = std::max(0, g.afterflying - 1);
}

// --- Free flight ------------------------------------------------------------------------------

void player::move() {
    // The position uses the speed left by the previous frame; gravity then changes the speed for
    // the next one. Swapping the two would alter the height and length of every jump.
    x(x() + g.timeska * xs);
    y(y() + g.timeska * ys);
    // Falling gravity is scaled by gdiv, which grows faster as the fall speeds up and is capped at
    // 2. With gdiv at 0.1 and grav at -0.003, the first falling frame adds only -0.0003, so the
    // runner hangs near the top before dropping. Between 0 and -0.01 gdiv does not grow at all.
    if (ys < 0) {
        ys += g.timeska * gdiv * grav;
        if (ys < -0.03f)
            gdiv = std::min(2.f, gdiv * 1.04f);
        else if (ys < -0.02f)
            gdiv = std::min(2.f, gdiv * 1.035f);
        else if (ys < -0.01f)
            gdiv = std::min(2.f, gdiv * 1.03f);
    } else {
        // Full gravity while rising and at zero speed. At normal time scale, a jump of 0.155
        // against -0.003 turns downward after 52 frames.
        ys += g.timeska * grav;
    }
    if (y() < g.yland) {
        if (g.uphigh) {
            // On a duck chain the runner drops onto the next head instead of the street.
            if (enemy* next = incomingperson(x())) x(runner::px(next));
            // Lifted back above the line and still falling, so the drop onto the head is played
            // out. If nobody is ahead, x stays and the drop repeats at the same place.
            y(g.yland + 0.8f);
            ys = -0.05f;
        } else if (state == busstate) {
            // While in the bus state the runner is set just above the line with no speed, so this
            // path does not reach hitground.
            y(g.yland + 0.1f);
            ys = 0;
        } else {
            hitground();
        }
    }
    // Distance grows only in the earth worlds, so time spent in the others does not bring the next
    // multiplier closer. The jump to a head's x above is not counted either.
    if (runner::onearth()) {
        g.xnow += g.timeska * xs;
        if (g.xnow > g.nextmultiplier) {
            // Each stretch is 50 longer than the one before. If the next mark were 100 and the
            // spacing 100, the marks would be 100, 200, 350 and 550. prevmultiplier keeps the
            // start of the current stretch. At most one step is taken per frame.
            g.prevmultiplier = g.nextmultiplier;
            g.nextmultiplier += g.multiplierspacing;
            g.multiplierspacing += 50;
            g.multiplier += 1;
            auto& kinds = g.movingenemytype;
            // Removes every copy of a kind and does nothing if it is absent; add does not check
            // for duplicates.
            auto drop = [&](const char* k) { std::erase(kinds, std::string(k)); };
            auto add = [&](const char* k) { kinds.emplace_back(k); };
            // Steps 2 to 4 edit the current list and build on each other: en11 comes in at 2 and
            // leaves at 3, en31 comes in at 3 and leaves at 4. Step 5 replaces the whole list, and
            // higher steps leave it as it is.
            switch (g.multiplier) {
                case 2:
                    drop("en35");
                    drop("en59");
                    add("en11");
                    break;
                case 3:
                    drop("en11");
                    add("en31");
                    break;
                case 4:
                    drop("en31");
                    add("en58");
                    break;
                case 5:
                    kinds = {"en11", "en31", "en35", "en58", "en59"};
                    break;
                default:
                    break;
            }
            // Shown on every step, also beyond 5 where the kinds no longer change.
            zub::make("popmultiplier", 0, 1.2f, nullptr, "all", 0);
            zub::make("fxrotatingrays2", 0, 1.2f, nullptr, "all", 0);
        }
    }
}

// --- Parallax ---------------------------------------------------------------------------------

void player::movebg() {
    // The factor is the share of the runner's speed that a layer keeps up with, so a higher one
    // looks further away. At xs 0.12, clouds1 moves 0.084 and falls behind by 0.036 per frame,
    // while the fences move 0.012 and fall behind by 0.108. A missing layer is skipped, and at xs
    // 0 everything stands still.
    auto layer = [this](engine::Ref<engine::GameObject>& o, float factor) {
        if (engine::GameObject* l = o.get()) zub::move(l, g.timeska * factor * xs, 0.f);
    };
    switch (g.bgnow) {
        case kBgStreet:
            layer(clouds1, 0.7f);
            layer(clouds2, 0.65f);
            layer(trees2, 0.55f);
            layer(trees1, 0.5f);
            layer(houses, 0.4f);
            layer(fences, 0.1f);
            break;
        case kBgPark:
            layer(parkclouds1, 0.7f);
            layer(parkclouds2, 0.65f);
            layer(parktrees2, 0.65f);
            layer(parktrees1, 0.6f);
            layer(parkgrass2, 0.5f);
            layer(parkgrass1, 0.25f);
            break;
        case kBgDesert:
            layer(desertclouds1, 0.7f);
            layer(desertclouds2, 0.65f);
            layer(deserthills, 0.65f);
            layer(desertland2, 0.5f);
            layer(desertland1, 0.25f);
            break;
        case kBgFair:
            layer(fairclouds1, 0.8f);
            layer(fairclouds2, 0.75f);
            layer(fair1, 0.6f);
            layer(fairtree2, 0.5f);
            layer(fairtree1, 0.4f);
            break;
        // A negative factor moves the layer against the run, so it passes slightly faster than
        // fixed objects: void1 at -0.015 falls behind at 1.015 times the runner's speed.
        case kBgVoid:
            layer(void1, -0.015f);
            break;
        case kBgSpace:
            layer(space, -0.02f);
            break;
        case kBgDrawing:
            layer(drawings, -0.1f);
            break;
        default:  // the white wall, paper and butterflies: nothing moves
            break;
    }
}
