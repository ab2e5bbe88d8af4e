#include <cmath>
#include <vector>

#include "engine/tween/tween_api.hpp"
#include "framework/zub_color.hpp"
#include "hud_fixture.hpp"

namespace {

using hudtest::HudTest;

class EnergyBar : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        g.energy1max = 100;
        g.energy1 = 100;
        g.energyadd = 0;
        runner(runningstate);
    }
    static engine::Color rgb(const engine::Color& c) { return {c.r, c.g, c.b, 1.f}; }
    static void expectcolor(const engine::Color& got, const engine::Color& want, float alpha) {
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
        EXPECT_NEAR(got.a, alpha, 1e-4f);
    }
    /// The bar's turn in degrees, -180 .. 180.
    static float rotation(energybar* eb) {
        const float r = zub::r(&eb->transform());
        return r > 180.f ? r - 360.f : r;
    }
    static engine::Vec3 pos(energybar* eb) { return eb->transform().position(); }
    static engine::Vec3 scale(energybar* eb) { return eb->transform().localScale(); }
};

TEST_F(EnergyBar, RegenerationTable) {
    struct Case {
        const char* name;
        float energy, add;
        bool burger;
        int state;  // -1: no runner in the scene
        int endgame, paused;
        float after;
    } cases[] = {
        {"plain", 50, 0.5f, false, runningstate, 0, 0, 50.5f},
        {"burger: nine times as fast", 50, 0.5f, true, runningstate, 0, 0, 54.5f},
        {"burger: 96 -> 96.5 -> 100 in one frame", 96, 0.5f, true, runningstate, 0, 0, 100},
        {"never above the maximum", 99.8f, 0.5f, false, runningstate, 0, 0, 100},
        {"falling off a line still regains", 50, 0.5f, false, fallstate, 0, 0, 50.5f},
        {"not while on heads", 50, 0.5f, true, headrunstate, 0, 0, 50},
        {"not after the end", 50, 0.5f, true, runningstate, 1, 0, 50},
        {"not while paused", 50, 0.5f, false, runningstate, 0, 1, 50},
        {"no runner: regains", 50, 0.5f, false, -1, 0, 0, 50.5f},
    };
    energybar* eb = makebar();
    tick();  // the routine's first step
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.state < 0)
            hud::setrunnerstandin(hud::runnerview{});
        else
            runner(c.state);
        g.energy1 = c.energy;
        g.energyadd = c.add;
        g.adaburger = c.burger;
        g.endgame = c.endgame;
        g.paused = c.paused;
        tick();
        EXPECT_FLOAT_EQ(g.energy1, c.after);
    }
    (void)eb;
}

TEST_F(EnergyBar, SpringEasesTheBarAndClipsAtBothEnds) {
    energybar* eb = makebar(1.5f);
    EXPECT_FLOAT_EQ(eb->fullska, 1.5f);
    g.energy1 = 50;  // target 0.75
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        tick();
        seen.push_back(eb->ska);
        EXPECT_FLOAT_EQ(eb->bar->scale.x, eb->ska);
        EXPECT_FLOAT_EQ(eb->bar->scale.y, 0.2f);  // only x moves
    }
    // xs = 0.9 xs + 0.3 (target - ska): the spring overshoots the target and is clipped at 0.2.
    const float want[] = {1.275f, 0.915f, 0.5415f, 0.2679f, 0.2f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(seen[i], want[i], 1e-4f) << "frame " << i + 1;
    // Empty: never below 0.2. Refilled: the overshoot is clipped at the full scale.
    g.energy1 = 0;
    float lowest = 10, highest = 0;
    for (int i = 0; i < 60; ++i) {
        tick();
        lowest = std::min(lowest, eb->ska);
    }
    EXPECT_FLOAT_EQ(lowest, 0.2f);
    g.energy1 = 100;
    bool reachedfull = false;
    for (int i = 0; i < 60; ++i) {
        tick();
        highest = std::max(highest, eb->ska);
        reachedfull = reachedfull || eb->ska == 1.5f;
    }
    EXPECT_FLOAT_EQ(highest, 1.5f);
    EXPECT_TRUE(reachedfull);
}

