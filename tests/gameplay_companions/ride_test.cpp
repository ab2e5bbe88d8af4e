// The ride: its length with someone ahead all the way, the early end in its last 99 frames,
// the release and the stop, the footfalls on frames 16 and 36 of its act, the people it runs
// over, and the flight's bearer flying off.
#include "gameplay/companions/bonus5rider.hpp"
#include "gameplay/companions/bonus5run.hpp"
#include "gameplay/companions/tuvoflyaway.hpp"
#include "tests/gameplay_companions/companion_fixture.hpp"

namespace companions {
namespace {

class RideTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        pl = runnerat(0, 0, ridestate);
        shake = follower();
    }
    bonus5run* ride(float x = 0) {
        bonus5run* r = made<bonus5run>("bonus5run", x, g.yland);
        tick();
        return r;
    }
    /// Keeps one person 3 ahead of the ride, out of its reach (no contact).
    void keepahead(bonus5run* r) {
        if (!ahead) ahead = person("en1", r->x() + 3);
        ahead->x(r->x() + 3);
        zub::y(&ahead->gameObject(), 50);
    }
    player* pl = nullptr;
    followplayer* shake = nullptr;
    enemy* ahead = nullptr;
};

TEST_F(RideTest, WithSomeoneAheadItStridesTheFull500Frames) {
    bonus5run* r = ride();
    EXPECT_EQ(g.grom.get(), r);
    EXPECT_EQ(r->d, 499);
    ahead = person("en1", r->x() + 3);
    r->d += 1;  // the person's first frame
    int frames = 1;
    while (r->d > 0 && frames < 600) {
        keepahead(r);
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 500);
    EXPECT_EQ(r->act(), "bonus5runend");
}

TEST_F(RideTest, NobodyAheadInTheLast99FramesEndsItThenReleasesAndStops) {
    bonus5run* r = ride();
    while (r->d > 100) {
        keepahead(r);
        tick();
    }
    zub::kill(&ahead->gameObject());
    tick();
    EXPECT_EQ(r->d, 0);  // d reached 99 with nobody ahead
    EXPECT_EQ(r->act(), "bonus5runend");
    EXPECT_EQ(g.grom.get(), r);
    const float xs0 = r->xs;
    tick(4);
    EXPECT_TRUE(g.grom);
    EXPECT_NEAR(r->xs, xs0 * std::pow(0.9f, 4), 1e-5f);
    g.xnow = 100;
    g.nextbonus = 0;
    tick();
    EXPECT_FALSE(g.grom);  // d -5: the runner is let go
    EXPECT_FLOAT_EQ(g.nextbonus, 120);
    tick(34);
    EXPECT_EQ(r->state, 1);
    tick();
    EXPECT_EQ(r->state, 2);
    const float x = r->x();
    tick(5);
    EXPECT_FLOAT_EQ(r->x(), x);
    const engine::Ref<bonus5run> ref = r;
    view(x + 7.5f);
    tick();
    EXPECT_FALSE(ref);
}

TEST_F(RideTest, FootfallsShakeTheCameraOnFrames16And36UntilTwentyFramesAfterTheEnd) {
    bonus5run* r = ride();
    int steps = 0;
    std::vector<int> frames;
    for (int i = 0; i < 80; ++i) {
        keepahead(r);
        shake->shake = 0;
        tick();
        if (shake->shake == 10) {
            ++steps;
            frames.push_back(r->framenow);
        }
        EXPECT_TRUE(bonus5run::footfall(r->framenow) == (shake->shake == 10));
    }
    EXPECT_EQ(steps, 4);  // two 40-frame strides
    for (int f : frames)
        EXPECT_TRUE(f == 16 || f == 36);
    // After the end: steps while d >= -19 only.
    zub::kill(&ahead->gameObject());
    ahead = nullptr;
    r->d = 50;
    while (r->d > 0)
        tick();
    int late = 0;
    while (r->state == 1) {
        shake->shake = 0;
        tick();
        if (shake->shake == 10) {
            EXPECT_GE(r->d, -19);
            ++late;
        }
    }
    EXPECT_LE(late, 1);
}

TEST_F(RideTest, KnocksOverThePeopleItTouchesInEveryState) {
    bonus5run* r = ride();
    enemy* e = person("en1", r->x() + 1);
    tick(2);
    EXPECT_TRUE(e->uda);
    r->d = -10;  // slowing down
    enemy* f = person("en1", r->x() + 1);
    tick(2);
    EXPECT_TRUE(f->uda);
}

TEST_F(RideTest, TheRiderShowsTheCharacterInPoseOne) {
    g.playername = "p1";
    zub::parseXMLzubanimation("p1rider1");
    bonus5run* r = ride();
    tick();
    auto* rider = r->getchild("rider")->getComponent<bonus5rider1>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->act(), "p1rider1");
}

TEST_F(RideTest, TheBearerDiesTenBehindTheRunnerWhateverItsHeight) {
    pl->state = runningstate;
    auto* t = made<tuvoflyaway>("tuvoflyaway", 0.5f, 20);
    const engine::Ref<tuvoflyaway> ref = t;
    tick(2);
    EXPECT_NEAR(t->r(), 20, 1e-3f);
    EXPECT_EQ(t->act(), "bonus3");
    const float y = t->y();
    tick();
    EXPECT_NEAR(t->y(), y + 0.02f, 1e-5f);
    pl->x(t->x() + 9.9f);
    tick();
    EXPECT_TRUE(ref);
    pl->x(t->x() + 10.1f);
    tick();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace companions
