// The scooter rider: when it may come out, its darts and brakes, its payout on every landing,
// the stretch it may use and the hand-back, and the street handed back whatever ends it early.
#include "engine/tween/tween_system.hpp"
#include "gameplay/street/movingpindo.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace street {
namespace {

class Scooter : public StreetTest {
protected:
    /// The rider made at x as the spawner makes it, after its first three frames (rolling in).
    movingpindo* rider(float x = 12) {
        movingpindo* m = made<movingpindo>("en29", x);
        g.nextperson = world::kInf;
        tick(3);
        return m;
    }
};

TEST_F(Scooter, NeverComesOutWhileTheRobotOrTheFlightIsOutOrTheRunnerFlies) {
    struct Case {
        const char* what;
        const char* object;
        int state;
    } cases[] = {{"the robot", "bonus4fly(Clone)", runningstate},
                 {"the flight holder", "bonus3(Clone)", runningstate},
                 {"flying", nullptr, flyingstate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runner(c.state, 0, 0);
        engine::GameObject* other = c.object ? engine::GameObject::create(c.object) : nullptr;
        movingpindo* m = made<movingpindo>("en29", 12);
        const engine::Ref<movingpindo> ref = m;
        g.nextperson = world::kInf;
        tick();
        EXPECT_FALSE(ref);
        EXPECT_FLOAT_EQ(g.nextperson, 13);
        EXPECT_TRUE(g.en.empty());
        if (other) engine::destroy(other);
        tick();
    }
}

TEST_F(Scooter, RollsInDartsAheadBrakesAndLetsTheRunnerPassAgain) {
    player* pl = runner(runningstate, 0, 5);
    movingpindo* m = rider();
    EXPECT_TRUE(held());
    EXPECT_FLOAT_EQ(m->xmax, movingpindo::kNoEnd);
    EXPECT_EQ(m->flipX(), -1.f);
    EXPECT_EQ(m->state, movingpindo::waiting);
    EXPECT_NEAR(m->x(), g.camxmax + 3 + 0.03f, 1e-4f);  // rolling in at 0.03

    pl->x(m->x() - 0.9f);  // the runner reaches it: the dart starts
    tick();
    ASSERT_EQ(m->state, movingpindo::forwardstate);
    EXPECT_GE(m->offset, 3);
    EXPECT_LE(m->offset, 4.5f);
    EXPECT_GE(m->maxspeed, 0.15f);
    EXPECT_LE(m->maxspeed, 0.2f);
    // 20 % faster every frame from its speed, never more than 20 % past the top speed.
    for (int i = 0; i < 30 && m->state == movingpindo::forwardstate; ++i) {
        const float x0 = m->x(), xs0 = m->xs;
        tick();
        EXPECT_NEAR(m->x(), x0 + xs0, 1e-5f);
        EXPECT_NEAR(m->xs, xs0 < m->maxspeed ? 1.2f * xs0 : xs0, 1e-6f);
        EXPECT_LE(m->xs, 1.2f * m->maxspeed);
    }
    ASSERT_EQ(m->state, movingpindo::backwardstate);  // ran `offset` ahead: it brakes
    EXPECT_GT(m->x(), pl->x() + 3);
    EXPECT_GE(m->offset, -2);
    EXPECT_LE(m->offset, -0.5f);
    tick(60);
    EXPECT_LE(m->xs, 0.011f);
    EXPECT_EQ(m->state, movingpindo::backwardstate);
    pl->x(m->x() + 2.1f);  // passed by the runner: the next dart
    tick();
    EXPECT_EQ(m->state, movingpindo::forwardstate);
    EXPECT_TRUE(held());  // no one else on the street while it rides
}

TEST_F(Scooter, EveryLandingPaysAndTheOneWithFewerThanFifteenLeftHandsTheStreetBack) {
    runner(runningstate, 0, 5);
    g.multiplier = 3;
    g.enemycount = 40;
    g.movingenemyspacing = 30;
    g.xnow = 100;
    g.nextbonus = 0;
    movingpindo* m = rider();
    const float first = m->x();
    g.got = 0;
    m->hit();
    EXPECT_EQ(g.got, 150);
    EXPECT_FLOAT_EQ(m->xmax, first + 45);  // the stretch is fixed at the first landing
    EXPECT_EQ(m->state, movingpindo::dizzystate);
    EXPECT_GE(m->d, 1);
    EXPECT_LE(m->d, 21);
    EXPECT_TRUE(held());
    m->x(first + 20);  // 25 left
    m->hit();
    EXPECT_EQ(g.got, 300);
    EXPECT_FLOAT_EQ(m->xmax, first + 45);
    EXPECT_TRUE(held());

    m->x(first + 30.5f);  // 14.5 left
    m->hit();
    EXPECT_EQ(g.got, 450);
    EXPECT_FALSE(held());
    EXPECT_FLOAT_EQ(g.nextperson, std::max(g.camxmax + 0.5f, m->x() + g.closerange));
    EXPECT_FLOAT_EQ(m->xmax, g.nextperson);
    EXPECT_EQ(m->d, 99999);  // dizzy until left behind
    EXPECT_GE(g.nextmovingenemy, g.enemycount + 30);
    EXPECT_LE(g.nextmovingenemy, g.enemycount + 40);
    EXPECT_FLOAT_EQ(g.nextbonus, 115);
    m->hit();
    EXPECT_EQ(g.got, 600);
}

TEST_F(Scooter, DizzyForAMomentThenDartsAgainAndGoesWhenLeftTenBehind) {
    player* pl = runner(runningstate, 0, 5);
    movingpindo* m = rider();
    m->hit();
    const int frames = m->d;
    tick(frames - 1);
    EXPECT_EQ(m->state, movingpindo::dizzystate);
    tick();
    EXPECT_EQ(m->state, movingpindo::forwardstate);

    m->hit();
    const engine::Ref<movingpindo> ref = m;
    pl->x(m->x() + 10.5f);
    tick();
    EXPECT_FALSE(ref);
}

TEST_F(Scooter, ARunEndOrACrashSendsItAwayRightwards) {
    player* pl = runner(runningstate, 0, 5);
    movingpindo* m = rider();
    pl->x(m->x() - 0.9f);
    tick();
    ASSERT_EQ(m->state, movingpindo::forwardstate);
    pl->state = crashstate;
    tick();
    EXPECT_EQ(m->state, movingpindo::runawaystate);
    m->xs = 0.01f;
    tick();
    EXPECT_FLOAT_EQ(m->xs, 0.04f);
    tick();
    EXPECT_FLOAT_EQ(m->xs, 0.0408f);
    for (int i = 0; i < 200; ++i)
        tick();
    EXPECT_GE(m->xs, 0.15f);
    EXPECT_LE(m->xs, 0.153f);

    g.endgame = 1;  // a dart once the run has ended never turns back
    m->lunge();
    EXPECT_FLOAT_EQ(m->offset, 999);
}

// It holds the street at +infinity until its hand-back; whatever ends it before that used to
// leave the street empty for the rest of the run.
TEST_F(Scooter, ARiderThatGoesBeforeItsHandBackHandsTheStreetBack) {
    struct Case {
        const char* what;
        int how;
    } cases[] = {{"high up over a duck chain", 0},
                 {"dizzy and left behind", 1},
                 {"left of the view", 2},
                 {"cleared with the street", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commonclass::clearenemies();
        g.uphigh = false;
        view(0);
        player* pl = runner(runningstate, 0, 5);
        movingpindo* m = rider();
        const engine::Ref<movingpindo> ref = m;
        ASSERT_TRUE(held());
        switch (c.how) {
            case 0:
                pl->x(m->x() - 0.9f);
                tick();
                g.uphigh = true;
                pl->y(10.5f);
                break;
            case 1:
                m->hit();
                pl->x(m->x() + 11);
                break;
            case 2:
                view(m->x() + 20);
                break;
            case 3:
                commonclass::clearenemies();
                break;
        }
        tick(2);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(held());
        EXPECT_GE(g.nextperson, g.camxmax);
    }
}

// Landings in quick succession each started a tilt: the tweens piled up on the act.
TEST_F(Scooter, ALandingDuringTheTiltReplacesItInsteadOfStackingAnother) {
    runner(runningstate, 0, 5);
    movingpindo* m = rider();
    engine::GameObject* shown = m->actgo.get();
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < 3; ++i) {
        m->hit();
        tick(3);
    }
    EXPECT_EQ(engine::tween::killTweensOf(shown->transform()), 2);
    for (int i = 0; i < 3; ++i) {
        m->hit();
        tick(3);
    }
    tick(60);
    EXPECT_NEAR(zub::r(shown), 0, 1e-3f);
}

}  // namespace
}  // namespace street
