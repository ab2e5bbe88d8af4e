// The world changes: leaving earth, the background switch, the five transitions into the special
// worlds (pencil, UFO, portal, school bus, butterflies), the arrival in space and the fall back
// to earth.
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "engine/render/trail_renderer.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "engine/tween/tween_api.hpp"
#include "framework/zub.hpp"
#include "framework/zub_music.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_sound.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/runner/player_internal.hpp"
#include "gameplay/worlds/voidportal.hpp"
#include "gameplay/worlds/worlds.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();

// The kinds a return to earth may put first under the falling runner.
const std::array<const char*, 12> kFirstKinds = {"en3",  "en5",  "en21", "en24", "en25", "en26",
                                                 "en30", "en32", "en39", "en40", "en48", "en50"};

engine::GameObject* rootof(player& p, int idx) {
    switch (idx) {
        case kBgStreet:
            return p.background1.get();
        case kBgPark:
            return p.background2.get();
        case kBgDesert:
            return p.background3.get();
        case kBgFair:
            return p.background4.get();
        case kBgWhiteWall:
            return p.background5.get();
        case kBgVoid:
            return p.backgroundvoid.get();
        case kBgSpace:
            return p.backgroundspace.get();
        case kBgPaper:
            return p.backgroundpaper.get();
        case kBgDrawing:
            return p.backgrounddrawing.get();
        case kBgButterflies:
            return p.backgroundbutterflies.get();
        default:
            return nullptr;
    }
}

engine::TrailRenderer* trailof(engine::GameObject* t) {
    return t ? t->getComponent<engine::TrailRenderer>() : nullptr;
}

void whiteflash(float speed) {
    zub::fadescreen(speed, "#FFFFFF");
}

}  // namespace

// --- Leaving earth and the switch -------------------------------------------------------------

void player::prepare2switch() {
    commonclass::clearenemies();
    bgswitchx = x();
    g.nextperson = x() + 4;
    g.voidenemycount = g.spaceenemycount = 0;
    if (engine::GameObject* ground = groundcollider.get()) zub::y(ground, g.ylandspace);
}

void player::warmworld(int idx) {
    if (engine::GameObject* root = rootof(*this, idx)) engine::prefetchPictures(*root);
    // Its actors too: the transitions lay the UFO, pencils and butterflies as they begin.
    for (const std::string& actor : worlds::actorsof(idx))
        if (worlds::hastemplate(actor)) zub::warmprefab(actor);
}

void player::switchbackground(int idx) {
    g.bgnow = idx;
    engine::GameObject* shown = rootof(*this, idx);
    for (int other : {kBgStreet, kBgPark, kBgDesert, kBgFair, kBgWhiteWall, kBgVoid, kBgSpace,
                      kBgPaper, kBgDrawing, kBgButterflies})
        if (engine::GameObject* root = rootof(*this, other); root && root != shown)
            runner::show(root, false);
    runner::show(shown, true);
    background = shown;
    const bool earth = idx <= kBgEarthMax;
    g.yland = earth ? g.ylandnormal : g.ylandspace;
    if (engine::GameObject* ground = groundcollider.get()) zub::y(ground, g.yland);
    const worlds::Track music = worlds::trackof(idx);
    zub::playbackgroundmusic(music.name, 1, music.fadein, music.fadeinspeed, music.fadeout,
                             music.fadeoutspeed);
    if (engine::Transform* bar = energybar.get()) runner::show(&bar->gameObject(), earth);
    if (engine::TrailRenderer* t = trailof(trail.get()))
        t->startColor = idx == kBgDrawing ? engine::Color{0, 1, 1, 1} : engine::Color::white();
    if (g.jumpcount > 0) setzoom(takezoom(), zoomvalue);
    nojump = 3 * jumpdelay;
    g.thingcount = 0;
}

// --- Pencil: into the drawing world -----------------------------------------------------------

void player::penciltransition() {
    move();
    if (ys >= -0.025f || state != pencilstate) return;
    prepare2switch();
    switchbackground(kBgDrawing);
    if (engine::GameObject* heart = zub::find("fxheart(Clone)")) zub::kill(heart, 0);
    whiteflash(0.01f);
    const std::string name = g.playername.value_or("");
    act(name + "run");
    act(name + "jump");
    ys = 0;
    state = runningstate;
    xs = runspeed;
    g.nextline = 20;
    g.linetotal = 0;
    g.pencily = g.yland - 1.5f;
    for (int i = 0; i < 20; ++i)
        worlds::makeifthere(worlds::kPencil, x() + 4 + 0.64f * i, g.yland - 1.5f);
    g.nextperson = x() + 15 + 6.4f;
}

