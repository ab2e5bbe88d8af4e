// The runner's start, walk-in, free flight, multiplier ladder, difficulty steps and parallax.
#include <filesystem>

#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

TEST_F(RunnerTest, WalkInTakesNoTapAndJumpsByItselfAt8Point3) {
    makerunner(0);
    tick();
    EXPECT_EQ(g.p.get(), runner);
    EXPECT_EQ(runner->grav, 0.f);
    EXPECT_EQ(live("zubanimation(Clone)"), 0);  // no art loaded here: the acts only trace
    // A press in the walk-in is no dive.
    tick(40);
    // The 40 earlier frames put this press in the middle of the walk-in, and holding it for two
    // frames gives the runner time to see it. The state and jumpcount checks then show that it was
    // ignored.
    press();
    tick(2);
    release();
    EXPECT_EQ(runner->state, introstate);
    EXPECT_EQ(g.jumpcount, 0);
    walkin();
    // The jump comes on the first frame at or past 8.3, so x overshoots by less than one frame's
    // runspeed; the 1e-4 only absorbs float rounding.
    EXPECT_GE(runner->x(), 8.3f);
    EXPECT_LT(runner->x(), 8.3f + runner->runspeed + 1e-4f);
    EXPECT_EQ(runner->nojump, runner->jumpdelay + 5);
    EXPECT_EQ(g.jumpcount, 1);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
    EXPECT_FLOAT_EQ(runner->grav, runner->gravnormal);
    EXPECT_TRUE(runner->trail->activeSelf());
    // The first zoom eases to the run's zoom in 40 frames, then sits exactly on it.
    tick(39);
    // Still above the target after 39 frames and exactly equal two frames later. The exact compare
    // needs an easing that ends on zoomvalue itself, not one that only creeps closer.
    EXPECT_GT(zoom(), runner->zoomvalue);
    tick(2);
    EXPECT_EQ(zoom(), runner->zoomvalue);
}

TEST_F(RunnerTest, ABounceRisesAbout52FramesToAbout4UnitsThenFallsToTheStreet) {
    makerunner(0);
    walkin();
    const float y0 = runner->y();
    int rising = 0;
    float top = y0;
    // The limit of 200 makes a rise that never ends fail on the count below instead of hanging the
    // test.
    while (runner->ys > 0 && rising < 200) {
        tick();
        ++rising;
        top = std::max(top, runner->y());
    }
    EXPECT_NEAR(rising, 52, 2);
    EXPECT_NEAR(top - y0, 4.f, 0.2f);
    // No person was placed, so there is no head to land on and the fall has to end in a crash at
    // the street's height.
    EXPECT_TRUE(tickuntil([&] { return runner->state == crashstate; }, 400));
    EXPECT_FLOAT_EQ(runner->y(), zub::wy(ground));
}

// One step of free flight from a given fall speed: the fall factor grows by band.
TEST_F(RunnerTest, GravityBandsScaleTheFallFactorByTheNewSpeed) {
    makerunner(0);
    tick();
    struct Case {
        float ys, gdiv, grav;
        float gdivAfter, ysAfter;
    };
    // Each step adds grav times the old factor and only then grows the factor. With gdiv 1.95,
    // -0.05 becomes -0.05 - 0.00585 = -0.05585, and 1.95 x 1.04 = 2.028 is cut to 2. The band is
    // picked by the speed after the step: -0.0099 becomes -0.0129, which gives x 1.03.
    const Case cases[] = {
        {0.01f, 0.1f, -0.003f, 0.1f, 0.007f},              // rising: full gravity, no factor
        {-0.005f, 0.1f, -0.003f, 0.1f, -0.0053f},          // -0.01 .. 0: unchanged
        {-0.0149f, 1.f, -0.003f, 1.03f, -0.0179f},         // [-0.02, -0.01): x 1.03
        {-0.0249f, 1.f, -0.003f, 1.035f, -0.0279f},        // [-0.03, -0.02): x 1.035
        {-0.05f, 1.f, -0.003f, 1.04f, -0.053f},            // below -0.03: x 1.04
        {-0.05f, 1.95f, -0.003f, 2.f, -0.05585f},          // capped at 2
        {-0.0099f, 1.f, -0.003f, 1.03f, -0.0129f},         // the new speed decides the band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ys " << c.ys << " gdiv " << c.gdiv);
        // Height 3 keeps the runner clear of the street, so no ground rule changes ys during the
        // single step.
        runner->y(3);
        runner->ys = c.ys;
        runner->gdiv = c.gdiv;
        runner->grav = c.grav;
        runner->move();
        EXPECT_NEAR(runner->gdiv, c.gdivAfter, 1e-5f);
        EXPECT_NEAR(runner->ys, c.ysAfter, 1e-5f);
    }
}

