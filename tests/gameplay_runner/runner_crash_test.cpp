// The crash: the guards, the slide, the continue offer and its countdown, the end of the run,
// the continue, the trampoline, and who writes the camera zoom.
#include <cmath>

#include "engine/l10n/localized_label.hpp"
#include "interface/endinfo.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

class CrashTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        buttoncontinue->addComponent<fakecontinue>();
        makerunner(0);
        walkin();
        tick(60);  // past the first zoom
    }
    /// Drops the runner onto the street: it meets it on the next tick. Returns that frame.
    int crashnow() {
        hover(20, 0.2f);
        runner->ys = -0.5f;
        tick();
        return frame();
    }
    std::string countdown() {
        engine::GameObject* term = runner->continueterm.get();  // goes with the button
        auto* label = term ? term->getComponent<engine::LocalizedLabel>() : nullptr;
        return label && !label->arguments.empty() ? label->arguments[0] : "";
    }
    void adready() {
        setContinueAdReady([] { return true; });
    }
};

TEST_F(CrashTest, TheCountdownShowsItsDigitsOnTheCrashCounterAndEndsTheRun350FramesOn) {
    adready();
    const int crash = crashnow();
    ASSERT_EQ(runner->state, crashstate);
    EXPECT_EQ(runner->d, 80);
    EXPECT_TRUE(popgoal->activeSelf());
    EXPECT_FALSE(buttoncontinue->activeSelf());
    ASSERT_TRUE(tickuntil([&] { return buttoncontinue->activeSelf(); }, 100));
    EXPECT_NEAR(frame() - crash, 90, 1);  // 1.5 s after the crash
    EXPECT_EQ(countdown(), "5");
    struct Digit {
        int after;
        const char* shown;
    };
    const Digit digits[] = {{109, "5"}, {110, "4"}, {169, "4"}, {170, "3"}, {230, "2"},
                            {289, "2"}, {290, "1"}, {349, "1"}};
    for (const Digit& dg : digits) {
        SCOPED_TRACE(dg.after);
        tick(crash + dg.after - frame());
        EXPECT_EQ(countdown(), dg.shown);
        EXPECT_EQ(g.endgame, 0);
    }
    tick();
    EXPECT_EQ(frame() - crash, 350);
    EXPECT_EQ(countdown(), "0");
    EXPECT_EQ(g.endgame, 1);
    EXPECT_FALSE(popend->activeSelf());
    tick(12);  // 0.2 s later the end screen shows, the runner still lying in the street
    EXPECT_TRUE(popend->activeSelf());
    EXPECT_EQ(runner->state, crashstate);
    EXPECT_TRUE(log.errors.empty());
}

// The runner only raises the crash; the end screen, a layer above, banks the coins on it.
TEST_F(CrashTest, TheCrashBanksTheRunsCoinsAtOnceBeforeTheOffer) {
    adready();
    endinfo::resetbank();
    g.got = 7;
    const int before = g.coins;
    crashnow();
    ASSERT_EQ(runner->state, crashstate);
    EXPECT_EQ(g.coins, before + 7);
    EXPECT_EQ(endinfo::bankedcoins(), 7);
}

TEST_F(CrashTest, APressInTheFrameTheCountdownRunsOutStillCounts) {
    adready();
    const int crash = crashnow();
    tick(crash + 349 - frame());
    press(kContinueButton);  // lands in frame 350 after the crash, the countdown's last
    tick();
    release();
    EXPECT_FALSE(runner->buttoncontinue);
    EXPECT_EQ(g.endgame, 0);  // the continue by ad decides, not the countdown
    // The ad's reward brings the runner back.
    runner->respawn();
    tick(2);
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_TRUE(runner->udacontinue);
}

TEST_F(CrashTest, APressOneFrameTooLateIsNoContinue) {
    adready();
    const int crash = crashnow();
    tick(crash + 350 - frame());
    EXPECT_EQ(g.endgame, 1);
    press(kContinueButton);
    tick();
    release();
    runner->respawn();  // a continue after the run has ended does nothing
    tick(2);
    EXPECT_EQ(runner->state, crashstate);
    EXPECT_FALSE(runner->udacontinue);
}

TEST_F(CrashTest, GameOverRunsOnceHoweverManyWaysTheOfferEnds) {
    adready();
    const int crash = crashnow();
    tick(crash + 350 - frame());
    ASSERT_EQ(g.endgame, 1);
    const size_t routines = core.scheduler.count();
    runner->gameover();  // the ad closing without reward, late
    runner->gameover();
    EXPECT_EQ(core.scheduler.count(), routines);
    tick(20);
    EXPECT_TRUE(popend->activeSelf());
}

