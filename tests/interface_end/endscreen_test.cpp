// The end-of-run pieces on their templates: the goal bar, the end panel's banking, best score,
// achievement 5 and count-up, the new-best colours and the continue button.
#include <cmath>
#include <limits>

#include "engine/render/bounds.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "interface/buttoncontinue.hpp"
#include "interface/newbestscore.hpp"
#include "interface/popgoal.hpp"
#include "services/services_types.hpp"
#include "tests/draw_order.hpp"
#include "tests/interface_end/end_fixture.hpp"

namespace endtest {
namespace {

class EndScreen : public EndTest {
protected:
    /// The end panel shown as the runner shows it.
    endinfo* showend() {
        engine::GameObject* end = piece("popend");
        end->setActive(true);
        return end->getComponent<endinfo>();
    }
    // The fallback of -1 tells a balance that was never saved from a saved balance of 0.
    int savedcoins() { return engine::saveStore().getInt("coins", -1); }
};

TEST_F(EndScreen, TheGoalBarsWidth) {
    struct Case {
        int multiplier;
        float ratio;
        // Widths stay between 20 and 308: ratios 0 and 0.01 both give 20, and 0.99 and 1 both give
        // 308. The multiplier matters in between, where a ratio of 0.5 gives 160 at multiplier 1
        // but 208 at 2.
        int width;
    } cases[] = {{1, 0.5f, 160}, {2, 0.5f, 208}, {1, 0.01f, 20}, {1, 0.99f, 308},
                 {2, 0.25f, 80}, {3, 0.99f, 308}, {1, 0.f, 20}, {1, 1.f, 308}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.multiplier << " at " << c.ratio);
        EXPECT_EQ(popgoal::widthfor(c.ratio, c.multiplier), c.width);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The arguments are the current position, the start and the goal: 100 on the way from 0 to 200
    // is 0.5. A position past the goal stops at 1.
    EXPECT_FLOAT_EQ(popgoal::ratiofor(100, 0, 200), 0.5f);
    EXPECT_FLOAT_EQ(popgoal::ratiofor(300, 0, 200), 1.f);
    EXPECT_FLOAT_EQ(popgoal::ratiofor(100, 200, 200), 0.f);  // no span: no division
    // A goal behind the start counts as no progress, not as a negative ratio.
    EXPECT_FLOAT_EQ(popgoal::ratiofor(100, 250, 200), 0.f);
    EXPECT_FLOAT_EQ(popgoal::ratiofor(nan, 0, 200), 0.f);
    EXPECT_FLOAT_EQ(popgoal::ratiofor(100, 0, inf), 0.f);
    // A NaN ratio falls back to the smallest width, so it never reaches the conversion to int.
    EXPECT_EQ(popgoal::widthfor(nan, 2), 20);
}

TEST_F(EndScreen, TheGoalPanelGrowsItsBarAfterASecond) {
    struct Case {
        float prev, next;
        // From 0 to 200 the position 100 is halfway, hence 160; with start and goal equal the
        // ratio is 0 and the bar keeps its minimum of 20.
        int width;
    } cases[] = {{0, 200, 160}, {200, 200, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next - c.prev);
        // The panel works from these globals, and its target width is fixed by the end of the
        // first tick, so they are set before it is made.
        g.multiplier = 1;
        g.xnow = 100;
        g.prevmultiplier = c.prev;
        g.nextmultiplier = c.next;
        engine::GameObject* goal = piece("popgoal");
        goal->setActive(true);
        tick();
        auto* bar = goal->transform().find("barbg/bar")->gameObject().getComponent<engine::SlicedSprite>();
        EXPECT_EQ(label(goal, "txt")->text, "x2");
        // The target width is known at once, while the drawn bar stays at 20 until the delay has
        // passed.
        EXPECT_EQ(goal->getComponent<popgoal>()->barwid, c.width);
        // This makes 59 ticks, just short of a second at 60 ticks per second; the 40 after it
        // cover the delay's end and the whole growth.
        tick(58);
        EXPECT_FLOAT_EQ(bar->dimensions.x, 20.f);
        tick(40);
        EXPECT_FLOAT_EQ(bar->dimensions.x, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(bar->dimensions.y, 18.f);
        engine::destroy(goal);
    }
}

TEST_F(EndScreen, TheContinueOfferKeepsItsPanelAndButtonApartAndItsCountdownOnABacking) {
    g.multiplier = 1;
    g.nextmultiplier = 200;
    engine::GameObject* goal = piece("popgoal");
    engine::GameObject* button = piece("buttoncontinue");
    goal->setActive(true);
    button->setActive(true);
    tick();
    const engine::Bounds panel = engine::rendererBounds(*goal);
    const engine::Bounds face = button->getComponent<engine::Renderer>()->worldBounds();
    // World y grows upwards, so this asks for the panel's lowest edge to be above the button's top
    // edge.
    EXPECT_GT(panel.min().y, face.max().y);
    EXPECT_GT(face.min().y, -1.6f);  // inside the view
    // The countdown over its own dark backing, which holds the longest translation.
    engine::Transform* textAt = button->transform().find("continuetext");
    engine::Transform* backingAt = button->transform().find("backing");
    ASSERT_TRUE(textAt && backingAt);
    engine::GameObject* text = &textAt->gameObject();
    engine::GameObject* backing = &backingAt->gameObject();
    auto* l = text->getComponent<engine::RichTextLabel>();
    ASSERT_NE(l, nullptr);
    // Set before the bounds are read, so that the backing is measured against this long text and
    // not the template's own.
    l->text = "Lanjutkan? 5";
    const engine::Bounds words = l->worldBounds();
    const engine::Bounds back = backing->getComponent<engine::Renderer>()->worldBounds();
    EXPECT_LT(back.min().x, words.min().x);
    EXPECT_GT(back.max().x, words.max().x);
    EXPECT_LT(back.min().y, words.min().y);
    EXPECT_GT(back.max().y, words.max().y);
    EXPECT_GT(back.min().y, -1.6f);
    // The backing hangs wholly below the button's face, and the check above keeps it within the
    // view.
    EXPECT_LT(back.max().y, face.min().y);
    EXPECT_TRUE(drawtest::drawsOver(drawtest::renderersOf(text), drawtest::renderersOf(backing)));
}

TEST_F(EndScreen, TheCountUpTakesLongerForBiggerValues) {
    struct Case {
        int n;
        // The cases sit on both sides of each step: 9 still takes 0.3 s and 10 takes 0.8 s, 29
        // still takes 0.8 s and 30 takes 1.4 s. Beyond that the time stops growing, so 25000 takes
        // no longer than 30.
        float seconds;
    } cases[] = {{1, 0.3f}, {7, 0.3f}, {9, 0.3f}, {10, 0.8f}, {29, 0.8f}, {30, 1.4f}, {25000, 1.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_FLOAT_EQ(endinfo::countupduration(c.n), c.seconds);
    }
}

TEST_F(EndScreen, TheScoreCountsUpAfterOneAndAHalfSecondsAndTheCoinsAfterIt) {
    g.score = 7;
    g.got = 30;
    endinfo* end = showend();
    tick();
    EXPECT_EQ(end->phase, "banked");
    EXPECT_EQ(end->txt1->text, "0");
    EXPECT_EQ(end->txt2->text, "0");
    // 1.5 s at 60 ticks per second is 90 ticks, counted from the tick that banked the coins.
    EXPECT_EQ(ticksuntil([&] { return end->phase == "score"; }), 90);
    // 0.3 s for 7, then 0.3 s of delay and 1.4 s for 30 coins.
    EXPECT_NEAR(ticksuntil([&] { return end->phase == "coins"; }), 18, 1);
    EXPECT_EQ(end->txt1->text, "7");
    // The phase changes when the score is finished, while the coins' own delay is still running,
    // so their label has not moved yet.
    EXPECT_EQ(end->txt2->text, "0");
    // In ticks, the delay of 0.3 s is 18 and the count-up of 1.4 s is 84; one tick of rounding is
    // allowed.
    EXPECT_NEAR(ticksuntil([&] { return end->phase == "done"; }), 18 + 84, 1);
    EXPECT_EQ(end->txt2->text, "30");
}

TEST_F(EndScreen, AScoreOfZeroLeavesBothLabelsAtZero) {
    g.score = 0;
    g.got = 5;
    endinfo* end = showend();
    EXPECT_GT(ticksuntil([&] { return end->phase == "done"; }), 80);
    // Leaves time for a late count-up to show itself after the phase has reached "done".
    tick(200);
    EXPECT_EQ(end->txt1->text, "0");
    EXPECT_EQ(end->txt2->text, "0");
    // Banking does not depend on the count-up: the 5 coins are added although their label stays at
    // 0.
    EXPECT_EQ(g.coins, 5);
}

TEST_F(EndScreen, TheBestScoreAndItsLabel) {
    struct Case {
        int best, score;
        bool newbest;
        int bestafter;
    } cases[] = {{0, 500, false, 500},  // the first score ever is no "new best"
                 {500, 500, false, 500},
                 {500, 501, true, 501},
                 {500, 20, false, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.best << " then " << c.score);
        g.highscore = c.best;
        g.score = c.score;
        g.got = 0;
        engine::GameObject* o = piece("popend");
        o->setActive(true);
        endinfo* end = o->getComponent<endinfo>();
        tick();
        // The panel shows the best score from before this run, even when the run has just beaten
        // it.
        EXPECT_EQ(end->txt3->text, std::to_string(c.best));
        EXPECT_EQ(end->newbest, c.newbest);
        EXPECT_EQ(g.highscore, c.bestafter);
        EXPECT_EQ(engine::saveStore().getInt("highscore", -1), c.bestafter);
        // Long enough for the 90-tick wait and the longest score count-up, 84 ticks, after which
        // the label and confetti may appear.
        tick(200);
        EXPECT_EQ(end->newbestscore->activeSelf(), c.newbest);
        EXPECT_EQ(end->confetti->activeSelf(), c.newbest);
        engine::destroy(o);
    }
}

TEST_F(EndScreen, AchievementFiveFromAScoreOf25000) {
    for (int score : {24999, 25000}) {
        SCOPED_TRACE(score);
        // Cleared for each case, so that a grant can only come from the score being tested.
        g.achievements.assign(11, 0);
        g.score = score;
        engine::GameObject* o = piece("popend");
        o->setActive(true);
        tick();
        EXPECT_EQ(g.achievements[5], score >= 25000 ? 1 : 0);
        engine::destroy(o);
    }
}

TEST_F(EndScreen, CoinsAreBankedAtTheCrashAndOnlyTheRestAtTheEndHoweverOftenEitherComes) {
    g.coins = 100;
    g.got = 5;
    endinfo::bankruncoins();  // the crash
    EXPECT_EQ(g.coins, 105);
    EXPECT_EQ(savedcoins(), 105);  // saved at once: a kill now keeps them
    // All 5 coins are already banked, so this call has nothing left to add.
    endinfo::bankruncoins();       // a second crash path in the same frame
    EXPECT_EQ(g.coins, 105);
    g.got = 8;  // a continue, three more coins
    endinfo* end = showend();
    tick();
    // Of the 8 coins collected, 5 were banked at the crash, so only 3 are added: 105 + 3.
    EXPECT_EQ(g.coins, 108);
    // The starting balance leaves out everything from this run, including what the crash already
    // banked: 108 - 8.
    EXPECT_EQ(end->startcoins, 100);
    EXPECT_EQ(savedcoins(), 108);
    showend();  // the end panel once more
    tick();
    endinfo::bankruncoins();  // and a late game over
    EXPECT_EQ(g.coins, 108);
    // The next run starts from nothing banked.
    g.got = 0;
    // Banking with nothing collected clears the count of banked coins. The 4 coins that follow are
    // then added in full, 108 + 4 = 112, although 8 had been banked before.
    endinfo::bankruncoins();
    g.got = 4;
    showend();
    tick();
    EXPECT_EQ(g.coins, 112);
    EXPECT_EQ(savedcoins(), 112);
}

TEST_F(EndScreen, TheNewBestLabelChangesColourEverySecondFramePausedOrNot) {
    engine::GameObject* end = piece("popend");
    // This local hides the fixture's label() helper, so the text component is fetched directly
    // below.
    engine::GameObject* label = &end->transform().find("newbestscore")->gameObject();
    auto* nb = label->getComponent<newbestscore>();
    end->setActive(true);
    g.paused = 1;
    // With the time scale at 0 no scaled time passes, so the colour changes have to be counted in
    // frames.
    core.engine->time().setTimeScale(0);
    label->setActive(true);
    std::vector<int> changes;
    engine::Color last = label->getComponent<engine::RichTextLabel>()->color;
    for (int f = 1; f <= 12; ++f) {
        tick();
        const engine::Color now = label->getComponent<engine::RichTextLabel>()->color;
        if (now.r != last.r || now.g != last.g || now.b != last.b) changes.push_back(f);
        last = now;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    // idx points to the colour that comes next: after six changes it is back at 0 while the label
    // still wears the sixth colour, colors[5].
    EXPECT_EQ(nb->idx, 0);  // once round the six
    EXPECT_FLOAT_EQ(last.g, nb->colors[5].g);
}

TEST_F(EndScreen, TheContinueButtonActsOnceAndNotAfterTheRunEnded) {
    registerServicesTypes();
    for (int ended : {0, 1}) {
        SCOPED_TRACE(ended);
        g.endgame = ended;
        engine::GameObject* button = piece("buttoncontinue");
        // The ref turns false once the button is destroyed, which lets the test ask about it
        // without touching a freed object.
        engine::Ref<engine::GameObject> ref(button);
        button->setActive(true);
        auto* bc = button->getComponent<buttoncontinue>();
        bc->clicked();
        EXPECT_EQ(live("adreward(Clone)"), ended ? 0 : 1);
        // A click during the run uses the button up at once; after the run has ended the click is
        // ignored and the button stays.
        EXPECT_EQ(static_cast<bool>(ref), ended == 1);
        if (!ended) {
            bc->clicked();  // the same frame, before it is freed
            EXPECT_EQ(live("adreward(Clone)"), 1);
        }
        // These ticks also let the first case's adreward go away, since the second case expects to
        // find none.
        tick(3);
        if (ref) engine::destroy(ref.get());
    }
}

}  // namespace
}  // namespace endtest
