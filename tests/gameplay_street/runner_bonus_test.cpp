// The runner's bonuses: every holder kind to its state and flags through a head landing, the
// flight (its length, its end over a person 13 to 14 ahead or at the latest 100 frames on, the
// quiet street afterwards, the swoop) and the ride (hidden while borne, back when the companion
// goes, and never stuck without one).
#include "engine/scene/template.hpp"
#include "gameplay/runner/pendulum.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

class BonusTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // Run-start values of the bonuses (the run controller's).
        g.tuvotime = 400;
        g.gromroarframes = 90;
        for (const char* key :
             {"voidportal", "bonus4fly", "fxbutterflies", "fxheart", "tuvoflyaway"})
            g.prefabs[key] =
                engine::Template::fromText(std::string("{\"name\": \"") + key + "\"}", "test", key);
        makerunner(0);
        walkin();
        clearpeople();
    }
    void clearpeople() {
        for (auto& r : std::vector<engine::Ref<enemy>>(g.en))
            if (enemy* p = r.get()) zub::kill(&p->gameObject(), 0);
    }
    /// Lands the runner from (x, 4) on a holder of that kind standing at x.
    fixtureperson* landon(const std::string& kind, float x = 30) {
        hover(x, 4);
        fixtureperson* p = person(x, 0.8f, 1.2f, kind);
        tick();
        hover(x, p->hei + 0.1f);
        runner->hithead(p->getchild("headcollider"));
        return p;
    }
    engine::GameObject* coll() { return runner->coll.get(); }
    engine::GameObject* flycoll() { return runner->flycoll.get(); }
    static bool collideron(engine::GameObject* o) {
        return o && o->getComponent<engine::BoxCollider2D>()->enabled();
    }
};

TEST_F(BonusTest, EveryHolderKindStartsItsStateAndFlags) {
    struct Case {
        const char* kind;
        int state;   // right after the landing
        bool skip;   // the bonus takes over: no bounce
        bool holds;  // no more people
        const char* made;
    } cases[] = {
        {"bonus1", portalstate, false, true, "voidportal(Clone)"},
        {"bonus2", abductionstate, true, true, nullptr},
        {"bonus3", flyingstate, false, false, nullptr},
        {"bonus4", runningstate, false, false, "bonus4fly(Clone)"},  // 1111, then a bounce
        {"bonus5", ridestate, true, false, nullptr},
        {"bonus6", butterflystate, true, false, "fxbutterflies(Clone)"},
        {"bonus7", pencilstate, true, true, "fxheart(Clone)"},
        {"bonus8", busstate, true, false, nullptr},
        {"bonus9", runningstate, false, false, nullptr},
        {"en1", headrunstate, false, false, nullptr},
    };
    float x = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearpeople();
        tick();
        g.nextperson = 50;
        g.nextline = 20;
        g.score = 0;
        g.newbonus = c.kind;
        const int jumps = g.jumpcount;
        landon(c.kind, x += 40);
        EXPECT_EQ(runner->state, c.state);
        EXPECT_EQ(runner->skipbounce, c.skip);
        EXPECT_EQ(std::isinf(g.nextperson), c.holds);
        EXPECT_EQ(g.score, 10);  // every landing scores
        EXPECT_FALSE(g.newbonus.has_value());
        if (c.made) {
            EXPECT_EQ(live(c.made), 1);
        }
        const std::string k = c.kind;
        if (k == "bonus2") {
            EXPECT_EQ(runner->nojump, 9999);
            EXPECT_EQ(runner->d, 15);
            EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
        } else if (k == "bonus3") {
            EXPECT_EQ(g.nextline, 3);
            EXPECT_EQ(g.flyd, 400);
            EXPECT_EQ(runner->nojump, 36);
            EXPECT_EQ(g.jumpcount, jumps + 1);
            EXPECT_FLOAT_EQ(runner->y(), g.ylandnormal + 2);
            EXPECT_NEAR(runner->r(), 360 - 15, 1e-3f);
            EXPECT_FALSE(collideron(coll()));
            EXPECT_TRUE(collideron(flycoll()));
        } else if (k == "bonus4") {
            EXPECT_EQ(g.nextline, 5);
            EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);  // bounced at once
        } else if (k == "bonus5") {
            EXPECT_EQ(g.nextline, 3);
            EXPECT_FLOAT_EQ(runner->y(), g.yland - 100);
            EXPECT_EQ(runner->d, 90);
            EXPECT_EQ(runner->trail->transform().parent(), nullptr);
        } else if (k == "bonus6") {
            EXPECT_FLOAT_EQ(runner->ys, 0.17f);
            EXPECT_EQ(runner->d, 100);
        } else if (k == "bonus7") {
            EXPECT_FLOAT_EQ(runner->ys, 0.2f);
        } else if (k == "bonus8") {
            EXPECT_FLOAT_EQ(runner->y(), g.yland + 0.2f);
            EXPECT_FLOAT_EQ(runner->ys, 0.3f);
            EXPECT_EQ(runner->d, 35);
        } else if (k == "bonus9") {
            EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
        }
        // The pencil rises until gravity turns it (the hover above held gravity off).
        runner->grav = runner->gravnormal;
        // Nothing leaves the runner in a bonus state it cannot get out of.
        ASSERT_TRUE(tickuntil([&] { return runner->state == runningstate; }, 700));
        for (const char* o : {"voidportal(Clone)", "bonus4fly(Clone)", "fxbutterflies(Clone)",
                              "fxheart(Clone)", "tuvoflyaway(Clone)"})
            for (engine::GameObject* go : zub::findallgameobjectswithname(o))
                engine::destroy(go);
        if (runner->trail->transform().parent() == nullptr)
            runner->trail->transform().setParent(&runner->transform(), false);
        runner->r(0);
        g.uphigh = false;
        // The next holder stands on the street again, whichever world this one led to.
        runner->switchbackground(1);
    }
}

