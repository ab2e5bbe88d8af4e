// The chaser: the walk-in, its speeds and the left bound, catching up beside a runner that stops
// or crashes, backing off while a bonus holder or the scooter rider is out, parking in the special
// worlds, and its place outside the run lists.
#include "gameplay/street/cop.hpp"
#include "gameplay/street/movingenemy.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace street {
namespace {

class Chaser : public StreetTest {
protected:
    /// The chaser of the run scene past the walk-in, put at x and chasing, with the runner stand
    /// at rx in `state`.
    cop* chaser(float x, float rx, int state = runningstate) {
        pl = runner(introstate, 0, rx);
        cop* c = made<cop>("cop", x);
        tick(3);
        pl->state = runningstate;
        pl->xs = 0.12f;
        tick();
        pl->state = state;
        c->x(x);
        c->xs = 0.1f;
        c->state = cop::accelstate;
        return c;
    }
    player* pl = nullptr;
};

TEST_F(Chaser, ClosesInDuringTheWalkInThenStartsChasing) {
    player* p = runner(introstate, 0, 0);
    cop* c = made<cop>("cop", -3);
    tick(2);
    EXPECT_EQ(c->state, cop::beforerun);
    for (int i = 0; i < 20; ++i) {
        p->x(0.12f * static_cast<float>(i));
        tick();
        EXPECT_NEAR(c->x(), p->x() - (2.7f - 0.014f * static_cast<float>(i)), 1e-4f);
    }
    p->state = runningstate;
    p->xs = 0.12f;
    tick();
    EXPECT_EQ(c->state, cop::accelstate);
    EXPECT_GE(c->targetx, 0);
    EXPECT_LE(c->targetx, 1);
    EXPECT_EQ(c->act(), "coprun");
}

TEST_F(Chaser, NeverFasterThan016NorMoreThan25LeftOfTheView) {
    cop* c = chaser(0, 40);
    float prev = c->xs;
    for (int i = 0; i < 100; ++i) {
        view(c->x() + 5);  // the chaser left of the view: it chases
        tick();
        EXPECT_LE(c->xs, 0.16f);
        EXPECT_NEAR(c->xs, std::min(0.16f, prev + 0.001f), 1e-5f);
        prev = c->xs;
    }
    EXPECT_FLOAT_EQ(c->xs, 0.16f);
    view(c->x() + 10);  // left behind by the view
    tick();
    EXPECT_FLOAT_EQ(c->x(), g.camxmin - 2.5f);
}

TEST_F(Chaser, CatchesUpAndStandsBesideARunnerThatStopsOrCrashes) {
    struct Case {
        const char* what;
        int state;
        float rxs, ry, rx;  // the runner's speed, height and place relative to the chaser
        bool turns;
    } cases[] = {{"stopped ahead", runningstate, 0, 0.1f, 2, false},
                 {"crashed ahead", crashstate, 0.12f, 0.1f, 2.5f, false},
                 {"behind and up high", runningstate, 0.12f, 3, -1, true},
                 {"crashed behind", crashstate, 0, 0.1f, -0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view(-20);
        cop* k = chaser(10, 10 + c.rx, c.state);
        k->xs = 0.12f;
        pl->xs = c.rxs;
        pl->y(c.ry);
        const float flip = k->flipX();
        for (int i = 0; i < 60 && k->state == cop::accelstate; ++i)
            tick();
        EXPECT_EQ(k->state, cop::waitingstate);
        EXPECT_FLOAT_EQ(k->xs, 0);
        EXPECT_EQ(k->d, 10);
        EXPECT_EQ(k->act(), "copstand");
        EXPECT_GT(k->x(), pl->x() - 2.65f - 0.12f);
        EXPECT_EQ(k->flipX(), c.turns ? -flip : flip);
        if (c.turns) {
            EXPECT_GE(k->x(), pl->x() + 1);
        }
        engine::destroy(&k->gameObject());
        tick();
    }
}

TEST_F(Chaser, StandsTenRunningFramesThenFallsBackFacingForward) {
    view(-20);
    cop* k = chaser(10, 9, crashstate);
    pl->y(3);
    for (int i = 0; i < 60 && k->state == cop::accelstate; ++i)
        tick();
    ASSERT_EQ(k->state, cop::waitingstate);
    tick(30);  // the runner is not running: the chaser waits
    EXPECT_EQ(k->state, cop::waitingstate);
    pl->state = runningstate;
    tick(9);
    EXPECT_EQ(k->state, cop::waitingstate);
    tick();
    EXPECT_EQ(k->state, cop::decelstate);
    EXPECT_GT(k->flipX(), 0);
}

TEST_F(Chaser, BacksOffTheViewWhileAHolderOrTheScooterIsOutAndWaitsAfter) {
    for (const char* kind : {"bonus6", "en29"}) {
        SCOPED_TRACE(kind);
        view(0);
        cop* k = chaser(3, 8);
        // Registered on the street (no need for it to ride or place itself here).
        engine::GameObject* o = engine::GameObject::create(std::string(kind) + "(Clone)");
        enemy* e = o->addComponent<enemy>();
        e->setEnabled(false);
        g.en.emplace_back(e);
        tick(31);  // half a second at most
        EXPECT_TRUE(k->adabonus);
        tick(150);
        EXPECT_EQ(k->state, cop::decelstate);
        EXPECT_FLOAT_EQ(k->xs, -1);
        EXPECT_FLOAT_EQ(k->x(), g.camxmin - 2.5f);  // off the view, and it stays there
        engine::destroy(o);
        tick(31);
        EXPECT_FALSE(k->adabonus);
        tick();
        EXPECT_FLOAT_EQ(k->xs, 0);  // stops at once
        // Chases again only once its counter of 120 frames has run out.
        int waited = 0;
        while (k->state == cop::decelstate && waited < 1000) {
            tick();
            ++waited;
        }
        EXPECT_GE(waited, 110);
        EXPECT_EQ(k->state, cop::accelstate);
        EXPECT_FLOAT_EQ(k->xs, 0.12f);
        engine::destroy(&k->gameObject());
        tick();
    }
}

TEST_F(Chaser, AfterACrashItRunsInAt012AndStopsBesideTheRunner) {
    view(0);
    cop* k = chaser(3, 12);
    k->state = cop::decelstate;
    k->xs = 0;
    k->d = 500;
    pl->state = crashstate;
    pl->xs = 0;
    tick();
    EXPECT_EQ(k->state, cop::accelstate);
    tick(2);
    EXPECT_GE(k->xs, 0.119f);
    EXPECT_LE(k->xs, 0.122f);
    for (int i = 0; i < 200 && k->state != cop::waitingstate; ++i)
        tick();
    EXPECT_EQ(k->state, cop::waitingstate);
    EXPECT_GT(k->x(), 12 - 2.65f);
    EXPECT_LT(k->x(), 12);
}

TEST_F(Chaser, ParksInASpecialWorldAndOnReturnWaitsForTheJumpLock) {
    view(0);
    cop* k = chaser(3, 8);
    g.bgnow = 12;
    tick();
    EXPECT_EQ(k->state, cop::parked);
    EXPECT_FLOAT_EQ(k->x(), 0);
    g.bgnow = 1;
    pl->nojump = 20;
    tick(5);
    EXPECT_EQ(k->state, cop::parked);
    pl->nojump = 0;
    tick();
    EXPECT_EQ(k->state, cop::accelstate);
}

// The scene's chaser used to be listed with the traps: clearing the street destroyed it.
TEST_F(Chaser, ClearingTheStreetLeavesTheChaserAlone) {
    cop* k = chaser(3, 8);
    const engine::Ref<cop> ref = k;
    for (const auto& r : g.misc)
        EXPECT_NE(r.get(), &k->gameObject());
    commonclass::clearenemies();
    commonclass::removepeopleafter(-50);
    tick();
    EXPECT_TRUE(ref);
    EXPECT_GT(k->x(), 0);
}

}  // namespace
}  // namespace street
