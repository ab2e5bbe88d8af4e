// The flying obstacles: the five phases and their timings, the engine loop, the line of 15,
// the achievement for three helicopters avoided, and the obstacle that leaves (with its loop)
// whenever the run will not let it go on.
#include "framework/music.hpp"
#include "gameplay/street/helicopter.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace street {
namespace {

class Obstacles : public StreetTest {
protected:
    static constexpr float kCamSpeed = 0.12f;  // the camera follows a running runner

    helicopter* obstacle(const std::string& kind) {
        helicopter* h = made<helicopter>(kind, g.camxmax + 3, 4.8f);
        tick();
        return h;
    }
    /// Scrolls until the obstacle goes (at most `limit` frames); its frames of life.
    int flyout(helicopter* h, int limit = 2000) {
        const engine::Ref<helicopter> ref = h;
        int n = 0;
        while (ref && n < limit) {
            scroll(1, kCamSpeed);
            ++n;
        }
        return n;
    }
    int loops() const { return live("zhelicopter"); }
};

TEST_F(Obstacles, WaitComeInClearTheStreetHoverAndSweepInTurn) {
    runner(runningstate, 0, 5);
    // Still beyond the right edge when the obstacle arrives: sent off then.
    const engine::Ref<enemy> ahead = person("en4", g.camxmax + 25);
    helicopter* h = obstacle("helicopter1");
    const engine::Ref<helicopter> ref = h;
    g.nextperson = 40;
    EXPECT_TRUE(h->ischopper);
    EXPECT_FLOAT_EQ(h->forwardangle, 20);
    ASSERT_EQ(g.enfly.size(), 1u);

    // Waiting off screen for 100 frames; the engine loop from its 21st.
    int frame = 1;
    for (; frame < 100; ++frame) {
        EXPECT_FLOAT_EQ(h->x(), g.camxmax + 3);
        EXPECT_EQ(loops(), frame >= 21 ? 1 : 0) << frame;
        scroll(1, kCamSpeed);
    }
    EXPECT_NE(h->sfx.get(), nullptr);
    ASSERT_TRUE(ahead);

    // Coming in at 0.05 against the camera's 0.12: 3 units in 43 frames.
    int comein = 0;
    float x = h->x();
    while (g.nextperson == 40 && comein < 100) {
        scroll(1, kCamSpeed);
        ++comein;
        if (g.nextperson == 40) {
            EXPECT_NEAR(h->x() - x, 0.05f, 1e-4f);
            x = h->x();
        }
    }
    EXPECT_GE(comein, 42);
    EXPECT_LE(comein, 45);
    EXPECT_FLOAT_EQ(g.nextperson, g.camxmax + 1);
    EXPECT_EQ(g.linetotal, 15);
    EXPECT_GE(g.nextline, 35);
    EXPECT_LE(g.nextline, 43);
    EXPECT_TRUE(!ahead || ahead->x() == -100);
    EXPECT_EQ(traces("Helicopter set nextperson at "), 1);

    // Hovering 100 to 140 frames at the right edge, leaning forward near the end.
    int hover = 0;
    while (h->xs == 0 || h->xs == 0.05f) {
        scroll(1, kCamSpeed);
        ++hover;
        ASSERT_LT(hover, 200);
    }
    EXPECT_GE(hover, 100);
    EXPECT_LE(hover, 141);
    // Easing toward 3 past the edge, it lags the moving camera by 20 frames of its speed.
    EXPECT_GT(h->x(), g.camxmax);
    EXPECT_LT(h->x(), g.camxmax + 3);
    EXPECT_GT(h->r(), 10);

    // The sweep accelerates leftwards to at most 0.7 a frame and ends 6 left of the view.
    float prevxs = h->xs;
    while (ref) {
        EXPECT_GE(h->xs, -0.7f);
        EXPECT_LE(h->xs, prevxs);
        prevxs = h->xs;
        scroll(1, kCamSpeed);
    }
    EXPECT_EQ(g.avoidcount, 1);
    EXPECT_TRUE(g.enfly.empty());
    tick(200);
    EXPECT_EQ(loops(), 0);  // faded out and gone with it
}

TEST_F(Obstacles, ThreeHelicoptersAvoidedGrantTheBadgeOnceAndWitchesNeverCount) {
    runner(runningstate, 0, 5);
    flyout(obstacle("witch"));
    EXPECT_EQ(g.avoidcount, 0);
    const char* kinds[] = {"helicopter1", "helicopter2", "witch", "helicopter1", "helicopter2"};
    const int counts[] = {1, 2, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kinds[i]);
        flyout(obstacle(kinds[i]));
        EXPECT_EQ(g.avoidcount, counts[i]);
        EXPECT_EQ(g.achievements[7], counts[i] >= 3 ? 1 : 0);
    }
}