TEST_F(BonusTest, TheFlightLastsItsTimeThenEndsOverAPersonThirteenToFourteenAhead) {
    landon("bonus3");
    clearpeople();
    for (int i = 0; i < 399; ++i) {
        tick();
        ASSERT_EQ(runner->state, flyingstate) << i;
    }
    ASSERT_TRUE(runner->canswoop);  // hanging at the top
    tick(3);
    ASSERT_LT(g.flyd, 0);
    person(runner->x() + 20);  // too far ahead
    tick(2);
    EXPECT_EQ(runner->state, flyingstate);
    const float y = runner->y();
    person(runner->x() + 13.5f + runner->xs);
    tick();
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_NEAR(runner->y(), y - 1.7f, 1e-3f);
    EXPECT_FLOAT_EQ(runner->ys, 0.2f * runner->jumpspeed);
    EXPECT_EQ(g.afterflying, 150 - 1);
    EXPECT_EQ(runner->nojump, runner->jumpdelay - 1);
    EXPECT_EQ(live("tuvoflyaway(Clone)"), 1);
    EXPECT_TRUE(collideron(coll()));
    EXPECT_FALSE(collideron(flycoll()));
    EXPECT_NEAR(runner->r(), 0, 1e-3f);
    EXPECT_TRUE(runner->trail->activeSelf());
}

TEST_F(BonusTest, WithNobodyAheadTheFlightEndsAHundredFramesLater) {
    landon("bonus3");
    clearpeople();
    int frames = 0;
    while (runner->state == flyingstate && frames < 1000) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 400 + 102);
    // A dive onto the street does nothing for 150 frames after a flight.
    hover(runner->x(), 4);
    g.afterflying = 150;
    tick();
    press();
    tick();
    release();
    EXPECT_EQ(runner->state, runningstate);
}