// --- UFO: into space ----------------------------------------------------------------------------

void player::UFOabduction() {
    if (!abducted) {
        move();
        if (state != abductionstate) return;  // met the ground on the way up
        d -= 1;
        if (d != 0) return;
        zub::playsound("zUFOray1");
        zub::playsound("zUFOfly", 1, 1);
        spaceray = worlds::makeifthere(worlds::kUFO, x(), 11);
        engine::tween::localMoveAxisTo(*tr, engine::Axis::Y, 11, 1.5f)
            .setRelative(true)
            .setEase(engine::Ease::InQuart);
        abducted = true;
        abductframes = 0;
        return;
    }
    abductframes += 1;
    if (y() > 6) runner::show(trail, false);
    // The lift normally carries the runner up in 90 frames; a lift that was cut short still
    // ends the pick-up.
    if (y() <= 10.5f && abductframes < worlds::kAbductionFrames) return;
    engine::tween::killTweensOf(*tr);
    prepare2switch();
    switchbackground(kBgSpace);
    if (engine::GameObject* ufo = spaceray.get()) zub::kill(ufo, 0);
    spaceray = nullptr;
    whiteflash(0.01f);
    abducted = false;
    g.udainvaders = false;
    state = runningstate;
    ys = 0;
    run(appearinspace());
}

engine::Routine player::appearinspace() {
    nojump = 9999;
    co_await engine::waitSeconds(1);
    if (g.bgnow != kBgSpace || state != runningstate) co_return;
    x(x() + 5);
    worlds::makeifthere(worlds::kUFO, x(), 11);
    zub::playsound("zUFOray2");
    act(g.playername.value_or("") + "jump");
    g.stopfollow = true;
    arriving = true;
    runner::show(trail, true);
    co_await engine::nextFrame();
    xs = 0;
    ys = -0.7f;
    arrivald = 10;
    // Falls until the first invader under it; a fall past them all ends in the ground's return
    // to earth, which needs the camera back.
    for (int frames = 0; ys < 0 && frames < worlds::kArrivalFrames; ++frames) {
        if (g.bgnow != kBgSpace || state != runningstate) break;
        if (g.paused == 0) {
            arrivald -= 1;
            if (arrivald == 0) nojump = 0;
        }
        co_await engine::nextFrame();
    }
    g.stopfollow = false;
    arriving = false;
    // Still in space (a landing, or the bound): run on. A return to earth keeps its own taps shut.
    if (g.bgnow == kBgSpace && (state == runningstate || state == headrunstate)) {
        if (nojump > 9000) nojump = 0;
        xs = runspeed;
    }
}

// --- Portal: into the void ----------------------------------------------------------------------

void player::enterportal() {
    if (!enteringportal) {
        move();
        if (state != portalstate) return;
        if (ys < 0) enteringportal = true;
        if (!enteringportal) return;
    }
    voidportal* portal = g.portal.get();
    if (portal) {
        const float px = portal->wx(), py = portal->wy();
        x(x() + (px - x()) * 0.25f);
        y(y() + (py - 0.1f - y()) * 0.25f);
        if (x() <= px - 0.5f) return;
    }
    // Without a portal (none was made, or it went) the runner crosses over where it is.
    prepare2switch();
    switchbackground(kBgVoid);
    enteringportal = false;
    if (portal) zub::kill(&portal->gameObject(), 0);
    g.portal = nullptr;
    zub::playsound("zenterportal");
    whiteflash(0.01f);
    const std::string name = g.playername.value_or("");
    act(name + "run");
    act(name + "jump");
    state = runningstate;
    ys = 0;
}

// --- School bus: into the paper world -----------------------------------------------------------

void player::hitchbus() {
    // Before the switch, which puts the run's own zoom back.
    setzoom(takezoom(), camzoom() + (0.7f - camzoom()) / 40);
    d -= 1;
    if (d >= 1) {
        grav = 5 * gravnormal;
        move();
        movebg();
    } else if (d == 0) {
        y(g.yland - 100);
        ys = 0;
        xs = 1;
    } else {
        x(x() + xs);
        xs = std::max(0.05f, xs - 0.04f);
        if (d == -80) {
            prepare2switch();
            switchbackground(kBgPaper);
            whiteflash(0.01f);
            y(g.yland + 6);
            const std::string name = g.playername.value_or("");
            act(name + "run");
            act(name + "jump");
            state = runningstate;
            bounce(nullptr, true);
        }
    }
}