TEST_F(EnergyBar, NoMaximumNeverDivides) {
    energybar* eb = makebar(1.5f);
    g.energy1max = 0;
    g.energy1 = 0;
    g.energyadd = 0.5f;
    tick(40);
    EXPECT_TRUE(std::isfinite(eb->ska));
    EXPECT_TRUE(std::isfinite(eb->xs));
    EXPECT_FLOAT_EQ(eb->ska, 0.2f);  // nothing to fill: an empty bar
    EXPECT_FLOAT_EQ(g.energy1, 0);
    // A maximum arriving later is followed as usual.
    g.energy1max = 100;
    g.energy1 = 100;
    g.energyadd = 0;
    tick(60);
    EXPECT_FLOAT_EQ(eb->ska, 1.5f);
}

TEST_F(EnergyBar, TintRule) {
    energybar* eb = makebar();
    const engine::Color green = zub::hex2color("58FF2E"), red = zub::hex2color("FF4E25");
    eb->bar->color = green;
    tick();
    EXPECT_FALSE(eb->fade);

    // On heads the bar keeps its colour; the below-full colour shows once the run ends.
    runner(headrunstate);
    g.energy1 = 80;
    tick(3);
    EXPECT_FALSE(eb->fade);
    expectcolor(eb->bar->color, green, 1);
    runner(runningstate);
    tick();
    EXPECT_TRUE(eb->fade);
    expectcolor(eb->bar->color, red, 0.7f);

    // Full again: back to the full colour at once when not shaking.
    g.energy1 = 100;
    tick();
    EXPECT_FALSE(eb->fade);
    expectcolor(eb->bar->color, green, 1);

    // Full while shaking: the below-full colour stays until the rotation is back at 0.
    g.energy1 = 50;
    tick();
    ASSERT_TRUE(eb->fade);
    zub::setro(&eb->transform(), 7);
    eb->sd = 3;
    g.energy1 = 100;
    tick();  // the tint rule runs before the shake rule: rotation 7 holds the colour
    EXPECT_TRUE(eb->fade);
    while (rotation(eb) != 0.f)
        tick();
    tick();
    EXPECT_FALSE(eb->fade);
    expectcolor(eb->bar->color, green, 1);
}

// The warning's shake: the frames on which the bar turns, with the touch held throughout.
TEST_F(EnergyBar, WarningShakesFromThe21stFrameSoundsOnThe24thFor30FramesMore) {
    energybar* eb = makebar();
    tick();
    // The draws the shake will make, in order, from the same seed.
    zub::seedRandom(11);
    std::vector<int> draws;
    for (int i = 0; i < 40; ++i)
        draws.push_back(zub::random(20) - 10);
    zub::seedRandom(11);

    g.mousepress = 5;
    eb->ceknotifyenergynotenough();
    EXPECT_EQ(eb->d, 25);
    EXPECT_EQ(eb->mpressvalue, 5);
    size_t next = 0;
    int zmissframe = 0, firstshake = 0, lastshake = 0;
    for (int frame = 1; frame <= 70; ++frame) {
        g.mousepress += 1;  // held
        const int before = soundrequests("zmiss");
        tick();
        if (soundrequests("zmiss") != before) {
            EXPECT_EQ(zmissframe, 0) << "a second zmiss at frame " << frame;
            zmissframe = frame;
        }
        const bool shaking = frame >= 21 && frame <= 53;
        if (shaking) {
            ASSERT_LT(next, draws.size());
            EXPECT_NEAR(rotation(eb), static_cast<float>(draws[next++]), 1e-3f) << frame;
            if (!firstshake) firstshake = frame;
            lastshake = frame;
        } else {
            EXPECT_EQ(rotation(eb), 0.f) << frame;
        }
    }
    EXPECT_EQ(firstshake, 21);
    EXPECT_EQ(zmissframe, 24);
    EXPECT_EQ(lastshake - zmissframe + 1, 30);
    for (int v : draws) {
        EXPECT_GE(v, -10);
        EXPECT_LE(v, 10);
    }
}