TEST_F(RunnerTest, GroundRulesOnADuckChainAndOnTheBus) {
    makerunner(0);
    tick();
    runner->state = runningstate;
    fixtureperson* ahead = person(5);
    tick();
    // On a duck chain the runner drops onto the next head, not the street.
    g.uphigh = true;
    // From 0.05 a step of -0.2 would go through the street, so this one move has to apply the
    // ground rule.
    runner->setpos(2, 0.05f);
    runner->ys = -0.2f;
    runner->move();
    EXPECT_EQ(runner->state, runningstate);
    // The runner is moved sideways as well, from 2 to the x of the person at 5, and keeps a small
    // downward speed so that it is still falling above the head.
    EXPECT_FLOAT_EQ(runner->x(), zub::x(&ahead->gameObject()));
    EXPECT_FLOAT_EQ(runner->y(), g.yland + 0.8f);
    EXPECT_FLOAT_EQ(runner->ys, -0.05f);
    // Nobody ahead: x stays.
    runner->setpos(7, 0.05f);
    // At 7 the runner is already past the person at 5, so the move adds only its own xs.
    runner->ys = -0.2f;
    runner->move();
    EXPECT_NEAR(runner->x(), 7 + runner->xs, 1e-5f);
    // On the bus the road holds the runner.
    g.uphigh = false;
    runner->state = busstate;
    runner->setpos(2, 0.05f);
    runner->ys = -0.2f;
    runner->move();
    EXPECT_EQ(runner->state, busstate);
    EXPECT_FLOAT_EQ(runner->y(), g.yland + 0.1f);
    EXPECT_EQ(runner->ys, 0.f);
}

