// The special worlds' actors and their spawners on the generated templates: the invaders' rows
// and turns, their payouts and the stage clear, the void balls' spacing, float and payout, the
// spawners of every world (quiet where a template does not ship), and the props: the UFO's ray,
// the bus, the void portal, planets and void rocks.
#include <algorithm>
#include <cmath>

#include "engine/routine/scheduler.hpp"
#include "engine/tween/tween_api.hpp"
#include "gameplay/worlds/UFO.hpp"
#include "gameplay/worlds/bus.hpp"
#include "gameplay/worlds/movinginvader.hpp"
#include "gameplay/worlds/planet.hpp"
#include "gameplay/worlds/voidball.hpp"
#include "gameplay/worlds/voidportal.hpp"
#include "gameplay/worlds/voidrock.hpp"
#include "gameplay/worlds/worlds.hpp"
#include "gameplay/worlds/worlds_types.hpp"
#include "tests/gameplay_world/world_fixture.hpp"

namespace world {
namespace {

class WorldsActors : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        registerWorldsTypes();
        engine::GameObject* go = engine::GameObject::create("spawner");
        go->setActive(false);
        s = go->addComponent<start>();
        g.screenwid = 5.68f;
        g.hscreenwid = 2.84f;
    }
    std::vector<movinginvader*> invaders() const {
        std::vector<movinginvader*> out;
        for (const auto& r : g.en)
            if (auto* m = dynamic_cast<movinginvader*>(r.get())) out.push_back(m);
        return out;
    }
    int live(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* o : zub::findallgameobjects())
            if (o->isAlive() && o->name() == name) ++n;
        return n;
    }
    /// Space as the abduction leaves it: the runner at x, the view around it.
    void inspace(float x = 40) {
        g.bgnow = 12;
        g.yland = g.ylandspace;
        runner(runningstate, 0, x, 3);
        g.camxmin = x - 2.5f;
        g.camxmax = g.camxmin + 14.2f;
    }
    start* s = nullptr;
};

TEST_F(WorldsActors, SpaceMakesTwoChainedRowsOfInvadersOncePerVisit) {
    inspace(40);
    s->dispatch();
    std::vector<movinginvader*> made;
    for (engine::GameObject* o : zub::findallgameobjectswithname("en101(Clone)"))
        if (o->isAlive()) made.push_back(o->getComponent<movinginvader>());
    ASSERT_EQ(made.size(), 31u);
    EXPECT_TRUE(g.udainvaders);
    int lower = 0, upper = 0, heads = 0;
    for (movinginvader* m : made) {
        const bool low = std::fabs(m->y() - (g.ylandnormal + 0.6f)) < 1e-4f;
        (low ? lower : upper) += 1;
        if (!m->leader) {
            ++heads;
            // The head of each row is its rightmost: x0 + 16 below, x0 + 15.5 above.
            EXPECT_FLOAT_EQ(m->x(), low ? 40 - 18 + 16 : 40 - 18 + 15.5f);
        } else {
            // Every follower follows its right-hand neighbour in its own row.
            EXPECT_FLOAT_EQ(m->leader->x(), m->x() + 1);
            EXPECT_FLOAT_EQ(m->leader->y(), m->y());
        }
    }
    EXPECT_EQ(lower, 16);
    EXPECT_EQ(upper, 15);
    EXPECT_EQ(heads, 2);
    tick();
    s->dispatch();  // same visit: no second set
    EXPECT_EQ(live("en101(Clone)"), 31);
    EXPECT_EQ(movinginvader::left(), 31);
}

