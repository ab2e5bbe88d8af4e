// The run camera: its horizontal lag after jumps, the distances by state, the vertical rules,
// the shakes and the stop.
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

// Holds the run still so that the camera alone moves: a test places the runner with put() and
// compares the camera with the runner's x less 2.5, the usual distance.
class CameraTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        makerunner(0);
        walkin();
        tick(41);  // past the first zoom
        // The runner's own loop stands still; the camera follows wherever the test puts it,
        // as if the run had not jumped yet.
        g.paused = 1;
        g.jumpcount = 0;
        follow->jumpnow = 0;
        follow->jd = 20;
    }
    void put(float x, float y) { runner->setpos(x, y); }
};

TEST_F(CameraTest, BeforeTheFirstJumpTheCameraSnapsToTheRunner) {
    for (float x : {3.f, 10.f, 10.5f}) {
        put(x, 0.1f);
        tick();
        EXPECT_FLOAT_EQ(camx(), x - 2.5f);
        // A divisor of 1 closes the whole gap in one tick, however far the runner was moved.
        EXPECT_EQ(follow->xdiv, 1.f);
    }
}

TEST_F(CameraTest, AfterAJumpItLags20FramesThenCatchesUpFasterWhileTheRunnerIsUp) {
    put(10, 3);
    tick();
    g.jumpcount = 1;
    put(14, 3);
    // Frames after the jump and the divisor of each.
    std::vector<float> want(20, 20.f);
    // Twelve frames from 19 down to 8, then two more at the floor of 8, make 34 with the first 20.
    for (float d = 19; d >= 8; --d)
        want.push_back(d);
    want.insert(want.end(), {8.f, 8.f});
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const float before = camx();
        tick();
        EXPECT_EQ(follow->xdiv, want[i]);
        // The camera starts at 7.5 and aims for 11.5, so the first step is 4 / 20 = 0.2, to 7.7.
        EXPECT_NEAR(camx(), before + (14 - 2.5f - before) / want[i], 1e-4f);
    }
    // Back on the ground the divisor is 20 again.
    put(20, 0.3f);
    tick();
    EXPECT_EQ(follow->xdiv, 20.f);
    // The next jump lags again.
    put(20, 3);
    g.jumpcount = 2;
    tick(5);
    EXPECT_EQ(follow->xdiv, 20.f);
    // jumpnow still names the first jump five frames into the second one's lag.
    EXPECT_EQ(follow->jumpnow, 1);
}

TEST_F(CameraTest, ItStaysFurtherBehindOnTheCrashAndCentresForThePencil) {
    struct Case {
        int state;
        float xspace;
    };
    for (const Case& c : {Case{runningstate, 2.5f}, Case{crashstate, 2.9f},
                          Case{pencilstate, 6.f}, Case{headrunstate, 2.5f}}) {
        SCOPED_TRACE(c.state);
        runner->state = c.state;
        put(30, 0.1f);
        tick();
        EXPECT_FLOAT_EQ(follow->xspace, c.xspace);
        // No jump has been counted, so one tick shows the full distance.
        EXPECT_FLOAT_EQ(camx(), 30 - c.xspace);
    }
}

TEST_F(CameraTest, ItRisesOnlyAboveSixAndAHalfOrAboveSixOnADuckChainAndNeverGoesBelowZero) {
    struct Case {
        float y, ys;
        bool uphigh;
        float target;
    };
    // The target is y - 6.5, or y - 6 when uphigh, and at least 0: 8.5 gives 2 or 2.5. Falling at
    // -0.31 loses the uphigh rule, so the target is 2 again.
    const Case cases[] = {
        {6.4f, 0, false, 0},      {8.5f, 0, false, 2.f},  {0.1f, 0, false, 0},
        {6.4f, 0, true, 0.4f},    {8.5f, 0, true, 2.5f},  {8.5f, -0.31f, true, 2.f},
        {5.9f, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " uphigh " << c.uphigh);
        g.uphigh = c.uphigh;
        runner->ys = c.ys;
        put(10, c.y);
        // With a divisor of 10 a tenth of the gap closes each tick, so 200 ticks leave far less
        // than the tolerance.
        tick(200);
        EXPECT_NEAR(follow->ny, c.target, 1e-5f);
        EXPECT_NEAR(camy(), c.target, 1e-3f);
        EXPECT_EQ(follow->ydiv, c.uphigh && c.ys > -0.3f ? 10.f : 2.f);
    }
}

TEST_F(CameraTest, AShakeOfNFramesJoltsEachOfThemAnewAndThenEnds) {
    put(10, 8.5f);
    tick(100);
    follow->shake = 4;
    std::vector<float> jolts;
    for (int left = 4; left >= 1; --left) {
        SCOPED_TRACE(left);
        tick();
        const float dx = camx() - (10 - 2.5f);
        const float dy = camy() - follow->ny;
        // An odd count jolts left only, an even one right and up. dy is exactly 0 straight after
        // an even frame, so no jolt carries over into the next.
        if (left % 2 == 1) {
            EXPECT_LE(dx, -0.05f + 1e-5f);
            EXPECT_GE(dx, -0.25f - 1e-5f);
            EXPECT_EQ(dy, 0.f);
        } else {
            EXPECT_GE(dx, 0.05f - 1e-5f);
            EXPECT_LE(dx, 0.25f + 1e-5f);
            EXPECT_GE(dy, 0.05f - 1e-5f);
            EXPECT_LE(dy, 0.25f + 1e-5f);
        }
        jolts.push_back(std::fabs(dx));
    }
    EXPECT_EQ(follow->shake, 0);
    // Four equal jolts would mean that the size is not drawn anew each frame.
    EXPECT_FALSE(jolts[0] == jolts[1] && jolts[1] == jolts[2] && jolts[2] == jolts[3]);
    tick();
    EXPECT_FLOAT_EQ(camx(), 10 - 2.5f);
}

TEST_F(CameraTest, InASpecialWorldTheCameraKeepsToTheGroundLineAndTheShakeNeverCountsDown) {
    g.bgnow = 12;
    put(10, 8.5f);
    follow->shake = 3;
    tick(5);
    EXPECT_EQ(camy(), 0.f);
    // The count stays at 3 after five ticks, so the camera is still jolted sideways below.
    EXPECT_EQ(follow->shake, 3);
    EXPECT_NE(camx(), 10 - 2.5f);
}

TEST_F(CameraTest, WithStopFollowNeitherEasingNorShakeApplies) {
    put(10, 8.5f);
    tick(50);
    const float x = camx(), y = camy();
    g.stopfollow = true;
    follow->shake = 5;
    // Far from the resting place, so that any easing would show.
    put(40, 20);
    tick(10);
    EXPECT_EQ(camx(), x);
    EXPECT_EQ(camy(), y);
    EXPECT_EQ(follow->shake, 5);
}

TEST_F(CameraTest, ImpactsShakeTheCamera) {
    // The runner's own loop has to run again for it to fall: from 0.2 at -0.5 a frame it meets the
    // street in one tick.
    g.paused = 0;
    hover(20, 0.2f);
    runner->ys = -0.5f;
    tick();
    ASSERT_EQ(runner->state, crashstate);
    EXPECT_EQ(follow->shake, 20 - 1);  // the crash's 20, one of them spent
}

}  // namespace
}  // namespace runnertest