// The gap between marks grows by 50 each time: 200, then 250 to reach 450, then 300 to reach 750,
// up to 450 to reach 1950.
TEST_F(RunnerTest, MultiplierLadderStepsAtGrowingDistancesAndChangesTheMovingKinds) {
    makerunner(0);
    tick();
    runner->state = runningstate;
    // This list differs from the one expected at the first step, so a step that forgets to replace
    // the kinds is noticed.
    g.movingenemytype = {"en35", "en59", "en29"};
    struct Step {
        float at;  // distance at which the step comes
        int multiplier;
        std::vector<std::string> kinds;
    };
    const Step steps[] = {
        {200, 2, {"en29", "en11"}},
        {450, 3, {"en29", "en31"}},
        {750, 4, {"en29", "en58"}},
        {1100, 5, {"en11", "en31", "en35", "en58", "en59"}},
        {1500, 6, {"en11", "en31", "en35", "en58", "en59"}},
        {1950, 7, {"en11", "en31", "en35", "en58", "en59"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.multiplier);
        // Height and fall speed are reset for each step, so the moves made in this loop never
        // bring the runner down to the street.
        runner->setpos(0, 5);
        runner->ys = 0;
        g.xnow = s.at - 0.5f;
        runner->move();
        EXPECT_EQ(g.multiplier, s.multiplier - 1);
        g.xnow = s.at;  // reaching the mark is not passing it
        runner->move();
        EXPECT_EQ(g.multiplier, s.multiplier);
        // The mark itself is stored, not the slightly larger distance at which it was noticed, so
        // overshoot doesn't add up over the ladder.
        EXPECT_FLOAT_EQ(g.prevmultiplier, s.at);
        EXPECT_EQ(g.movingenemytype, s.kinds);
    }
    // At most one step per frame, however far past the marks.
    g.xnow = 100000;
    runner->move();
    EXPECT_EQ(g.multiplier, 8);
    // In a special world the distance stands still.
    g.bgnow = 12;
    const float xnow = g.xnow;
    runner->move();
    EXPECT_EQ(g.xnow, xnow);
    EXPECT_EQ(g.multiplier, 8);
}

TEST_F(RunnerTest, DifficultyGrowsInThreeRatesAndStopsAt71) {
    makerunner(0);
    tick();
    struct Case {
        int diff, jumpcountAfter, diffAfter;
    };
    // The cases fit this pattern: up to 30 each bounce adds one, from 31 to 50 only odd jump
    // counts do, and from 51 to 70 only counts that leave 1 when divided by 5. At 71 even count
    // 21, which leaves 1, adds nothing.
    const Case cases[] = {
        {20, 1, 21}, {30, 2, 31}, {31, 3, 32}, {31, 4, 31}, {50, 5, 51},
        {51, 7, 51}, {51, 11, 52}, {70, 16, 71}, {70, 17, 70}, {71, 21, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "diff " << c.diff << " jump " << c.jumpcountAfter);
        g.diff = c.diff;
        // The bounce raises jumpcount before the difficulty looks at it, so the count is set one
        // lower here.
        g.jumpcount = c.jumpcountAfter - 1;
        runner->bounce(nullptr, true);
        EXPECT_EQ(g.diff, c.diffAfter);
    }
    // From the run-start 20 it reaches 31 after eleven bounces and never passes 71.
    g.diff = 20;
    g.jumpcount = 0;
    for (int i = 0; i < 11; ++i)
        runner->bounce(nullptr, true);
    EXPECT_EQ(g.diff, 31);
    // About 140 bounces are enough to climb from 31 to 71; the rest press against the limit.
    for (int i = 0; i < 1000; ++i)
        runner->bounce(nullptr, true);
    EXPECT_EQ(g.diff, 71);
}

TEST_F(RunnerTest, ABounceInASpecialWorldIsWeakerTheHigherItStarts) {
    makerunner(0);
    tick();
    runner->y(5.2f);
    runner->bounce(nullptr, true);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);  // on earth every bounce is the same
    g.bgnow = 12;
    runner->bounce(nullptr, true);
    // Started at 5.2 the bounce loses 0.04 of its speed, while the one from height 1 below keeps
    // the full jumpspeed.
    EXPECT_NEAR(runner->ys, runner->jumpspeed - 0.04f, 1e-6f);
    runner->y(1);
    runner->bounce(nullptr, true);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
    EXPECT_FLOAT_EQ(g.landingspot, runner->x() + g.bouncerange);
}

TEST_F(RunnerTest, ParallaxMovesEachLayerOfTheBackgroundByItsFactor) {
    struct Layer {
        int bg;
        const char* name;
        float factor;
    };
    const Layer layers[] = {
        {1, "clouds1", 0.7f},       {1, "houses", 0.4f},       {1, "fences", 0.1f},
        {2, "parkgrass1", 0.25f},   {2, "parktrees2", 0.65f},  {3, "deserthills", 0.65f},
        {3, "desertroad", 0.f},     {4, "fairclouds1", 0.8f},  {4, "fairtree1", 0.4f},
        {11, "void1", -0.015f},     {12, "space", -0.02f},     {14, "drawings", -0.1f},
    };
    for (const Layer& l : layers)
        engine::GameObject::create(l.name);
    makerunner(0);
    tick();
    runner->xs = 0.12f;
    // Worlds 5, 13 and 15 have no layer in the table, so there all the listed layers must stay
    // put.
    for (int bg : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15}) {
        SCOPED_TRACE(bg);
        g.bgnow = bg;
        // Every layer goes back to 0 first, so its x after the move is the shift of this one call.
        for (const Layer& l : layers)
            zub::x(zub::find(l.name), 0);
        runner->movebg();
        for (const Layer& l : layers) {
            SCOPED_TRACE(l.name);
            // A layer shifts only in its own world: houses move 0.4 x 0.12 = 0.048 in world 1 and
            // 0 elsewhere. Negative factors shift a layer backwards.
            const float want = l.bg == bg ? l.factor * 0.12f : 0.f;
            EXPECT_NEAR(zub::x(zub::find(l.name)), want, 1e-6f);
        }
    }
}