TEST_F(EnergyBar, WarningDroppedWhenTheTouchEnds) {
    struct Case {
        const char* name;
        int releaseframe;  // the touch is lifted (or replaced) before this frame's step
        bool replaced;
        bool zmiss;
    } cases[] = {
        {"lifted before the 21st frame", 10, false, false},
        {"lifted during the first shakes", 22, false, false},
        {"replaced by a new touch", 23, true, false},
        {"lifted during the long shake", 30, false, true},
    };
    energybar* eb = makebar();
    tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.mousepress = 3;
        eb->ceknotifyenergynotenough();
        const int before = soundrequests("zmiss");
        for (int frame = 1; frame < c.releaseframe; ++frame) {
            g.mousepress += 1;
            tick();
        }
        g.mousepress = c.replaced ? 1 : 0;
        tick();
        EXPECT_EQ(rotation(eb), 0.f);  // stops at once
        EXPECT_EQ(eb->mpressvalue, 0);
        EXPECT_EQ(eb->sd, 0);
        tick(40);
        EXPECT_EQ(rotation(eb), 0.f);
        EXPECT_EQ(soundrequests("zmiss") - before, c.zmiss ? 1 : 0);
    }
}

TEST_F(EnergyBar, PopsOnTheSecondHeadAndUnpopsOffTheHeads) {
    energybar* eb = makebar();
    const engine::Vec3 home = pos(eb);
    tick();
    runner(headrunstate);
    g.headcount = 1;
    tick(5);
    EXPECT_FALSE(eb->pop);
    g.headcount = 2;
    tick();
    EXPECT_TRUE(eb->pop);
    expectcolor(eb->frame->color, zub::hex2color("FFDD00"), 1);
    g.headcount = 3;  // later heads keep it popped
    tick(95);         // 1.5 s and a little
    EXPECT_TRUE(eb->pop);
    EXPECT_NEAR(scale(eb).x, 1.6f, 1e-4f);
    EXPECT_NEAR(scale(eb).y, 1.6f, 1e-4f);
    EXPECT_NEAR(pos(eb).x, home.x - 0.01f, 1e-4f);
    EXPECT_NEAR(pos(eb).y, home.y - 0.1f, 1e-4f);

    runner(fallstate);  // off the heads, whatever the count
    tick();
    EXPECT_FALSE(eb->pop);
    expectcolor(eb->frame->color, engine::Color::white(), 1);
    tick(20);  // 0.3 s and a little
    EXPECT_NEAR(scale(eb).x, 1.f, 1e-4f);
    EXPECT_NEAR(pos(eb).x, home.x, 1e-4f);
    EXPECT_NEAR(pos(eb).y, home.y, 1e-4f);
}

// After a run that ended on its second head the count stays 2 until the next tap: the bar
// stays at rest rather than popping and unpopping every frame.
TEST_F(EnergyBar, CountLeftAtTwoOffTheHeadsDoesNotPop) {
    energybar* eb = makebar();
    const engine::Vec3 home = pos(eb);
    tick();
    runner(runningstate);
    g.headcount = 2;
    tick(5);
    EXPECT_FALSE(eb->pop);
    EXPECT_FALSE(engine::tween::isTweening(eb->transform()));
    // So a boost in that time plays out whole.
    eb->energyboost();
    tick(12);  // 0.2 s
    EXPECT_NEAR(scale(eb).x, 2.72f, 1e-3f);
    tick(15);
    EXPECT_NEAR(scale(eb).x, 1.f, 1e-4f);
    EXPECT_NEAR(pos(eb).y, home.y, 1e-4f);
}

TEST_F(EnergyBar, PopLeftSetWhileHiddenIsUndoneWhenShownOffTheHeads) {
    energybar* eb = makebar();
    const engine::Vec3 home = pos(eb);
    tick();
    runner(headrunstate);
    g.headcount = 2;
    tick(30);
    ASSERT_TRUE(eb->pop);
    eb->gameObject().setActive(false);  // a special world
    runner(runningstate);
    tick(10);
    EXPECT_TRUE(eb->pop);  // nothing runs while hidden
    eb->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(scale(eb).x, 1.f);  // activation resets scale and place
    EXPECT_FLOAT_EQ(pos(eb).y, home.y);
    tick();
    EXPECT_FALSE(eb->pop);
    expectcolor(eb->frame->color, engine::Color::white(), 1);
}