TEST_F(WorldsActors, InvadersTurnAtTheViewsEdgesOneUnitBehindTheirLeader) {
    inspace(40);
    s->makespaceinvaders();
    tick(2);
    struct Case {
        const char* what;
        bool head;
        float xs;     // crawling this way
        float start;  // beyond the edge by this much after the step
        float wantx;  // relative to the edge (head) or to the leader (follower)
        float dy, wantxs;
    } cases[] = {
        {"head past the right edge", true, 0.3f, 0.1f, 0, -0.6f, -0.05f},
        {"follower past the right edge", false, 0.3f, 0.1f, 1, -0.6f, -0.05f},
        {"head past the left edge", true, -0.05f, -0.1f, 0, 0.6f, 0.3f},
        {"follower past the left edge", false, -0.05f, -0.1f, -1, 0.6f, 0.3f},
        {"inside the view", true, 0.3f, -3, 0, 0, 0.3f},
    };
    std::vector<movinginvader*> all = invaders();
    movinginvader* head = *std::find_if(all.begin(), all.end(), [](movinginvader* m) {
        return !m->leader && m->y() < 1;
    });
    movinginvader* follower = *std::find_if(all.begin(), all.end(), [&](movinginvader* m) {
        return m->leader.get() == head;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        movinginvader* m = c.head ? head : follower;
        const bool right = c.xs > 0;
        const float edge = right ? g.camxmax : g.camxmin;
        m->xs = c.xs;
        m->x(edge + c.start - c.xs);
        m->y(2);
        if (!c.head) head->x(30);
        m->crawl();
        const float want = c.head ? (c.dy == 0 ? edge + c.start : edge) : head->x() + c.wantx;
        EXPECT_FLOAT_EQ(m->x(), want);
        EXPECT_FLOAT_EQ(m->xs, c.wantxs);
        EXPECT_NEAR(m->y(), 2 + c.dy, 1e-5f);
    }
}

TEST_F(WorldsActors, AnInvaderPaysOnceAndTheLastOnePaysTheStageClearOnce) {
    inspace(40);
    g.multiplier = 3;
    fakeTemplate("popstageclear");
    s->makespaceinvaders();
    tick(2);
    std::vector<movinginvader*> all = invaders();
    ASSERT_EQ(all.size(), 31u);
    engine::Ref<movinginvader> first(all[0]);
    g.got = 0;
    all[0]->hit();
    all[0]->hit();  // a cast and a contact in the same frame
    EXPECT_EQ(g.got, 60);
    EXPECT_EQ(all[0]->getchild("headcollider"), nullptr);
    EXPECT_EQ(movinginvader::left(), 30);
    for (size_t i = 1; i + 1 < all.size(); ++i)
        all[i]->hit();
    EXPECT_EQ(g.got, 30 * 60);
    EXPECT_EQ(live("popstageclear(Clone)"), 0);
    all.back()->hit();
    all.back()->hit();
    EXPECT_EQ(g.spaceclearbonus, 6000);
    EXPECT_EQ(g.got, 31 * 60 + 6000);
    EXPECT_EQ(live("popstageclear(Clone)"), 1);
    EXPECT_TRUE(movinginvader::clearpaid());
    // Popped invaders keep crawling until the run leaves space.
    tick(3);
    EXPECT_TRUE(first);
    g.bgnow = 1;
    tick(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(live("en101(Clone)"), 0);
}

TEST_F(WorldsActors, VoidBallsStandOneApartThenSpreadAndShrink) {
    g.bgnow = 11;
    g.yland = g.ylandspace;
    runner(runningstate, 0, 10, 3);
    g.nextperson = 12;
    g.enemycount = 60;  // the shrink is capped at 40 %
    float last = 0;
    float mingap = 99, maxgap = 0, minscale = 1;
    for (int i = 1; i <= 90; ++i) {
        g.camxmax = g.nextperson;  // always within reach
        s->makevoidballs();
        ASSERT_TRUE(std::isinf(g.nextperson)) << i;  // held until the new ball places the next
        tick();
        voidball* b = dynamic_cast<voidball*>(g.en.back().get());
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(g.voidenemycount, i);
        const float gap = g.nextperson - b->x();
        if (i <= 50) {
            EXPECT_FLOAT_EQ(gap, 1) << i;
            EXPECT_FLOAT_EQ(std::fabs(b->scaleX()), 1);
        } else {
            mingap = std::min(mingap, gap);
            maxgap = std::max(maxgap, gap);
            minscale = std::min(minscale, std::fabs(b->scaleX()));
        }
        EXPECT_GE(b->floatrange, 0.2f);
        EXPECT_LE(b->floatrange, 0.5f);
        last = b->x();
    }
    EXPECT_GE(mingap, 1);
    EXPECT_LE(maxgap, 7);
    EXPECT_GT(maxgap, 3);
    EXPECT_GE(minscale, 0.6f);
    EXPECT_LT(minscale, 0.9f);
    EXPECT_GT(last, 12 + 49);
}

TEST_F(WorldsActors, AVoidBallPaysOnceAndItsFloatGoesWithIt) {
    g.bgnow = 11;
    runner(runningstate, 0, 10, 3);
    g.multiplier = 2;
    g.nextperson = 12;
    g.camxmax = 20;
    s->makevoidballs();
    tick();
    voidball* b = dynamic_cast<voidball*>(g.en.back().get());
    ASSERT_NE(b, nullptr);
    engine::Ref<engine::Transform> t(&b->transform());
    ASSERT_TRUE(engine::tween::isTweening(*t));
    const float y0 = b->y();
    tick(40);
    EXPECT_LT(b->y(), y0);  // floating
    g.got = 0;
    b->hit();
    b->hit();
    EXPECT_EQ(g.got, 100);
    EXPECT_EQ(live("fxexplosion1(Clone)"), 1);
    tick();
    EXPECT_FALSE(t);
    // A ball that goes any other way takes its float along too.
    g.nextperson = 14;
    s->makevoidballs();
    tick(2);
    auto* tweens = engine::findSystem<engine::TweenSystem>();
    const size_t running = tweens->count();
    zub::kill(&g.en.back()->gameObject(), 0);
    tick();
    EXPECT_EQ(tweens->count(), running - 1);
}

TEST_F(WorldsActors, VoidBallsGoWhenTheRunIsBackOnEarth) {
    g.bgnow = 11;
    runner(runningstate, 0, 10, 3);
    g.nextperson = 12;
    g.camxmax = 20;
    auto* scheduler = engine::findSystem<engine::RoutineScheduler>();
    ASSERT_NE(scheduler, nullptr);
    const size_t stepped = scheduler->count();
    s->makevoidballs();
    tick(3);
    ASSERT_EQ(live("voidball1(Clone)"), 1);
    // Hundreds wait in a full void: none of them is stepped every frame.
    EXPECT_EQ(scheduler->count(), stepped);
    g.bgnow = 1;
    tick(2);
    EXPECT_EQ(live("voidball1(Clone)"), 0);
}

TEST_F(WorldsActors, EverySpecialWorldSpawnsAtNextPersonAndSkipsMissingTemplatesQuietly) {
    runner(runningstate, 0, 10, 3);
    struct Case {
        int bg;
        const char* key;  // made, or "" when its template does not ship here
        bool ships;
    } cases[] = {
        {11, "voidball1", true},
        {13, "alphabet", worlds::hastemplate("alphabet")},
        {14, "pencil2", worlds::hastemplate("pencil2")},
        {15, "butterfly", worlds::hastemplate("butterfly")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg);
        g.bgnow = c.bg;
        const size_t lines = log.lines.size();
        g.camxmax = 20;
        g.nextperson = 21.5f;  // beyond reach: nothing
        s->dispatch();
        EXPECT_EQ(live(std::string(c.key) + "(Clone)"), 0);
        g.nextperson = 20.5f;
        s->dispatch();
        if (c.ships) {
            EXPECT_TRUE(std::isinf(g.nextperson));
            EXPECT_GE(live(std::string(c.key) + "(Clone)"), 1);
            for (engine::GameObject* o : zub::findallgameobjectswithname(std::string(c.key) + "(Clone)"))
                engine::destroy(o);
        } else {
            EXPECT_FLOAT_EQ(g.nextperson, 20.5f);
            EXPECT_EQ(log.lines.size(), lines);  // not a word
        }
        tick();
    }
}

TEST_F(WorldsActors, TheVoidSpawnsNothingWhileThePencilHoldsTheRunner) {
    g.bgnow = 11;
    runner(pencilstate, 0, 10, 3);
    g.nextperson = 12;
    g.camxmax = 20;
    s->dispatch();
    EXPECT_FLOAT_EQ(g.nextperson, 12);
    EXPECT_EQ(live("voidball1(Clone)"), 0);
}

TEST_F(WorldsActors, TheButterflySpawnerCountsTheSoundPauseDownToZero) {
    g.bgnow = 15;
    runner(runningstate, 0, 10, 3);
    g.nextperson = 1000;
    g.nobutterflysfx = 2;
    for (int want : {1, 0, 0}) {
        s->dispatch();
        EXPECT_EQ(g.nobutterflysfx, want);
    }
}

// --- Props --------------------------------------------------------------------------------------

TEST_F(WorldsActors, TheUFOsRayFlickersThenNarrowsAwayAndTheUFOGoes) {
    struct Case {
        int bg;
        int flicker;  // frames with d still at least 1 after its decrement
    } cases[] = {{12, 19}, {1, 69}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bg);
        g.bgnow = c.bg;
        engine::Ref<engine::GameObject> ufo(make("UFO", 5, 11));
        ASSERT_TRUE(ufo);
        UFO* u = ufo->getComponent<UFO>();
        engine::Ref<engine::Transform> ray = u->ray;
        ASSERT_TRUE(ray);
        tick();  // first frame: started, then the first loop
        int flicker = 1, narrow = 0;
        while (u->d >= 1) {
            EXPECT_GE(u->ska, 1);
            EXPECT_LE(u->ska, 1.2f);
            tick();
            if (u->d >= 1) ++flicker;
        }
        EXPECT_EQ(flicker, c.flicker);
        while (ray && narrow < 100) {
            tick();
            ++narrow;
        }
        EXPECT_FALSE(ray);
        EXPECT_LE(u->ska, 0.03f);
        EXPECT_GT(narrow, 5);
        if (c.bg == 12) {
            EXPECT_LT(zub::y(ufo.get()), 11);  // came down into the view
        }
        EXPECT_TRUE(ufo);
        tick(220);
        EXPECT_FALSE(ufo);
    }
}

TEST_F(WorldsActors, TheBusTakesTheRoofActAfter35FramesAndGoesAtTheLatestIn136) {
    g.playername = "p1";
    engine::Ref<engine::GameObject> b(make("bus", 0, 0.1f));
    // The roof act (or, without the part animations loaded here, its "not found" line).
    const size_t children = b->transform().children().size();
    auto roof = [&] { return b->transform().children().size() > children || log.count("p1roof") > 0; };
    int frames = 0;
    while (!roof() && frames < 100) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 35);
    EXPECT_NEAR(b->getComponent<bus>()->x(), 0.4f * 35, 1e-3f);
    while (b && frames < 300) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 136);
    // A change to a special world takes it at once.
    engine::Ref<engine::GameObject> b2(make("bus", 0, 0.1f));
    tick(3);
    g.bgnow = 13;
    tick();
    EXPECT_FALSE(b2);
}