TEST_F(RunnerTest, EveryActTheRunnerShowsExistsForEveryCharacter) {
    const char* acts[] = {"run", "jump", "land", "roof", "crash", "crash2", "tuvo"};
    const std::filesystem::path xml = std::filesystem::path(TEST_RESOURCES_DIR) / "XML";
    for (const std::string& who : g.playernames)
        for (const char* a : acts) {
            const std::string name = who + a;
            SCOPED_TRACE(name);
            // An act needs both its entry in zubaninames and its XML file; either one alone fails
            // here.
            EXPECT_NE(std::find(g.zubaninames.begin(), g.zubaninames.end(), name),
                      g.zubaninames.end());
            EXPECT_TRUE(std::filesystem::exists(xml / ("zubani_" + name + ".xml")));
        }
    EXPECT_TRUE(std::filesystem::exists(xml / "zubani_trampoline.xml"));
}

TEST_F(RunnerTest, StartHidesTheContinueButtonAndTheSceneryRootsAndShowsTheCurrentOne) {
    engine::GameObject* roots[3] = {engine::GameObject::create("background1"),
                                    engine::GameObject::create("background2"),
                                    engine::GameObject::create("backgroundvoid")};
    // Switched on beforehand, so finding it off after the first tick proves that the start hid it.
    buttoncontinue->setActive(true);
    makerunner(0);
    tick();
    EXPECT_FALSE(buttoncontinue->activeSelf());
    EXPECT_TRUE(roots[0]->activeSelf());
    EXPECT_FALSE(roots[1]->activeSelf());
    EXPECT_FALSE(roots[2]->activeSelf());
    EXPECT_EQ(runner->background.get(), roots[0]);
    EXPECT_FLOAT_EQ(zub::wy(ground), g.ylandnormal);
    // The stand-in world switch shows the id's root, hides the others and moves the ground.
    runner->switchbackground(11);
    EXPECT_TRUE(roots[2]->activeSelf());
    EXPECT_FALSE(roots[0]->activeSelf());
    EXPECT_FLOAT_EQ(g.yland, g.ylandspace);
    // The ground object and yland have to move together: a crash rests at the ground's height,
    // while the duck chain and bus rules measure from yland.
    EXPECT_FLOAT_EQ(zub::wy(ground), g.ylandspace);
    EXPECT_FALSE(energybar->activeSelf());
}

}  // namespace
}  // namespace runnertest

#include "app/run_report.hpp"

namespace runnertest {
namespace {

TEST_F(RunnerTest, TheReportLineShowsTheRunnerAndTheNextPersonAhead) {
    // Without a runner the fields show dashes. The spaces around the searched text make whole
    // fields match, so state=1 can't be mistaken for state=10.
    EXPECT_NE(runReportLine(*core.engine).find(" state=- x=- y=- xs=- ys=- "), std::string::npos);
    makerunner(0);
    // This person stands before the walk-in's jump at 8.3, so it is next at the start but behind
    // the runner afterwards, when the one at 30 takes its place.
    person(4, 0.8f, 1.2f, "en7");
    person(30, 0.8f, 1.2f, "en12");
    tick();
    std::string line = runReportLine(*core.engine);
    EXPECT_NE(line.find(" state=0 x=0.000 y=0.100 xs=0.120 ys=0.000 "), std::string::npos) << line;
    EXPECT_NE(line.find(" nextkind=en7 nextx=4.000 "), std::string::npos) << line;
    walkin();
    line = runReportLine(*core.engine);
    EXPECT_NE(line.find(" state=1 "), std::string::npos) << line;
    EXPECT_NE(line.find(" nextkind=en12 nextx=30.000 "), std::string::npos) << line;
}

}  // namespace
}  // namespace runnertest
