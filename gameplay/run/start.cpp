/*
 * Resets the shared state g for a fresh run, then decides each frame which spawners may work, and
 * closes gaps in the line of people while the runner is up. The steps talk through g, above all
 * g.nextperson, the spot of the next actor, and g.camxmax, the right limit of the view. The frame
 * loop refreshes the limits before the spawners compare against them. The gap filler runs beside
 * it as a routine and makes nobody itself: it moves or removes people and rewrites g.nextperson,
 * which makepeople() then acts on.
 */
#include "gameplay/run/start.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <utility>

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
#include "gameplay/runner/player.hpp"
#include "gameplay/street/enemy.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"
#include "state/rules/commonclass.hpp"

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

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The kinds the gap filler may pull closer when nothing else is within reach.
bool farlander(const std::string& kind) {
    return kind == "en11" || kind == "en31" || kind == "en35" || kind == "en58" || kind == "en59";
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The fixed values of a run's start; resetrun() adds what comes from the shop rows or chance.
// Fields not listed (g.bgslicedrawingindex among them) keep their value from run to run.
constexpr StartValue<int> kIntStarts[] = {
    {&StateRecord::afterflying, 0},
    {&StateRecord::avoidcount, 0},
    {&StateRecord::thingcount, 0},
    {&StateRecord::wordcount, 0},
    {&StateRecord::duckcount, 0},
    {&StateRecord::headcount, 0},
    {&StateRecord::flyd, 0},
    {&StateRecord::score, 0},
    {&StateRecord::got, 0},
    {&StateRecord::endgame, 0},
    {&StateRecord::enemycount, 0},
    {&StateRecord::voidenemycount, 0},
    {&StateRecord::jumpcount, 0},
    {&StateRecord::housecount, 0},
    {&StateRecord::bgslicestreetindex, 0},
    {&StateRecord::bgslicefenceindex, 0},
    {&StateRecord::bgslicevoidindex, 0},
    {&StateRecord::bgsliceparkpathindex, 0},
    {&StateRecord::bgsliceparkgrass1index, 0},
    {&StateRecord::bgsliceparkgrass2index, 0},
    {&StateRecord::bgsliceparktrees1index, 0},
    {&StateRecord::bgsliceparktrees2index, 0},
    {&StateRecord::bgslicedesertroadindex, 0},
    {&StateRecord::bgslicedesertland1index, 0},
    {&StateRecord::bgslicedesertland2index, 0},
    {&StateRecord::bgslicedeserthillsindex, 0},
    {&StateRecord::bgslicewhitewallindex, 0},
    {&StateRecord::bgslicefair1index, 0},
    {&StateRecord::bgslicefair2index, 0},
    {&StateRecord::bgslicespaceindex, 0},
    {&StateRecord::multiplier, 1},
    {&StateRecord::bigcoinspacing, 60},
    {&StateRecord::nextbigcoin, 30},
    {&StateRecord::nextline, 50},
    {&StateRecord::nextmovingenemy, 120},
    {&StateRecord::cartskipcount, 0},
    {&StateRecord::movingenemyspacing, 30},
    {&StateRecord::duckspacing, 100},
    {&StateRecord::gromroarframes, 90},
    {&StateRecord::tuvotime, 400},
    {&StateRecord::klunkotime, 500},
    {&StateRecord::diff, 20},
    {&StateRecord::pts, 10},
};

// A nexthelicopter of 0 is also a mark: the first time makeobstacle() gets past its opening test
// it sees the 0 and puts the obstacle off to g.xnow + 8 instead of making one at once.
constexpr StartValue<float> kFloatStarts[] = {
    {&StateRecord::xnow, 0},
    {&StateRecord::landingspot, 0},
    {&StateRecord::nexthelicopter, 0},
    {&StateRecord::nexttrap, 0},
    {&StateRecord::energy1, 100},
    {&StateRecord::energy1max, 100},
    {&StateRecord::energyless, 1},
    {&StateRecord::energyadd, 0.2f},
    {&StateRecord::nextperson, 12.3f},
    {&StateRecord::nextbonus, 50},
    {&StateRecord::nextcoach, 12},
    {&StateRecord::nextvolmy, 37},
    {&StateRecord::coachspacing, 50},
    {&StateRecord::volmyspacing, 50},
    {&StateRecord::nextduck, 40},
    {&StateRecord::nextcart, 16},
    {&StateRecord::helicopterspacingmin, 30},
    {&StateRecord::bonusspacing, 120},
    {&StateRecord::nextplane, kInfinity},
    {&StateRecord::cartspacing, 80},
    {&StateRecord::trapspacing, 50},
    {&StateRecord::trapspacingmin, 20},
    {&StateRecord::helicopterspacing, 70},
    {&StateRecord::prevmultiplier, 0},
    {&StateRecord::nextmultiplier, 200},
    {&StateRecord::multiplierspacing, 250},
    {&StateRecord::bouncerange, 17},
    {&StateRecord::closerange, 1},
    {&StateRecord::ylandnormal, 0.1f},
    {&StateRecord::ylandspace, -3},
    {&StateRecord::timeska, 1},
};

constexpr StartValue<bool> kBoolStarts[] = {
    {&StateRecord::adfail, false},
    {&StateRecord::uphigh, false},
    {&StateRecord::stopfollow, false},
    {&StateRecord::udainvaders, false},
};

template <class T>
void writeAll(std::span<const StartValue<T>> values) {
    for (const StartValue<T>& v : values)
        g.*v.field = v.value;
}

}  // namespace