TEST_F(Obstacles, AWaitingObstacleGoesWhenTheRunnerLeavesTheStreetOrAnotherFlyerIsOut) {
    struct Case {
        const char* what;
        int state;
        int bg;
        bool other;
    } cases[] = {{"flying", flyingstate, 1, false},
                 {"riding", ridestate, 1, false},
                 {"crashed", crashstate, 1, false},
                 {"bonus bounce", bonusbouncestate, 1, false},
                 {"a special world", runningstate, 12, false},
                 {"a second flyer", runningstate, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commonclass::clearenemies();
        g.bgnow = 1;
        player* pl = runner(runningstate, 0, 5);
        helicopter* h = obstacle("helicopter2");
        const engine::Ref<helicopter> ref = h;
        scroll(30, kCamSpeed);
        ASSERT_TRUE(ref);
        ASSERT_EQ(loops(), 1);
        pl->state = c.state;
        g.bgnow = c.bg;
        if (c.other) flyerinplay();
        scroll(1, kCamSpeed);
        EXPECT_FALSE(ref);
        g.bgnow = 1;
        tick(120);
        EXPECT_EQ(loops(), 0);
        g.enfly.clear();
    }
}

TEST_F(Obstacles, HoveringEndsAtOnceWhenTheRunnerFliesAndNoOtherFlyerIsOut) {
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "alone" : "with another flyer");
        commonclass::clearenemies();
        g.enfly.clear();
        player* pl = runner(runningstate, 0, 5);
        helicopter* h = obstacle("helicopter1");
        const float before = g.nextperson;
        for (int i = 0; i < 300 && g.nextperson == before; ++i)
            scroll(1, kCamSpeed);
        scroll(5, kCamSpeed);
        ASSERT_EQ(h->xs, 0.05f);  // hovering
        pl->state = flyingstate;
        if (!alone) flyerinplay();
        scroll(2, kCamSpeed);
        EXPECT_EQ(h->xs < 0, alone);
        pl->state = runningstate;
    }
}

// The obstacle came in only while the camera outran it: with the camera stopped (a crash, a
// world change) it waited for ever, its engine loop running on.
TEST_F(Obstacles, ComingInEndsWhenTheCameraStopsAndTheLoopEndsWithIt) {
    struct Case {
        const char* what;
        int state;
        int frames;  // frames after the stop until it goes
    } cases[] = {{"the runner crashed", crashstate, 1},
                 {"the camera stopped", runningstate, helicopter::kComeInFrames}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commonclass::clearenemies();
        player* pl = runner(runningstate, 0, 5);
        helicopter* h = obstacle("helicopter1");
        const engine::Ref<helicopter> ref = h;
        scroll(105, kCamSpeed);  // past waiting, coming in
        ASSERT_TRUE(ref);
        ASSERT_EQ(loops(), 1);
        pl->state = c.state;
        g.nextperson = 40;
        int n = 0;
        while (ref && n < 2000) {
            tick();  // the view stands still
            ++n;
        }
        EXPECT_FALSE(ref);
        EXPECT_LE(n, c.frames + 1);
        EXPECT_FLOAT_EQ(g.nextperson, 40);  // it never arrived: the street is left alone
        tick(120);
        EXPECT_EQ(loops(), 0);
    }
}

TEST_F(Obstacles, TheEngineLoopEndsWithTheObstacleWhateverEndsIt) {
    runner(runningstate, 0, 5);
    helicopter* h = obstacle("helicopter1");
    scroll(150, kCamSpeed);  // hovering
    ASSERT_EQ(loops(), 1);
    const engine::Ref<music> loop = h->sfx;
    commonclass::clearenemies();
    EXPECT_TRUE(g.enfly.empty());
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->fadeout);
    tick(120);
    EXPECT_FALSE(loop);
    EXPECT_EQ(loops(), 0);
}

TEST_F(Obstacles, TheWitchSweepsAtTheRunnersHeightNeverLowerThanThreeOverTheStreet) {
    for (float ry : {8.f, 0.1f}) {
        SCOPED_TRACE(ry);
        commonclass::clearenemies();
        runner(runningstate, 0, 5, ry);
        helicopter* w = obstacle("witch");
        const engine::Ref<helicopter> ref = w;
        EXPECT_FALSE(w->ischopper);
        EXPECT_FLOAT_EQ(w->forwardangle, 5);
        for (int i = 0; i < 400 && w->xs >= 0; ++i)
            scroll(1, kCamSpeed);
        ASSERT_LT(w->xs, 0);
        tick(60);  // the view stands still: the sweep lasts about 70 frames
        ASSERT_TRUE(ref);
        EXPECT_NEAR(w->y(), std::max(g.yland + 3, ry + 0.2f), 0.2f);
        EXPECT_EQ(loops(), 0);
        flyout(w);
        EXPECT_EQ(g.avoidcount, 0);
    }
}

}  // namespace
}  // namespace street

#include "engine/tween/tween_system.hpp"
#include "gameplay/street/movingpindo.hpp"

namespace street {
namespace {

// The sway, the dip and the tilt move a flyer's or the rider's act: each goes with its object.
TEST_F(Obstacles, HoverDipAndTiltTweensGoWithTheirObjects) {
    auto* tweens = core.engine->system<engine::TweenSystem>();
    runner(runningstate, 0, 5);
    helicopter* h = obstacle("helicopter1");
    scroll(150, kCamSpeed);  // hovering, swaying
    EXPECT_EQ(tweens->count(), 1u);
    h->hit();  // the dip replaces the sway
    EXPECT_EQ(tweens->count(), 1u);
    flyingenemy* d = made<flyingenemy>("duck", g.camxmax - 2, 4);
    tick(2);
    d->hit();
    movingpindo* m = made<movingpindo>("en29", g.camxmax);
    g.nextperson = world::kInf;
    tick(3);
    ASSERT_EQ(g.en.size(), 1u);
    m->hit();
    EXPECT_EQ(tweens->count(), 4u);
    commonclass::clearenemies();
    tick();
    EXPECT_EQ(tweens->count(), 0u);
}

}  // namespace
}  // namespace street