TEST_F(EnergyBar, BoostPunchesFillsAfter016SecondsAndReturnsHome) {
    energybar* eb = makebar();
    const engine::Vec3 home = pos(eb);
    tick();
    g.energy1 = 30;
    eb->energyboost();
    tick(9);  // 0.15 s
    EXPECT_LT(g.energy1, 100.f);
    tick();  // 0.1667 s
    EXPECT_FLOAT_EQ(g.energy1, 100.f);
    engine::Transform* fx = eb->transform().find("fxboost(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->localPosition().x, -0.3f);
    tick(2);  // 0.2 s: the top of the punch
    EXPECT_NEAR(scale(eb).x, 2.72f, 1e-3f);
    EXPECT_NEAR(pos(eb).x, home.x - 0.017f, 1e-4f);
    EXPECT_NEAR(pos(eb).y, home.y - 0.17f, 1e-4f);
    tick(14);
    EXPECT_NEAR(scale(eb).x, 1.f, 1e-5f);
    EXPECT_NEAR(pos(eb).x, home.x, 1e-5f);
    EXPECT_NEAR(pos(eb).y, home.y, 1e-5f);
    tick(30);  // the effect removes itself
    EXPECT_EQ(eb->transform().find("fxboost(Clone)"), nullptr);
}

// A boost that interrupts another boost or the unpop returns to the bar's resting pose, not
// to the displaced pose it interrupted.
TEST_F(EnergyBar, BoostsNeverWalkTheBarAway) {
    struct Case {
        const char* name;
        bool popped;  // the runner stays on heads with the bar popped
        bool unpop;   // the runner left the heads `gap` frames before the first boost
        int boosts, gap;
    } cases[] = {
        {"boost over a boost", false, false, 2, 6},
        {"three quick boosts", false, false, 3, 3},
        {"boost during the unpop", false, true, 1, 4},
        {"boosts while popped", true, false, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        energybar* eb = makebar();
        const engine::Vec3 home = pos(eb);
        tick();
        if (c.popped || c.unpop) {
            runner(headrunstate);
            g.headcount = 2;
            tick(100);
        }
        if (c.unpop) {
            runner(runningstate);
            tick(c.gap);
        }
        for (int i = 0; i < c.boosts; ++i) {
            if (i) tick(c.gap);
            eb->energyboost();
        }
        tick(40);
        const engine::Vec3 rest = c.popped ? home + engine::Vec3(-0.01f, -0.1f, 0.f) : home;
        const float restska = c.popped ? 1.6f : 1.f;
        EXPECT_NEAR(pos(eb).x, rest.x, 1e-5f);
        EXPECT_NEAR(pos(eb).y, rest.y, 1e-5f);
        EXPECT_NEAR(scale(eb).x, restska, 1e-5f);
        EXPECT_NEAR(scale(eb).y, restska, 1e-5f);
        core.engine->destroy(&eb->gameObject());
        runner(runningstate);
        g.headcount = 0;
        tick();
    }
}

TEST_F(EnergyBar, ActivationResetsScalePlaceAndFrameAndRestartsTheRoutine) {
    energybar* eb = makebar();
    const engine::Vec3 home = pos(eb);
    tick();
    eb->gameObject().setActive(false);
    eb->transform().setPosition({1, 1, 3});
    eb->transform().setLocalScale({2, 2, 2});
    eb->frame->color = {1, 0, 0, 1};
    eb->gameObject().setActive(true);
    EXPECT_EQ(pos(eb), engine::Vec3(home.x, home.y, 0.f));
    EXPECT_EQ(scale(eb), engine::Vec3(1.f));
    expectcolor(eb->frame->color, engine::Color::white(), 1);
    g.energyadd = 1;
    g.energy1 = 10;
    tick(3);  // one routine only: one step a frame
    EXPECT_FLOAT_EQ(g.energy1, 13.f);
}

}  // namespace
