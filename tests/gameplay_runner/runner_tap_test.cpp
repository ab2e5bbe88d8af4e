// The tap: its casts and their order, the locks, what the dive meets, contacts, head landings,
// the bumper person and the knock-down.
#include <cmath>

#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

class TapTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        makerunner(0);
        walkin();
    }
    /// One tap: down now, up after a frame.
    void tap(engine::Vec2 at = kMiddle) {
        press(at);
        tick();
        release();
        tick();
    }
    void clearpeople() {
        for (auto& r : std::vector<engine::Ref<enemy>>(g.en))
            if (enemy* p = r.get()) zub::kill(&p->gameObject(), 0);
        tick();
    }
};

TEST_F(TapTest, TheFirstCastThatMeetsAHeadWinsAndWithoutOneTheLastCastDecides) {
    // Three directions far apart, so each cast has its own spot on the street.
    const engine::Vec2 dirs[3] = {{0, -1}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    g.direction.assign(std::begin(dirs), std::end(dirs));
    const float x0 = 20, y0 = 4;
    // Where each cast meets a head of 1.2 (top 1.3 plus the collider's half height 0.15).
    const float spot[3] = {x0, x0 + 2.55f, x0 - 2.55f};
    struct Case {
        std::vector<int> heads;  // casts that have a head under them
        int winner;              // -1: no head, the last cast's ground spot
    };
    const Case cases[] = {{{0, 1, 2}, 0}, {{1, 2}, 1}, {{2}, 2}, {{0}, 0}, {{}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "winner " << c.winner);
        hover(x0, y0);
        std::vector<fixtureperson*> people;
        for (int i : c.heads)
            people.push_back(person(spot[i], 1.0f));
        tick();
        hover(x0, y0);
        press();
        tick();
        if (c.winner >= 0) {
            for (size_t k = 0; k < people.size(); ++k)
                EXPECT_EQ(people[k]->hits, c.heads[k] == c.winner ? 1 : 0);
            EXPECT_EQ(runner->state, headrunstate);
        } else {
            EXPECT_EQ(runner->state, crashstate);
            // The last direction's spot, where a circle of 0.4 touches the street.
            EXPECT_NEAR(runner->x(), x0 - (y0 - 0.5f) + runner->runspeed, 0.02f);
        }
        release();
        runner->state = runningstate;
        clearpeople();
    }
}

TEST_F(TapTest, WithTheRunStartDirectionsAStreetDiveLandsWhereTheMinus61CastMeetsIt) {
    const float x0 = 20, y0 = 4;
    hover(x0, y0);
    press();
    tick();
    ASSERT_EQ(runner->state, crashstate);
    const float at61 = x0 + runner->runspeed + (y0 - 0.5f) / std::tan(zub::rad(61));
    const float at60 = x0 + runner->runspeed + (y0 - 0.5f) / std::tan(zub::rad(60));
    // The slide of the crash frame has not started: x is the cast's point.
    EXPECT_NEAR(runner->mainraycast.point.x, at61, 0.01f);
    EXPECT_GT(std::fabs(runner->mainraycast.point.x - at60), 0.05f);
}

TEST_F(TapTest, APressInThePauseCornerNeverDives) {
    fixtureperson* p = person(24, 1.0f);
    tick();
    hover(22, 4);
    tap(kPauseCorner);
    EXPECT_EQ(p->hits, 0);
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FALSE(runner->pressing);
    hover(22, 4);
    tap(kMiddle);
    EXPECT_EQ(p->hits, 1);
    EXPECT_EQ(runner->state, headrunstate);
}

TEST_F(TapTest, AHeldPressDivesOnceAndATapInTheLockIsLostNotQueued) {
    // A thing under the runner that uses the tap up and nothing else.
    thing("pencil", "enemyattack", "hazard", 20, 1, 40, 0.5f);
    tick();
    hover(20, 4);
    g.headcount = 5;
    press();
    tick();
    EXPECT_EQ(g.headcount, 0);  // taken
    EXPECT_TRUE(runner->pressing);
    g.headcount = 5;
    tick(10);
    EXPECT_EQ(g.headcount, 5);  // still the same press
    release();
    tick();
    EXPECT_FALSE(runner->pressing);
    // Locked for a few frames: the press is lost, even once the lock is over.
    runner->nojump = 3;
    press();
    tick(6);
    EXPECT_EQ(g.headcount, 5);
    release();
    tick();
    press();
    tick();
    EXPECT_EQ(g.headcount, 0);
}

TEST_F(TapTest, AfterAFlightOrWithTheRobotAStreetDiveDoesNothing) {
    for (int with : {0, 1}) {
        SCOPED_TRACE(with);
        engine::GameObject* robot = with ? engine::GameObject::create("bonus4fly(Clone)") : nullptr;
        if (!with) g.afterflying = 100;
        hover(20, 4);
        tap();
        EXPECT_EQ(runner->state, runningstate);
        EXPECT_NEAR(runner->y(), 4, 1e-4f);
        if (robot) zub::kill(robot, 0);
        g.afterflying = 0;
        tick();
    }
}

TEST_F(TapTest, DivingIntoACanOrOntoTheCopEndsTheRunTheirOwnWay) {
    engine::GameObject* can = thing("garbage(Clone)", "obstacle", "obstacle", 22, 0.6f, 1.4f, 1);
    tick();
    hover(20.5f, 3);
    runner->xdiv = 0.92f;  // as an earlier crash of the run (before a continue) left it
    tap();
    EXPECT_EQ(can->getComponent<fixturetrap>()->hits, 1);
    EXPECT_EQ(runner->state, crashstate);
    EXPECT_TRUE(runner->act().empty());  // inside the can
    EXPECT_FALSE(runner->trail->activeSelf());
    EXPECT_EQ(runner->xdiv, 0.f);
    const float x = runner->x();
    tick(30);
    EXPECT_NEAR(runner->x(), x, runner->runspeed + 1e-4f);  // it stays in the can
}

TEST_F(TapTest, DivingOntoTheCopIsACrash) {
    engine::GameObject* cop = thing("cop2(Clone)", "obstacle", "obstacle", 22, 0.6f, 1.4f, 1);
    tick();
    hover(20.5f, 3);
    tap();
    EXPECT_EQ(cop->getComponent<fixturetrap>()->hits, 1);
    EXPECT_EQ(runner->state, crashstate);
    EXPECT_FLOAT_EQ(runner->xdiv, 0.99f - 0.01f * 1);
}

TEST_F(TapTest, APencilKnocksTheRunnerDownOnlyInTheDrawingWorld) {
    thing("pencil", "enemyattack", "hazard", 20, 1, 40, 0.5f);
    tick();
    hover(20, 4);
    tap();
    EXPECT_FLOAT_EQ(runner->xs, runner->runspeed);  // elsewhere the tap is only used up
    g.bgnow = 14;
    hover(20, 4);
    press();
    tick();
    EXPECT_EQ(runner->xs, 0.f);
    EXPECT_EQ(runner->nojump, 9999 - 1);
    EXPECT_FLOAT_EQ(runner->ys, -0.03f);
    EXPECT_FLOAT_EQ(runner->grav, 3 * runner->gravnormal);
    EXPECT_EQ(runner->d, 30);
    tick(30);
    EXPECT_EQ(runner->d, 0);
}

TEST_F(TapTest, FallingOntoAHeadLandsByContactButRisingThroughALowHeadDoesNot) {
    fixtureperson* p = person(20);
    tick();
    // Rising through it low over the street: nothing.
    hover(20, 0.9f);
    runner->ys = 0.05f;
    tick(3);
    EXPECT_EQ(p->hits, 0);
    EXPECT_EQ(runner->state, runningstate);
    // Falling onto it: a landing, scored, and a head run starts.
    hover(20, 1.9f);
    runner->ys = -0.15f;
    const int score = g.score;
    EXPECT_TRUE(tickuntil([&] { return p->hits > 0; }, 10));
    EXPECT_EQ(g.score, score + g.pts);
    EXPECT_EQ(runner->state, headrunstate);
    EXPECT_EQ(runner->ontop.get(), p);
}

TEST_F(TapTest, NoContactCountsWhileTrampoliningOrInTheLockUnlessUpHigh) {
    fixtureperson* p = person(20);
    tick();
    runner->trampolining = true;
    hover(20, 1.9f);
    runner->ys = -0.15f;
    tick(4);
    EXPECT_EQ(p->hits, 0);
    runner->trampolining = false;
    hover(20, 1.9f);
    runner->ys = -0.15f;
    runner->nojump = 50;
    tick(4);
    EXPECT_EQ(p->hits, 0);
    g.uphigh = true;
    runner->state = runningstate;
    runner->setpos(19.2f, 2.5f);  // falls onto the head 8 frames later, still in the lock
    runner->ys = -0.15f;
    EXPECT_TRUE(tickuntil([&] { return p->hits > 0; }, 12));
    EXPECT_GT(runner->nojump, 0);
}

TEST_F(TapTest, ADiveFromHighUpMakesOneBumperPersonAndLandsOnItHoweverNarrow) {
    g.enemytype = {"en19"};  // a head far narrower than the casts can be trusted to meet
    g.uphigh = true;
    hover(20, 6);
    tap();
    // The dive met the street: a person is made there and landed on, the frame after.
    const std::vector<engine::GameObject*> made = zub::findallgameobjectswithname("en19(Clone)");
    ASSERT_EQ(made.size(), 1u);
    auto* bumper = made[0]->getComponent<fixtureperson>();
    EXPECT_EQ(bumper->hits, 1);
    EXPECT_EQ(runner->state, headrunstate);
    EXPECT_EQ(runner->ontop.get(), bumper);
    EXPECT_FALSE(g.uphigh);  // low again: the duck chain is over
    tick(60);
    EXPECT_EQ(zub::findallgameobjectswithname("en19(Clone)").size(), 1u);
}

TEST_F(TapTest, ABumperThatCannotBeMadeFallsBackToTheStreet) {
    g.enemytype = {"nosuchperson"};
    g.uphigh = true;
    hover(20, 6);
    tap();
    EXPECT_EQ(runner->state, crashstate);
    tick(30);
    EXPECT_EQ(runner->state, crashstate);
}

TEST_F(TapTest, AMarkedPersonIsLandedOnWhereverItIsAndOneWithoutAHeadIsDivedPast) {
    fixtureperson* far = person(40);
    tick();
    g.targeted = far;
    hover(20, 4);
    tap();
    EXPECT_EQ(far->hits, 1);
    EXPECT_NEAR(runner->x(), 40, 0.2f);
    EXPECT_EQ(runner->state, headrunstate);
    // Without its head: no landing on it and no "hit" for it; the tap dives as usual.
    fixtureperson* headless = person(60);
    tick();
    zub::kill(&headless->transform().find("headcollider")->gameObject(), 0);
    g.targeted = headless;
    hover(50, 4);
    tap();
    EXPECT_EQ(headless->hits, 0);
    EXPECT_TRUE(log.contains("has no head collider"));
    EXPECT_EQ(runner->state, crashstate);  // the street below
}

TEST_F(TapTest, AHeadWithoutAReceiverIsLoggedAndTheLandingGoesOn) {
    // A head collider with nobody above it to answer "hit".
    engine::GameObject* head = engine::GameObject::create("headcollider");
    head->setTag("head");
    head->setLayer(engine::LayerMask::nameToLayer("head"));
    zub::setpos(head, 22, 1.15f);
    auto* box = head->addComponent<engine::BoxCollider2D>();
    box->size = {1, 0.3f};
    box->isTrigger = true;
    tick();
    hover(20.9f, 3.5f);
    const int score = g.score;
    tap();
    EXPECT_TRUE(log.contains("'hit' on 'headcollider' has no receiver; skipped"));
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(g.score, score + g.pts);
    EXPECT_EQ(runner->state, headrunstate);
    EXPECT_EQ(runner->ontop.get(), nullptr);
}

TEST_F(TapTest, APersonThatGoesWithItsHitLeavesNoPersonUnderTheRunner) {
    fixtureperson* p = person(22);
    p->dieonhit = true;
    line(23, 3);
    tick();
    hover(20.9f, 3.5f);
    press();
    tick();
    EXPECT_EQ(runner->state, headrunstate);
    EXPECT_EQ(runner->ontop.get(), nullptr);
    // The head run goes on from the runner's own place.
    tick(40);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(TapTest, ALandingWhileHangingPunchesAndNeverBounces) {
    fixtureperson* p = person(20);
    tick();
    runner->state = flyingstate;
    const int jumps = g.jumpcount;
    runner->hithead(&p->transform().find("headcollider")->gameObject());
    EXPECT_EQ(p->hits, 1);
    EXPECT_EQ(runner->state, flyingstate);
    EXPECT_EQ(g.jumpcount, jumps);
    EXPECT_EQ(live("fxbounce(Clone)"), 1);
}

TEST_F(TapTest, ABonusBounceBouncesAtOnceAndEndsInFreeFlight) {
    fixtureperson* p = person(20);
    tick();
    runner->state = bonusbouncestate;
    runner->hithead(&p->transform().find("headcollider")->gameObject());
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
    EXPECT_EQ(runner->nojump, runner->jumpdelay);
}

}  // namespace
}  // namespace runnertest
