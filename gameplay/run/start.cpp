#include "gameplay/run/start.hpp"

#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_random.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_screen.hpp"
#include "gameplay/run/bigcoin.hpp"
#include "gameplay/run/bigcoins.hpp"
#include "gameplay/run/coin.hpp"
#include "gameplay/run/coindrop.hpp"
#include "gameplay/street/enemy.hpp"
#include "gameplay/runner/player.hpp"
#include "state/rules/commonclass.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(start, "start") {}

void registerRunWorldTypes() {
    start::staticType();
    enemy::staticType();
    coin::staticType();
    bigcoin::staticType();
    bigcoins::staticType();
    coindrop::staticType();
}

namespace {

const float kInfinity = std::numeric_limits<float>::infinity();

// The kinds the gap filler may pull closer when nothing else is within reach.
bool farlander(const std::string& kind) {
    return kind == "en11" || kind == "en31" || kind == "en35" || kind == "en58" || kind == "en59";
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

void start::awaken() {
    resetrun();
}

void start::resetrun() {
    zub::cekscreenextents();
    zub::pausegame(false);

    g.afterflying = g.avoidcount = g.thingcount = g.wordcount = g.duckcount = g.headcount = 0;
    g.flyd = g.score = g.got = g.endgame = 0;
    g.xnow = g.landingspot = 0;
    g.enemycount = g.voidenemycount = g.jumpcount = g.housecount = 0;
    g.nexthelicopter = g.nexttrap = 0;
    g.bgslicestreetindex = g.bgslicefenceindex = g.bgslicevoidindex = 0;
    g.bgsliceparkpathindex = g.bgsliceparkgrass1index = g.bgsliceparkgrass2index = 0;
    g.bgsliceparktrees1index = g.bgsliceparktrees2index = g.bgslicedesertroadindex = 0;
    g.bgslicedesertland1index = g.bgslicedesertland2index = g.bgslicedeserthillsindex = 0;
    g.bgslicewhitewallindex = g.bgslicefair1index = g.bgslicefair2index = 0;
    g.bgslicespaceindex = 0;
    g.trampoline = g.adatrampoline ? 1 : 0;
    g.energy1 = g.energy1max = 100;
    g.multiplier = 1;
    g.energyless = 1;
    g.energyadd = 0.2f;
    g.bigcoinspacing = 60;
    g.nextbigcoin = 30;
    g.nextline = 50;
    g.nextmovingenemy = 120;
    g.nextperson = 12.3f;
    g.nextbonus = 50;
    g.nextcoach = 12;
    g.nextvolmy = 37;
    g.coachspacing = g.volmyspacing = 50;
    g.firstlinecount = g.linetotal = 15 + zub::random(8);
    g.nextduck = 40;
    g.nextcart = 16;
    g.helicopterspacingmin = 30;
    g.bonusspacing = 120;
    g.nextplane = kInfinity;
    g.cartskipcount = 0;
    g.cartspacing = 80;
    g.trapspacing = 50;
    g.trapspacingmin = 20;
    g.helicopterspacing = 70;
    g.movingenemyspacing = 30;
    g.prevmultiplier = 0;
    g.nextmultiplier = 200;
    g.multiplierspacing = 250;
    g.duckspacing = 100;
    g.bouncerange = 17;
    g.closerange = 1;
    g.gromroarframes = 90;
    g.tuvotime = 400;
    g.klunkotime = 500;
    g.allcoins.clear();
    g.misc.clear();
    g.enfly.clear();
    g.en.clear();
    g.grom = nullptr;
    g.portal = nullptr;
    g.ylandnormal = 0.1f;
    g.ylandspace = -3;

    // Shop rows: the base scenery (row 42) is background 1, the base character row 16.
    const int cat1 = g.itemcategorycount.size() > 1 ? g.itemcategorycount[1] : 0;
    const int cat2 = g.itemcategorycount.size() > 2 ? g.itemcategorycount[2] : 0;
    g.bgstart = g.chosenbackground - cat1 - cat2 + 1;
    if (g.bgstart < 1 || g.bgstart > 5) {
        zub::trace("start: scenery row " + std::to_string(g.chosenbackground) +
                   " is no earth background; using 1");
        g.bgstart = 1;
    }
    const int who = g.chosencharacter - cat1;
    if (who >= 0 && who < static_cast<int>(g.playernames.size())) {
        g.playername = g.playernames[static_cast<size_t>(who)];
    } else {
        zub::trace("start: character row " + std::to_string(g.chosencharacter) +
                   " is no character; using the first");
        if (!g.playernames.empty()) g.playername = g.playernames.front();
    }

    g.diff = 20;
    g.pts = 10;
    g.timeska = 1;
    g.bgnow = g.bgstart;
    g.pencily = g.ylandspace - 1.5f;
    g.targeted = nullptr;
    g.adfail = g.uphigh = g.stopfollow = g.udainvaders = false;
    zub::resetrandom(std::string("movingenemytype"));
    g.movingenemytype = {"en35", "en59"};
    if (g.adapindo) g.movingenemytype.push_back("en29");
    g.direction.clear();
    for (float deg : {-60.f, -59.f, -61.f})
        g.direction.push_back({std::cos(zub::rad(deg)), std::sin(zub::rad(deg))});

    // The last matching number wins: a costume key like "p3dress" still has its "p3".
    const std::string who2 = g.playername.value_or("");
    const StateRecord::StringList* happy[] = {&g.VOhappy1, &g.VOhappy2, &g.VOhappy3, &g.VOhappy4,
                                         &g.VOhappy5};
    const StateRecord::StringList* lose[] = {&g.VOlose1, &g.VOlose2, &g.VOlose3, &g.VOlose4, &g.VOlose5};
    for (int i = 0; i < 5; ++i)
        if (who2.find(std::string("p").append(std::to_string(i + 1))) != std::string::npos) {
            g.VOhappy = *happy[i];
            g.VOlose = *lose[i];
        }
}

void start::started() {
    zub::clearsortingorders();
    zub::fadescreen(0.02f, "#FFFFFF");
    g.start = &transform();
    if (engine::RoutineScheduler* s = engine::findSystem<engine::RoutineScheduler>())
        s->run(cekempty(), engine::Segment::Update, &gameObject());
}

void start::loop() {
    updatelimits();
    dispatch();
}

void start::updatelimits() {
    engine::ToolkitCamera* cam = g.camera.get();
    if (!cam) return;
    g.camxmin = cam->transform().position().x;
    g.camxmax = g.camxmin + cam->screenExtents().xMax();
}

void start::dispatch() {
    switch (g.bgnow) {
        case 11:
            if (player* pl = g.p.get(); pl && pl->state == pencilstate) return;
            makevoidballs();
            return;
        case 12:
            if (!g.udainvaders) makespaceinvaders();
            return;
        case 13:
            makealphabets();
            return;
        case 14:
            makepencils();
            return;
        case 15:
            makebutterflies();
            return;
        default:
            makepeople();
            makeduck();
            makeobstacle();
            makebigcoin();
    }
}

engine::Routine start::cekempty() {
    while (g.jumpcount <= 0)
        co_await engine::nextFrame();
    for (;;) {
        co_await engine::waitFrames(4);
        fillgap();
    }
}

void start::fillgap() {
    player* pl = g.p.get();
    if (!pl || g.bgnow > 10) return;
    const float px = pl->x();
    const bool up = pl->state == flyingstate || (pl->y() > 2.7f && pl->ys < 0 && pl->xs > 0);
    if (!up) return;

    bool scooter = false;
    // Moving people changes no membership; the snapshot guards against hooks all the same.
    const std::vector<engine::Ref<enemy>> line = g.en;
    for (const auto& r : line) {
        enemy* e = r.get();
        if (!e) continue;
        const float d = e->x() - e->hwid - px;
        if (d > 2 && d <= 12) return;
        if (d > 12 && d < 20 && farlander(e->nama)) {
            zub::trace(e->nama + " distance : " + num(d));
            if ((d > 17 && e->nama == "en35") || (d > 18 && e->nama == "en31"))
                zub::move(&e->gameObject(), -1, 0);
            return;
        }
        if (e->nama == "en29") scooter = true;
    }
    if (scooter) return;

    enemy* straggler = nullptr;
    for (auto it = g.en.rbegin(); it != g.en.rend(); ++it)
        if (enemy* e = it->get()) {
            if (e->x() - e->hwid > g.camxmax) straggler = e;
            break;
        }
    commonclass::removepeopleafter(g.camxmax);
    if (straggler) {
        straggler->x(g.camxmax + straggler->hwid);
        g.nextperson = straggler->x() + straggler->hwid + 2.5f;
        zub::trace(straggler->nama + " shifted closer");
    } else {
        g.nextperson = px + 11;
    }
    if (LinePerson* last = commonclass::lastperson()) zub::trace("make one after " + last->nama);
}

void start::onApplicationPause(bool paused) {
    if (!paused || g.paused != 0 || g.endgame != 0 || zub::find("adreward(Clone)")) return;
    zub::make("pausescreen", 0, 0, g.stats.get(), "all", 0);
}
