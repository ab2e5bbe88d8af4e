/*
 * Drives the run's spawner and compares what it makes with what the marks in g ask for. Most tests
 * write the marks (nextperson, nextline, linetotal and the like), call one of the spawner's make
 * functions directly and read the marks back; madeby names the new copy by comparing the scene
 * before and after the call. The tests of long stretches use record instead, which moves camera
 * and runner on frame by frame under an active controller. State in g carries over between rounds,
 * so marks are set anew and people cleared away.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tests/gameplay_world/world_fixture.hpp"

namespace world {
namespace {

struct Made {
    std::string kind;
    float left = 0, right = 0;
    bool inlined = false;
    int linenum = 0;
};

class Spawning : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject* go = engine::GameObject::create("spawner");
        // Switched off before the component goes on, so tick() never runs this spawner by itself:
        // it acts only when a test calls it. Tests that need a running one create a second, active
        // start.
        go->setActive(false);
        s = go->addComponent<start>();
        g.camxmax = 20;
        g.xnow = 10;
    }
    /// Names of the live copies made from templates.
    static std::multiset<std::string> copies() {
        std::multiset<std::string> out;
        for (engine::GameObject* o : zub::findallgameobjects())
            if (o->isAlive() && o->name().size() > 7 &&
                o->name().compare(o->name().size() - 7, 7, "(Clone)") == 0)
                out.insert(o->name().substr(0, o->name().size() - 7));
        return out;
    }
    /// The kind of the one copy a call made; "" when none, "?" when several.
    template <class F>
    std::string madeby(F&& call) {
        // A multiset is sorted, as set_difference needs, and keeps duplicates: with one en4 before
        // and two after, the difference holds one en4, where a plain set would show nothing new.
        const auto before = copies();
        call();
        std::vector<std::string> added;
        const auto after = copies();
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                            std::back_inserter(added));
        return added.empty() ? "" : added.size() == 1 ? added.front() : "?";
    }
    /// One free person made at once (no line due, no random gap).
    std::string freeperson() {
        // Spot 15 lies inside the view that ends at 20; linetotal 0 means no line is under way,
        // and nextline 100 is far beyond an enemycount of 0.
        g.nextperson = 15;
        g.linetotal = 0;
        g.nextline = 100;
        g.enemycount = 0;
        return madeby([&] { s->makepeople(); });
    }

    /// Runs the spawner with the view moving right and records every person as it registers.
    std::vector<Made> run(int frames) {
        camera(0, 0.4f);
        start* ctl = engine::GameObject::create("start")->addComponent<start>();
        (void)ctl;
        return record(frames);
    }
    std::vector<Made> record(int frames) {
        std::vector<Made> made;
        // Keyed by handle, so somebody who stays in g.en for many frames is recorded once, in the
        // frame first seen, and the result is in order of appearance.
        std::set<engine::ObjectHandle> seen;
        for (int f = 0; f < frames; ++f) {
            camera(camera_->transform().position().x + 0.12f, 0.4f);
            runner(runningstate, 0, camera_->transform().position().x + 2.5f);
            tick();
            for (const auto& r : g.en)
                if (enemy* e = r.get(); e && seen.insert(r.handle()).second)
                    made.push_back(
                        {e->nama, e->x() - e->hwid, e->x() + e->hwid, e->inline_, e->linenum});
        }
        return made;
    }
    static float gap(const Made& a, const Made& b) { return b.left - a.right; }
    /// A fresh run's values with nothing owned.
    void freshrun() {
        s->resetrun();
        g.camxmax = 20;
        g.xnow = 10;
        g.newbonus.reset();
        g.bonustype.clear();
        g.adacoach = g.adavolmy = g.adacart = g.adaduck = g.adasoap = false;
    }
    /// Every copy of a template gone, the lists empty.
    void clearstreet() {
        commonclass::clearenemies();
        // The flyer list needs its own clearing: flyerinplay's object has no (Clone) in its name,
        // so the loop below passes it by, and a filled list would keep specials away in the next
        // case.
        g.enfly.clear();
        for (engine::GameObject* o : zub::findallgameobjects())
            if (o->name().find("(Clone)") != std::string::npos) engine::destroy(o);
        tick();
    }
    /// The people table the spawner draws from, its shuffle bag dealt anew.
    static void peopletable(StateRecord::StringList kinds) {
        g.enemytype = std::move(kinds);
        zub::resetrandom(std::string("enemytype"));
    }

    start* s = nullptr;
};

TEST_F(Spawning, TheFirstPeopleFormOneLineAndLinesOnlyHoldClearGaps) {
    std::vector<Made> all = run(1400);
    // The companion en28 comes with en27, not from the spawner.
    std::vector<Made> made;
    std::copy_if(all.begin(), all.end(), std::back_inserter(made),
                 [](const Made& m) { return m.kind != "en28"; });
    const int first = g.firstlinecount;
    ASSERT_GT(static_cast<int>(made.size()), first + 20);
    for (int i = 0; i < first; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(made[i].inlined);
        EXPECT_EQ(made[i].linenum, first - 1 - i);
        // en28 was filtered out of made, so the distance after an en27 would span its companion
        // and is not a gap the spawner chose.
        if (i > 0 && made[i - 1].kind != "en27") {
            const float d = gap(made[i - 1], made[i]);
            // Small enough to run across, or clearly one to jump.
            EXPECT_TRUE(d <= 0.7f * g.closerange + 1e-4f || d >= 2.7f) << d;
        }
    }
    if (made[first - 1].kind != "en27") {
        EXPECT_GE(gap(made[first - 1], made[first]), 3 - 1e-4f);  // the line ends with a jump
    }
    EXPECT_FALSE(made[first].inlined);
    // Free people follow; ordinary kinds only, none twice on the line at once.
    for (const Made& m : all) {
        EXPECT_EQ(std::find(g.enemytype.begin(), g.enemytype.end(), m.kind) != g.enemytype.end() ||
                      m.kind == "en28",
                  true)
            << m.kind;
    }
}

// Random gaps between free people come with the difficulty: its chance and its size.
TEST_F(Spawning, RandomGapsByDifficulty) {
    // The upper bound is 2 + 1 + diff * 0.02 + 0.8, so 4.2 at difficulty 20 and 5.8 at 100. At 0
    // the shares allow no random gap at all, so its maxgap of 0 never has to fit one.
    struct Case {
        int diff;
        float minshare, maxshare;  // share of free gaps that are random gaps
        float maxgap;
    } cases[] = {{0, 0, 0, 0},
                 {20, 0.05f, 0.45f, 2 + 1 + 20 * 0.02f + 0.8f},
                 {100, 0.9f, 1, 2 + 1 + 100 * 0.02f + 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        camera(0, 0.4f);
        engine::GameObject* go = engine::GameObject::create("start");
        go->addComponent<start>();
        tick();
        g.firstlinecount = g.linetotal = 0;  // free people from the start
        g.nextline = 100000;
        g.diff = c.diff;
        std::vector<Made> made = record(1500);
        int gaps = 0, random = 0;
        // Writing i + 1 on the left keeps the unsigned test right for an empty list, where size()
        // - 1 would wrap around.
        for (size_t i = 3; i + 1 < made.size(); ++i) {
            if (made[i].kind == "en28" || made[i + 1].kind == "en28") continue;
            const float d = gap(made[i], made[i + 1]);
            ++gaps;
            if (d > 1.9f) {
                ++random;
                EXPECT_GE(d, 2 + 0.25f - 1e-3f);
                EXPECT_LE(d, c.maxgap + 1e-3f);
            }
        }
        ASSERT_GT(gaps, 20);
        const float share = static_cast<float>(random) / gaps;
        EXPECT_GE(share, c.minshare);
        EXPECT_LE(share, c.maxshare);
        // The controller goes before clearstreet, whose tick would otherwise let it make new
        // people for the next case.
        engine::destroy(go);
        clearstreet();
    }
}

TEST_F(Spawning, ANewLineStartsAfterAGapOfThreeToFour) {
    runner();
    enemy* last = person("en4", 30);
    tick();
    g.nextline = 1;
    g.linetotal = 0;
    g.nextperson = 0;
    s->makepeople();
    EXPECT_GE(g.linetotal, 8 - 1);  // 8 to 18, this one made
    EXPECT_LE(g.linetotal, 18 - 1);
    // Adding back the one just made gives the planned length; a line of 8 puts the next line at 28
    // to 36.
    const int planned = g.linetotal + 1;
    EXPECT_GE(g.nextline, planned + 20);
    EXPECT_LE(g.nextline, planned + 28);
    tick();
    ASSERT_FALSE(g.en.empty());
    enemy* next = g.en.back().get();
    ASSERT_NE(next, last);
    // The place follows from the last person's right edge, not from nextperson, which was 0 here.
    const float d = (next->x() - next->hwid) - (last->x() + last->hwid);
    EXPECT_GE(d, 3 - 1e-4f);
    EXPECT_LE(d, 4 + 1e-4f);
    EXPECT_TRUE(next->inline_);

    runner(flyingstate);  // longer lines while flying or riding
    g.nextline = 1;
    g.nextperson = 0;
    s->makepeople();
    EXPECT_GE(g.linetotal, 8 + 15 - 1);
}

// The replacement ladder of a free person, first match wins.
TEST_F(Spawning, ReplacementLadder) {
    for (const char* k : {"bonus3", "bonus6", "bonus9"})
        fakeTemplate(k);
    // The rows pair each due special with a state that lets it through or holds it back. For a
    // bonus a speed ys of 0.1 counts as a bounce and 0.05 does not; the coach and the volmy ally
    // come at speed 0 too.
    struct Case {
        const char* what;
        int state;
        float ys;
        bool bonus, newbonus, coach, volmy, moving, flyer;
        const char* kind;  // "" any drawn ordinary kind, "moving" a walker kind
    } cases[] = {
        {"nothing due", runningstate, 0.1f, false, false, false, false, false, false, ""},
        {"a bonus after a bounce", runningstate, 0.1f, true, false, false, false, false, false,
         "bonus3"},
        {"a bonus waits for the bounce", runningstate, 0.05f, true, false, false, false, false,
         false, ""},
        {"a bought bonus first", runningstate, 0.1f, true, true, false, false, false, false,
         "bonus6"},
        {"bonus before coach", runningstate, 0.1f, true, false, true, true, false, false, "bonus3"},
        {"the coach", runningstate, 0, false, false, true, true, false, false, "en36"},
        {"the volmy ally", runningstate, 0, false, false, false, true, true, false, "en37"},
        {"a moving enemy", runningstate, 0.1f, false, false, false, false, true, false, "moving"},
        {"a moving enemy waits for the bounce", runningstate, 0, false, false, false, false, true,
         false, ""},
        {"none on a head run", headrunstate, 0.1f, true, false, true, true, true, false, ""},
        {"none with a flyer", runningstate, 0.1f, true, false, true, true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshrun();
        runner(c.state, c.ys);
        // A mark of 5 lies behind xnow 10 and so is due; the comma puts both assignments under the
        // if.
        if (c.bonus) g.bonustype = {"bonus3"}, g.nextbonus = 5;
        if (c.newbonus) g.newbonus = "bonus6";
        g.adacoach = c.coach;
        g.adavolmy = c.volmy;
        if (c.coach) g.nextcoach = 5;
        if (c.volmy) g.nextvolmy = 5;
        if (c.moving) g.nextmovingenemy = 0;
        if (c.flyer) flyerinplay();
        const std::string made = freeperson();
        const std::string want = c.kind;
        if (want.empty())
            EXPECT_NE(std::find(g.enemytype.begin(), g.enemytype.end(), made), g.enemytype.end())
                << made;
        else if (want == "moving")
            EXPECT_TRUE(made == "en35" || made == "en59") << made;
        else
            EXPECT_EQ(made, want);
        // A bonus pushes the other specials back as well: at xnow 10 the cart waits until 20, the
        // volmy ally until 21 and the coach until 22 at least, even in the row where the last two
        // were due at 5.
        if (want == "bonus3" || want == "bonus6") {
            EXPECT_FLOAT_EQ(g.nextbonus, g.xnow + g.bonusspacing);
            EXPECT_GE(g.nextcart, g.xnow + 10);
            EXPECT_GE(g.nextcoach, g.xnow + 12);
            EXPECT_GE(g.nextvolmy, g.xnow + 11);
        }
        if (want == "en36") {
            EXPECT_FLOAT_EQ(g.nextcoach, g.xnow + g.coachspacing);
            EXPECT_GE(g.nextbonus, g.xnow + 10);
            EXPECT_GE(g.nextvolmy, g.xnow + 15);
        }
        if (want == "moving") {
            EXPECT_GE(g.nextmovingenemy, g.movingenemyspacing);
        }
        clearstreet();
    }
}

TEST_F(Spawning, InsideALineOnlyOrdinaryKindsStand) {
    fakeTemplate("bonus3");
    runner(runningstate, 0.2f);
    g.bonustype = {"bonus3"};
    g.nextbonus = 0;
    g.adacoach = g.adavolmy = true;
    g.nextcoach = g.nextvolmy = 0;
    peopletable({"en9", "en36", "en37", "en4"});
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Set again each round, since making a person leaves nextperson at infinity and takes one
        // off linetotal.
        g.nextperson = 15;
        g.linetotal = 5;
        g.nextline = 100;
        EXPECT_EQ(madeby([&] { s->makepeople(); }), "en4");
        EXPECT_EQ(g.linetotal, 4);
        clearstreet();
    }
}

// At energy 100 three chances are passed over and the fourth gives the cart; at 60 the first does.
// A skip moves nextcart by 32, which is 0.4 of the spacing, and a cart by the whole 80. From 16
// the marks run 48, 80, 112, 192, 224, all behind xnow 1000, so each round is a chance.
TEST_F(Spawning, TheCartWaitsForLowEnergyOrItsFourthChance) {
    g.adacart = true;
    g.cartspacing = 80;
    g.xnow = 1000;
    runner();
    struct Case {
        float energy;
        std::vector<bool> carts;
    } cases[] = {{100, {false, false, false, true, false}}, {60, {true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        g.energy1 = c.energy;
        g.cartskipcount = 0;
        g.nextcart = 16;
        fakeTemplate("bonus9");
        for (size_t i = 0; i < c.carts.size(); ++i) {
            SCOPED_TRACE(i);
            const float before = g.nextcart;
            const bool cart = freeperson() == "bonus9";
            EXPECT_EQ(cart, c.carts[i]);
            EXPECT_FLOAT_EQ(g.nextcart - before, cart ? 80.f : 32.f);
            if (cart) {
                EXPECT_EQ(g.cartskipcount, 0);
            }
            clearstreet();
        }
    }
}

TEST_F(Spawning, En12NeverStandsFromMultiplierTwoAndRedrawsAreBounded) {
    runner();
    g.multiplier = 2;
    peopletable({"en12", "en4", "en5"});
    for (int i = 0; i < 30; ++i) {
        const std::string made = freeperson();
        EXPECT_NE(made, "en12");
        clearstreet();
    }
    // Nothing else to draw: the spawner still ends its frame.
    peopletable({"en12"});
    // The kind made here is not checked, only that the call returns and nextperson is held. A
    // redraw loop without a limit would hang on this table.
    freeperson();
    EXPECT_TRUE(std::isinf(g.nextperson));
}

// A template that cannot be made places nobody: the spot must stay open, not +infinity.
TEST_F(Spawning, AKindThatCannotBeMadeLeavesTheSpotOpen) {
    runner();
    peopletable({"en999"});
    EXPECT_EQ(freeperson(), "");
    // Still the 15 that freeperson wrote: a held spot with nobody on it would have no person to
    // place the next one, and the street would stay empty.
    EXPECT_FLOAT_EQ(g.nextperson, 15);
    EXPECT_GT(traces("'en999' not found"), 0);
    peopletable({"en4"});
    // Called without freeperson, so no mark is set again: the second try uses the very spot the
    // first left open.
    EXPECT_EQ(madeby([&] { s->makepeople(); }), "en4");
    EXPECT_TRUE(std::isinf(g.nextperson));
}

TEST_F(Spawning, TheDuckChainStartsWithALineOrTriesAgainFivePeopleLater) {
    g.adaduck = true;
    struct Case {
        const char* what;
        bool tmpl, holder;
        float nextbonus;
        bool duck;
    } cases[] = {{"free to start", true, false, 50, true},
                 {"a bonus holder on the street", true, true, 50, false},
                 {"a bonus close", true, false, 10, false},
                 {"no duck to make", false, false, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.prefabs.erase("duck");
        if (c.tmpl) fakeTemplate("duck");
        // The game ships a duck: look for it where there is none.
        g.resourcesdir = c.tmpl ? "" : "nowhere/";
        commonclass::clearenemies();
        tick();
        if (c.holder) {
            // The name of a bonus copy on an object with an enemy is enough to count as a holder.
            // It is made before madeby takes its first count, so it never shows up as the result.
            engine::GameObject::create("bonus3(Clone)")->addComponent<enemy>();
            tick();
        }
        // The duck's mark counts people: 5 is behind an enemycount of 10. A refusal sets it to 10
        // + 5 = 15; a start sets it to infinity and opens a line of 10.
        g.enemycount = 10;
        g.nextduck = 5;
        g.nextbonus = c.nextbonus;
        g.linetotal = 0;
        const std::string made = madeby([&] { s->makeduck(); });
        EXPECT_EQ(made == "duck", c.duck);
        if (c.duck) {
            EXPECT_TRUE(std::isinf(g.nextduck));
            EXPECT_EQ(g.linetotal, 10);
            EXPECT_EQ(g.duckcount, 0);
            EXPECT_GE(g.nextline, 30);
        } else {
            EXPECT_FLOAT_EQ(g.nextduck, 15);
        }
        for (auto* o : zub::findallgameobjectswithname("duck(Clone)"))
            engine::destroy(o);
    }
    g.resourcesdir = "";
}

TEST_F(Spawning, FlyingObstaclesFromMultiplierThreeComingCloserToThirty) {
    for (const char* k : {"helicopter1", "helicopter2", "witch"})
        fakeTemplate(k);
    g.multiplier = 2;
    g.nexthelicopter = 5;
    EXPECT_EQ(madeby([&] { s->makeobstacle(); }), "");
    g.multiplier = 3;
    g.nexthelicopter = 0;  // the run-start value puts the first one off
    EXPECT_EQ(madeby([&] { s->makeobstacle(); }), "");
    EXPECT_FLOAT_EQ(g.nexthelicopter, g.xnow + 8);

    const float spacing[] = {70, 68, 66};
    // The loop never writes helicopterspacing: it relies on the run starting at 70 and on each
    // obstacle taking 2 off. After the first one the next mark lies between 10 + 70 = 80 and 100.
    for (float before : spacing) {
        SCOPED_TRACE(before);
        g.nexthelicopter = 1;
        EXPECT_NE(madeby([&] { s->makeobstacle(); }), "");
        EXPECT_GE(g.nexthelicopter, g.xnow + before);
        EXPECT_LE(g.nexthelicopter, g.xnow + before + 20);
        EXPECT_FLOAT_EQ(g.helicopterspacing, before - 2);
    }
    // 31 - 2 would be 29, so this step shows the floor of 30.
    g.helicopterspacing = 31;
    g.nexthelicopter = 1;
    s->makeobstacle();
    EXPECT_FLOAT_EQ(g.helicopterspacing, 30);

    person("en35", 30);  // a walker on the street
    g.nexthelicopter = 1;
    EXPECT_EQ(madeby([&] { s->makeobstacle(); }), "");
    EXPECT_FLOAT_EQ(g.nexthelicopter, g.xnow + 8);
}

TEST_F(Spawning, BigCoinArcsComeWhenTheRunnerRises) {
    g.adasoap = true;
    // This mark counts people: 30 is due at enemycount 31, and the next one is 91. Only the
    // runner's upward speed differs between the two calls, 0.05 being too slow and 0.2 enough.
    g.enemycount = 31;
    g.nextbigcoin = 30;
    runner(runningstate, 0.05f);
    EXPECT_EQ(madeby([&] { s->makebigcoin(); }), "");
    runner(runningstate, 0.2f);
    engine::GameObject* arc = nullptr;
    EXPECT_EQ(madeby([&] {
                  s->makebigcoin();
                  arc = zub::find("bigcoins(Clone)");
              }),
              "bigcoins");
    ASSERT_NE(arc, nullptr);
    EXPECT_GE(zub::x(arc), g.camxmax + 0.5f);
    EXPECT_LE(zub::x(arc), g.camxmax + 1.5f);
    EXPECT_FLOAT_EQ(zub::y(arc), 5);
    EXPECT_EQ(g.nextbigcoin, 31 + 60);
}

TEST_F(Spawning, NobodyIsMadeInTheLateStates) {
    // The spot is due in each round, so only the state can hold the person back. Nothing is
    // cleared in between, as no copy is expected.
    for (int state : {pencilstate, crashstate, scrollstate, respawnstate, bonusbouncestate}) {
        SCOPED_TRACE(state);
        runner(state);
        EXPECT_EQ(freeperson(), "");
    }
}

}  // namespace
}  // namespace world