RunStartValues runStartValues() {
    return {kIntStarts, kFloatStarts, kBoolStarts};
}

void applyRunStartValues() {
    const RunStartValues v = runStartValues();
    writeAll(v.ints);
    writeAll(v.floats);
    writeAll(v.bools);
    // The key is the one replacement() passes to zub::getrandom() with this list, so it is reset
    // together with the list, whose length depends on g.adapindo.
    zub::resetrandom(std::string("movingenemytype"));
    g.movingenemytype = {"en35", "en59"};
    if (g.adapindo) g.movingenemytype.push_back("en29");
    g.direction.clear();
    // Unit vectors pointing forward and down: -60 degrees gives about (0.5, -0.87), the other two
    // lie one degree to either side.
    for (float deg : {-60.f, -59.f, -61.f})
        g.direction.push_back({std::cos(zub::rad(deg)), std::sin(zub::rad(deg))});
}

// Done here and not in started(), because the gap filler launched there waits on g.jumpcount; a
// count left from the last run would end that wait at once.
void start::awaken() {
    resetrun();
}

void start::resetrun() {
    zub::cekscreenextents();
    zub::pausegame(false);

    applyRunStartValues();
    g.trampoline = g.adatrampoline ? 1 : 0;
    // One number with two uses: makepeople() counts linetotal down as it places the opening line,
    // while firstlinecount stays put and holds back random gaps until g.enemycount has passed it.
    g.firstlinecount = g.linetotal = 15 + zub::random(8);
    g.allcoins.clear();
    g.misc.clear();
    // An entry left here would hold back both makeobstacle() and makebigcoin(), which wait for
    // this list to be empty.
    g.enfly.clear();
    g.en.clear();
    g.grom = nullptr;
    g.portal = nullptr;

    g.bgstart = commonclass::startbackground();
    if (g.bgstart == 0) {
        zub::trace("start: scenery row " + std::to_string(g.chosenbackground) +
                   " is no earth background; using 1");
        g.bgstart = kBgStreet;
    }
    // If there is no character for the row and g.playernames is empty too, the name from before
    // the reset stays.
    if (std::optional<std::string> who = commonclass::startcharacter()) {
        g.playername = std::move(*who);
    } else {
        zub::trace("start: character row " + std::to_string(g.chosencharacter) +
                   " is no character; using the first");
        if (!g.playernames.empty()) g.playername = g.playernames.front();
    }

    g.bgnow = g.bgstart;
    // Needs the ylandspace written by applyRunStartValues() above: -3 gives -4.5.
    g.pencily = g.ylandspace - 1.5f;
    g.targeted = nullptr;

    // The last matching number wins: a costume key like "p3dress" still has its "p3".
    const std::string who2 = g.playername.value_or("");
    const StateRecord::StringList* happy[] = {&g.VOhappy1, &g.VOhappy2, &g.VOhappy3, &g.VOhappy4,
                                         &g.VOhappy5};
    const StateRecord::StringList* lose[] = {&g.VOlose1, &g.VOlose2, &g.VOlose3, &g.VOlose4, &g.VOlose5};
    // A name containing none of "p1" to "p5" leaves both voice lists as they were.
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

// The camera's own x becomes camxmin, and the xMax of its extents is added as an offset: a camera
// at 10 with an xMax of 12 gives a camxmax of 22.
void start::updatelimits() {
    engine::ToolkitCamera* cam = g.camera.get();
    if (!cam) return;
    g.camxmin = cam->transform().position().x;
    g.camxmax = g.camxmin + cam->screenExtents().xMax();
}

void start::dispatch() {
    switch (g.bgnow) {
        case kBgVoid:
            if (player* pl = g.p.get(); pl && pl->state == pencilstate) return;
            makevoidballs();
            return;
        case kBgSpace:
            // makespaceinvaders() sets the flag itself, even when no invader could be made, so it
            // is not tried again every frame.
            if (!g.udainvaders) makespaceinvaders();
            return;
        case kBgPaper:
            makealphabets();
            return;
        case kBgDrawing:
            makepencils();
            return;
        case kBgButterflies:
            makebutterflies();
            return;
        default:
            // People come before the duck, so the linetotal and nextline that makeduck() writes
            // take effect from the next frame's makepeople().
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
        // The wait stands before the check, so the first check comes four frames after the jump
        // has been noticed.
        co_await engine::waitFrames(4);
        fillgap();
    }
}

// Returns early as long as the line can look after itself. Only when nothing suitable is ahead
// does it clear the people beyond the view and set g.nextperson to a real spot; makepeople()
// leaves it at infinity after making a person, so without this no one new would be due yet.
void start::fillgap() {
    player* pl = g.p.get();
    if (!pl || g.bgnow > kBgEarthMax) return;
    const float px = pl->x();
    // Up means flying, or above 2.7 while already falling and still moving forward; a runner who
    // is still rising is left for a later check.
    const bool up = pl->state == flyingstate || (pl->y() > 2.7f && pl->ys < 0 && pl->xs > 0);
    if (!up) return;

    bool scooter = false;
    // Moving people changes no membership; the snapshot guards against hooks all the same.
    const std::vector<engine::Ref<enemy>> line = g.en;
    for (const auto& r : line) {
        enemy* e = r.get();
        if (!e) continue;
        // Distance from the runner to the person's near edge: a person at 15 with hwid 0.5 and a
        // runner at 4 give 10.5, which lies in the 2 to 12 band and ends the check.
        const float d = e->x() - e->hwid - px;
        if (d > 2 && d <= 12) return;
        if (d > 12 && d < 20 && farlander(e->nama)) {
            zub::trace(e->nama + " distance : " + num(d));
            // One unit per check, so the approach is gradual: an en35 at 17.5 goes to 16.5 and is
            // then left alone. The other far kinds are not moved, but they still count as
            // somewhere to land.
            if ((d > 17 && e->nama == "en35") || (d > 18 && e->nama == "en31"))
                zub::move(&e->gameObject(), -1, 0);
            return;
        }
        if (e->nama == "en29") scooter = true;
    }
    // An en29 at whatever distance, even behind the runner, calls the filling off.
    if (scooter) return;

    enemy* straggler = nullptr;
    // Only the last live entry is looked at; dead ones are passed over, and the break stops the
    // search even when that person is still in view.
    for (auto it = g.en.rbegin(); it != g.en.rend(); ++it)
        if (enemy* e = it->get()) {
            if (e->x() - e->hwid > g.camxmax) straggler = e;
            break;
        }
    commonclass::removepeopleafter(g.camxmax);
    if (straggler) {
        straggler->x(g.camxmax + straggler->hwid);
        // With camxmax 22 and hwid 0.5 the person stands at 22.5, its near edge on the view's
        // limit, and the next one is due at 25.5, 2.5 past its far edge.
        g.nextperson = straggler->x() + straggler->hwid + 2.5f;
        zub::trace(straggler->nama + " shifted closer");
    } else {
        // makepeople() adds the half width itself, so this is where the near edge goes, unless it
        // widens the gap; 11 lies inside the 2 to 12 band, so the next checks find a landing
        // place.
        g.nextperson = px + 11;
    }
    if (LinePerson* last = commonclass::lastperson()) zub::trace("make one after " + last->nama);
}

void start::onApplicationPause(bool paused) {
    // Coming back to the app does nothing here, and a run that is already paused, has ended or has
    // an adreward object up gets no pause screen.
    if (!paused || g.paused != 0 || g.endgame != 0 || zub::find("adreward(Clone)")) return;
    zub::make("pausescreen", 0, 0, g.stats.get(), "all", 0);
}