// The runner's own template holds the flight's pendulum: still while running, swinging the
// runner from the flight's start with a shrinking amplitude, upright again at its end.
TEST_F(BonusTest, TheTemplatesPendulumSwingsTheFlightAndStopsAtItsEnd) {
    pendulum* p = runner->pend.get();
    ASSERT_NE(p, nullptr) << "the runner's template has no pendulum";
    EXPECT_FALSE(p->swing);
    tick(30);
    EXPECT_NEAR(runner->r(), 0, 1e-3f);  // no swing before the flight
    landon("bonus3");
    clearpeople();
    EXPECT_TRUE(p->swing);
    float lo = 0, hi = 0, early = 0, late = 0;
    for (int i = 0; i < 300; ++i) {
        tick();
        ASSERT_EQ(runner->state, flyingstate);
        float r = runner->r();
        if (r > 180) r -= 360;
        lo = std::min(lo, r), hi = std::max(hi, r);
        if (i < 60) early = std::max(early, std::fabs(r));
        if (i >= 150) late = std::max(late, std::fabs(r));
    }
    EXPECT_LT(lo, -3);  // both ways
    EXPECT_GT(hi, 3);
    EXPECT_LE(std::max(-lo, hi), p->angle + 0.01f);
    EXPECT_LT(late, early / 2);  // friction shrinks it
    for (int i = 0; i < 400 && runner->state == flyingstate; ++i)
        tick();
    ASSERT_EQ(runner->state, runningstate);
    EXPECT_FALSE(p->swing);
    tick(20);
    EXPECT_NEAR(runner->r(), 0, 1e-3f);  // stays upright after the flight
}

TEST_F(BonusTest, ASwoopAtTheTopDivesAndTheRunnerClimbsAgain) {
    pendulum* p = runner->pend.get();
    ASSERT_NE(p, nullptr);
    tick();
    landon("bonus3");
    EXPECT_TRUE(p->swing);
    ASSERT_TRUE(tickuntil([&] { return runner->canswoop; }, 200));
    tick(5);
    runner->nojump = 0;
    p->factor = 0.2f;
    press();
    tick();
    release();
    EXPECT_FALSE(runner->canswoop);
    EXPECT_GT(p->factor, 0.9f);  // restarted from one side at full swing
    const float top = runner->y();
    float low = top;
    for (int i = 0; i < 200 && !runner->canswoop; ++i) {
        tick();
        low = std::min(low, runner->y());
        ASSERT_EQ(runner->state, flyingstate);
    }
    EXPECT_LT(low, top - 2);
    EXPECT_GT(low, g.ylandnormal);  // it never reaches the street
    EXPECT_TRUE(runner->canswoop);  // back at the top
}

TEST_F(BonusTest, TheRunnerIsHiddenWhileTheCompanionBearsItAndComesBackWhenItGoes) {
    fixtureperson* h = landon("bonus5");
    const float hx = h->x();
    engine::GameObject* companion = engine::GameObject::create("bonus5run(Clone)");
    auto* tag = companion->addComponent<fixturetrap>();
    tick(80);
    EXPECT_EQ(runner->state, ridestate);
    g.grom = engine::Ref<bonus5run>::fromHandle(tag->handle());
    for (int i = 0; i < 60; ++i) {
        zub::x(companion, hx + 0.2f * static_cast<float>(i));
        tick();
        EXPECT_EQ(runner->state, ridestate);
        EXPECT_FLOAT_EQ(runner->y(), g.yland - 100);
    }
    EXPECT_FLOAT_EQ(runner->x(), zub::x(companion));
    const float at = runner->x();
    engine::destroy(companion);
    tick();
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FLOAT_EQ(runner->x(), at + 0.5f);
    EXPECT_FLOAT_EQ(runner->y(), g.yland + 2.2f);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
    EXPECT_FLOAT_EQ(runner->xs, runner->runspeed);
    EXPECT_EQ(runner->trail->transform().parent(), &runner->transform());
    EXPECT_FLOAT_EQ(zub::y(runner->trail.get()), runner->trailypos);
    EXPECT_GE(g.linetotal, 9);  // a fresh crowd ahead
    EXPECT_FALSE(runner->riding);
}

// The companion may not be out yet when the roar ends, or never (a missing template, a holder
// gone mid-roar): the runner used to stay hidden under the street for good.
TEST_F(BonusTest, WithoutItsCompanionTheRideEndsSoonAfterTheRoar) {
    landon("bonus5");
    int frames = 0;
    while (runner->state == ridestate && frames < 2000) {
        tick();
        ++frames;
    }
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_GE(frames, 91);
    EXPECT_LE(frames, 91 + 61);
    EXPECT_GT(runner->y(), g.yland + 2);
}

}  // namespace
}  // namespace runnertest