TEST_F(CrashTest, WithoutAnAdOrAfterTheOneContinueTheEndScreenComesOneAndAHalfSecondsOn) {
    const int crash = crashnow();
    ASSERT_TRUE(tickuntil([&] { return g.endgame == 1; }, 200));
    EXPECT_NEAR(frame() - crash, 90, 1);
    EXPECT_TRUE(popend->activeSelf());
    EXPECT_FALSE(popgoal->activeSelf());
    EXPECT_FALSE(buttoncontinue->activeSelf());
}

TEST_F(CrashTest, TheOneContinueOfARunIsOfferedOnce) {
    adready();
    crashnow();
    tick(100);
    runner->respawn();
    runner->respawn();
    tick(2);
    ASSERT_EQ(runner->state, runningstate);
    EXPECT_EQ(runner->nojump, 2 * runner->jumpdelay - 1);
    EXPECT_EQ(live("popgoal"), 0);
    tick(60);
    const int crash = crashnow();
    ASSERT_TRUE(tickuntil([&] { return g.endgame == 1; }, 200));
    EXPECT_NEAR(frame() - crash, 90, 1);
}

TEST_F(CrashTest, TheGroundAndTheCanStartNothingInTheCrashScrollAndRespawnStates) {
    for (int s : {crashstate, scrollstate, respawnstate}) {
        SCOPED_TRACE(s);
        runner->state = s;
        runner->d = 7;
        runner->xs = 0.1f;
        const size_t routines = core.scheduler.count();
        runner->hitground();
        runner->hitlandobstacle();
        EXPECT_EQ(runner->state, s);
        EXPECT_EQ(runner->d, 7);
        EXPECT_FLOAT_EQ(runner->xs, 0.1f);
        EXPECT_EQ(core.scheduler.count(), routines);
    }
    EXPECT_EQ(g.endgame, 0);
}

TEST_F(CrashTest, TheSlideBrakesEverHarderAndTheTrailIsLeftLyingAtTheEnd) {
    crashnow();
    EXPECT_FLOAT_EQ(runner->xdiv, 0.99f);
    EXPECT_FLOAT_EQ(runner->xs, 0.06f);
    float xs = runner->xs, xdiv = runner->xdiv;
    for (int i = 0; i < 10; ++i) {
        tick();
        xs *= xdiv;
        xdiv = std::max(0.92f, xdiv - 0.01f);
        EXPECT_NEAR(runner->xs, xs, 1e-6f);
    }
    EXPECT_FLOAT_EQ(runner->xdiv, 0.92f);
    tick(69);
    EXPECT_EQ(runner->d, 1);
    EXPECT_EQ(runner->trail->transform().parent(), &runner->transform());
    tick();
    EXPECT_EQ(runner->trail->transform().parent(), nullptr);
    // The camera stays 0.4 further behind the runner than usual.
    tick(200);
    EXPECT_NEAR(runner->x() - camx(), 2.9f, 0.01f);
}

TEST_F(CrashTest, TheContinueBurstsTheCanTheRunnerFellIntoNotTheFirstCanFound) {
    adready();
    engine::GameObject* other = thing("garbage(Clone)", "obstacle", "obstacle", 5, 0.6f, 1.4f, 1);
    engine::GameObject* can = thing("garbage(Clone)", "obstacle", "obstacle", 22, 0.6f, 1.4f, 1);
    tick();
    hover(20.5f, 3);
    press();
    tick();
    release();
    ASSERT_EQ(runner->state, crashstate);
    ASSERT_EQ(can->getComponent<fixturetrap>()->hits, 1);
    tick(100);
    runner->respawn();
    EXPECT_EQ(runner->state, respawnstate);
    tick();
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_EQ(can->getComponent<fixturetrap>()->hits, 2);
    EXPECT_EQ(other->getComponent<fixturetrap>()->hits, 0);
    EXPECT_TRUE(runner->trail->activeSelf());
    EXPECT_EQ(runner->trail->transform().parent(), &runner->transform());
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
    // A fresh line ahead.
    EXPECT_GE(g.linetotal, 9);
    EXPECT_LE(g.linetotal, 15);
}

TEST_F(CrashTest, AFallInASpecialWorldOffersNoContinueAndUsesNoTrampoline) {
    adready();
    g.trampoline = 1;
    g.bgnow = 12;
    crashnow();
    EXPECT_EQ(runner->state, scrollstate);
    EXPECT_EQ(g.trampoline, 1);
    EXPECT_FALSE(runner->trampolining);
    EXPECT_FALSE(popgoal->activeSelf());
    // The runner's loop and its pendulum's, the camera's and the return.
    EXPECT_EQ(core.scheduler.count(), 4u);
}