// --- Butterflies: into the butterfly world ------------------------------------------------------

void player::butterflytransition() {
    move();
    if (state != butterflystate) return;
    if (ys < 0) ys = 0;
    d -= 1;
    if (d >= 0) return;
    prepare2switch();
    switchbackground(kBgButterflies);
    whiteflash(0.05f);
    g.nobutterflysfx = 0;
    const std::string name = g.playername.value_or("");
    act(name + "run");
    act(name + "jump");
    ys = 0;
    state = runningstate;
    xs = runspeed;
    for (int i = 0; i < 20; ++i)
        worlds::makeifthere(worlds::kButterfly, x() + 5 + 0.6f * i, g.yland - 2);
    g.nextperson = x() + 21;
}

// --- Back to earth ------------------------------------------------------------------------------

engine::Routine player::back2earth() {
    // The ground can be met twice in a frame (a cast and a contact): one return.
    if (returning) co_return;
    returning = true;

    const bool straight = g.bgnow == kBgDrawing && xs == 0;
    g.uphigh = true;
    pressing = false;
    g.mouseclick = false;
    nojump = 9999;
    g.stopfollow = false;
    whiteflash(-0.05f);
    warmworld(g.bgstart);
    // A world can outlast the pictures of the street's landings.
    commonclass::warmlanding();
    co_await engine::waitSeconds(0.8);

    commonclass::clearenemies();
    g.nextperson = kInfinity;
    runner::show(trail, false);
    g.nextbonus = std::max(g.nextbonus, g.xnow + 15);
    g.nextbigcoin = std::max(g.nextbigcoin, g.enemycount + 10);
    g.nextmovingenemy = std::max(g.nextmovingenemy, g.enemycount + 10 + zub::random(10));
    if (g.nexthelicopter > 0) g.nexthelicopter = std::max(g.nexthelicopter, g.xnow + 7);
    if (g.nexttrap > 0) g.nexttrap = std::max(g.nexttrap, g.xnow + 5);
    g.nextduck = std::max(g.nextduck, static_cast<float>(g.enemycount + 8));
    if (engine::GameObject* ground = groundcollider.get()) zub::y(ground, g.ylandnormal);
    whiteflash(0.05f);
    switchbackground(g.bgstart);
    nojump = 9999;
    co_await engine::nextFrame();

    // The earth scenery catches up with the distance covered away from it; the sky stays.
    const float covered = x() - bgswitchx;
    if (engine::GameObject* root = background.get())
        for (engine::Transform* child : root->transform().children())
            if (child->gameObject().name().find("sky") == std::string::npos)
                zub::x(child, zub::x(child) + covered);
    y(20);
    if (engine::TrailRenderer* t = trailof(trail.get())) t->clear();
    runner::setcolliders(coll.get(), true);
    runner::setcolliders(flycoll.get(), false);
    const float p = straight ? x() : x() + 10;
    commonclass::removepeopleafter(p - 1);
    g.nextperson = p;
    const int r = zub::random(5);
    g.linetotal = 5 + r;
    g.nextline = r + zub::random(8) + 25;
    // random(n) includes n: an even draw over the list takes its last index.
    const std::string first =
        kFirstKinds[static_cast<size_t>(zub::random(static_cast<int>(kFirstKinds.size()) - 1))];
    for (size_t i = 0; i < g.enemytype.size(); ++i)
        if (zub::getrandom(g.enemytype, "enemytype") == first) break;
    zub::make(first, p, g.ylandnormal, nullptr, "all", 0);
    auto another = [] {
        return g.enemytype.empty() ? std::string(kFirstKinds[0])
                                   : zub::getrandom(g.enemytype, "enemytype");
    };
    if (straight) {
        zub::make(another(), p + 3, g.ylandnormal, nullptr, "all", 0);
        zub::make(another(), p + 6, g.ylandnormal, nullptr, "all", 0);
    } else {
        zub::make(another(), p - 4, g.ylandnormal, nullptr, "all", 0);
    }
    if (engine::TrailRenderer* t = trailof(trail.get())) t->startWidth = trailwid;
    if (engine::GameObject* t = trail.get()) zub::y(t, trailypos);
    co_await engine::nextFrame();

    co_await engine::waitFrames(20);
    ys = -0.8f;
    gdiv = 0.1f;
    state = runningstate;
    grav = gravnormal;
    xs = straight ? 0 : 0.56f;
    co_await engine::waitFrames(5);
    runner::show(trail, true);
    setzoom(takezoom(), zoomvalue);
    returning = false;
}