TEST_F(WorldsActors, ThePortalKeepsAheadOfARisingRunnerAndStaysWhenItFalls) {
    player* p = runner(portalstate, 0.1f, 10, 2);
    engine::Ref<engine::GameObject> o(make("voidportal", 0, 0));
    tick();
    voidportal* v = o->getComponent<voidportal>();
    EXPECT_EQ(g.portal.get(), v);
    EXPECT_FLOAT_EQ(v->x(), 15);
    EXPECT_FLOAT_EQ(v->y(), 5.5f);
    p->x(12);
    tick();
    EXPECT_FLOAT_EQ(v->x(), 17);
    p->ys = -0.01f;
    p->x(13);
    tick();
    p->x(14);
    tick();
    EXPECT_FLOAT_EQ(v->x(), 17);
    zub::kill(o.get(), 0);
    EXPECT_FALSE(g.portal);
}

TEST_F(WorldsActors, PlanetsAndRocksMakeOneSuccessorEachEvenWhenShownAgain) {
    for (const char* key : {"planet", "voidrock"}) {
        SCOPED_TRACE(key);
        g.bgnow = std::string(key) == "planet" ? 12 : 11;
        engine::GameObject* parent = engine::GameObject::create("sky");
        engine::GameObject* o = zub::make(key, 3, 2, &parent->transform(), "all", 0);
        SceneryPiece* piece = o->getComponent<SceneryPiece>();
        tick(2);
        EXPECT_FALSE(piece->uda);
        // Bring it far enough in.
        o->transform().setLocalPosition({-3.5f, zub::y(o), 0});
        tick(2);
        EXPECT_TRUE(piece->uda);
        ASSERT_EQ(parent->transform().children().size(), 2u);
        engine::GameObject* next = &parent->transform().children()[1]->gameObject();
        EXPECT_GE(zub::x(next), g.screenwid);
        EXPECT_LE(zub::x(next), g.screenwid + 3);
        // Off and on again: the replicated piece makes no second successor.
        parent->setActive(false);
        parent->setActive(true);
        tick(3);
        EXPECT_EQ(parent->transform().children().size(), 2u);
        engine::destroy(parent);
        tick();
    }
}

}  // namespace
}  // namespace world