TEST_F(CrashTest, ATrampolineSavesOneFallPausingTheWorldWhileTheCameraZoomsOut) {
    g.trampoline = 1;
    crashnow();
    EXPECT_NE(runner->state, crashstate);
    EXPECT_TRUE(runner->trampolining);
    EXPECT_EQ(g.trampoline, 0);
    EXPECT_EQ(live("trampoline(Clone)"), 1);
    EXPECT_EQ(live("fxtrampoline(Clone)"), 1);
    tick();
    EXPECT_EQ(g.paused, 1);
    const float x = runner->x();
    tick(58);
    EXPECT_EQ(g.paused, 1);
    EXPECT_EQ(runner->x(), x);  // the world stands still
    EXPECT_GT(zoom(), 0.7f);
    tick(2);
    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
    EXPECT_TRUE(runner->trampolining);
    // The camera closes in again and the save is over within 40 frames.
    ASSERT_TRUE(tickuntil([&] { return !runner->trampolining; }, 41));
    EXPECT_EQ(zoom(), runner->zoomvalue);
    // The next fall is a crash.
    ASSERT_TRUE(tickuntil([&] { return runner->state == crashstate; }, 300));
    EXPECT_EQ(live("trampoline(Clone)"), 1);
    g.camxmin = runner->x() + 10;
    tick();
    EXPECT_EQ(live("trampoline(Clone)"), 0);
}

TEST_F(CrashTest, APauseScreenOpenedDuringTheTrampolineKeepsTheWorldStillUntilItCloses) {
    g.trampoline = 1;
    crashnow();
    tick(10);
    engine::GameObject* pause = engine::GameObject::create("pausescreen(Clone)");
    tick(100);
    EXPECT_EQ(g.paused, 1);
    EXPECT_TRUE(runner->trampolining);
    EXPECT_EQ(runner->ys, 0.f);  // still standing on the trampoline
    // Resumed: the jump follows.
    g.paused = 0;
    zub::kill(pause, 0);
    tick(2);
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed - 0.003f);
}

TEST_F(CrashTest, TheTrampolineZoomNeverDividesByAHeightAtOrBelowZeroAndEndsIn40Frames) {
    g.trampoline = 1;
    crashnow();
    // Off the trampoline (the state stays 1 all along; the jump is the sign).
    ASSERT_TRUE(tickuntil([&] { return g.paused == 0 && runner->ys > 0.1f; }, 100));
    const float start = zoom();
    for (int i = 0; i < 40 && runner->trampolining; ++i) {
        runner->y(i % 2 ? 0.f : -1.f);  // at and below the street
        tick();
        EXPECT_TRUE(std::isfinite(zoom()));
        if (runner->trampolining) {
            EXPECT_EQ(zoom(), start);
        }
    }
    EXPECT_FALSE(runner->trampolining);
    EXPECT_EQ(zoom(), runner->zoomvalue);
}

TEST_F(CrashTest, ACrashTakesTheZoomFromTheFirstZoomOut) {
    // A fresh runner: its first zoom-out is still running when it crashes.
    zub::kill(&runner->gameObject(), 0);
    tick();
    g.camera->zoom = 1;
    g.jumpcount = 0;  // a fresh run: the background switch leaves the zoom alone
    makerunner(0);
    walkin();
    tick(5);
    ASSERT_GT(zoom(), 0.6f);
    crashnow();
    const float z = zoom();
    tick(20);
    EXPECT_EQ(zoom(), z);  // nobody writes it until the crash zooms out
    tick(20);
    EXPECT_GT(zoom(), z);
}

TEST_F(CrashTest, ATrampolineTakesTheZoomFromTheFirstZoomOut) {
    zub::kill(&runner->gameObject(), 0);
    tick();
    g.camera->zoom = 1;
    makerunner(0);
    walkin();
    tick(3);
    g.trampoline = 1;
    crashnow();
    tick();
    ASSERT_EQ(g.paused, 1);
    // Only the trampoline writes now: the zoom climbs every frame, never pulled back down.
    float last = zoom();
    for (int i = 0; i < 50; ++i) {
        tick();
        EXPECT_GT(zoom(), last);
        last = zoom();
    }
}

TEST_F(CrashTest, TheContinuesZoomTakesOverFromTheCrashs) {
    adready();
    crashnow();
    tick(120);
    EXPECT_GT(zoom(), 0.5f);
    runner->respawn();
    tick(42);
    EXPECT_EQ(zoom(), runner->zoomvalue);
}

}  // namespace
}  // namespace runnertest
