// Head runs: the energy they cost, the first hop's full-energy rule, the decisions along a
// line, the drop after its last head with the release window, beams, and people that go.
#include "engine/toolkit/sprite_base.hpp"
#include "gameplay/runner/beam.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

// People 1.75 apart (0.95 between their edges, inside the close range of 1): every hop lasts
// six frames or more, the first one too (from half a unit past where the dive landed).
constexpr float kStep = 1.75f;

class HeadRunTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        makerunner(0);
        walkin();
    }
    /// Hovers the runner before the first person at x0 and presses (held) so it dives onto it.
    void diveonto(float x0) {
        tick();
        hover(x0 - 1.05f, 3.5f);
        press();
        tick();
        ASSERT_EQ(runner->state, headrunstate);
    }
    int headsstruck(const std::vector<fixtureperson*>& people) {
        int n = 0;
        for (auto* p : people)
            n += p->hits;
        return n;
    }
};

TEST_F(HeadRunTest, HeldToTheEndARunOverNHeadsCosts12Plus6PerHeadAfterTheSecond) {
    for (int n : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(n);
        g.energy1 = g.energy1max;
        const float x0 = 20 + 40.f * n;
        std::vector<fixtureperson*> people = line(x0, n, kStep);
        diveonto(x0);
        ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 400));
        EXPECT_EQ(g.headcount, n);
        EXPECT_EQ(headsstruck(people), n);
        const float cost = n >= 2 ? 12 + 6 * (n - 2) : 0;
        EXPECT_FLOAT_EQ(g.energy1, g.energy1max - cost * g.energyless);
        // No one after the line: the runner jumps off its last head.
        EXPECT_EQ(runner->state, runningstate);
        EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
        release();
        tick();
    }
}

TEST_F(HeadRunTest, TheFirstHopOnEarthNeedsAFullBarElseTheRunnerJumpsOffAndTheBarWarns) {
    std::vector<fixtureperson*> people = line(30, 4, kStep);
    g.energy1 = g.energy1max - 1;
    diveonto(30);
    ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 100));
    EXPECT_EQ(warn->warnings, 1);
    EXPECT_EQ(g.headcount, 1);
    EXPECT_EQ(headsstruck(people), 1);
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_FLOAT_EQ(g.energy1, g.energy1max - 1);  // the first head costs nothing
    release();
    // In the drawing world no energy is asked for and none is paid.
    g.bgnow = 14;
    g.energy1 = 0;
    people = line(60, 3, kStep);
    diveonto(60);
    ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 200));
    EXPECT_EQ(g.headcount, 3);
    EXPECT_EQ(g.energy1, 0.f);
    EXPECT_EQ(warn->warnings, 1);
}

TEST_F(HeadRunTest, InTheVoidSpacePaperAndButterflyWorldsEveryLandingIsAPlainJumpOff) {
    for (int bg : {11, 12, 13, 15}) {
        SCOPED_TRACE(bg);
        g.bgnow = bg;
        g.yland = g.ylandnormal;  // same street here, to keep the people where they stand
        const float x0 = 30 + 30.f * (bg - 10);
        std::vector<fixtureperson*> people = line(x0, 3, kStep);
        diveonto(x0);
        ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 100));
        EXPECT_EQ(headsstruck(people), 1);
        EXPECT_EQ(runner->state, runningstate);
        release();
    }
}

TEST_F(HeadRunTest, ARunStopsWhereTheLineGapsAndAtHeightsAboveThreeOverTheStreet) {
    std::vector<fixtureperson*> first = line(30, 2, kStep);
    fixtureperson* beyond = person(30 + kStep + 2.5f);  // 1.7 between edges: another line
    diveonto(30);
    ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 200));
    EXPECT_EQ(headsstruck(first), 2);
    EXPECT_EQ(beyond->hits, 0);
    EXPECT_TRUE(runner->onlastinline);
    EXPECT_EQ(runner->state, fallstate);
    release();
    tick(20);
    // A tall line: its heads are more than 3 above the street.
    runner->state = runningstate;
    g.energy1 = g.energy1max;
    std::vector<fixtureperson*> tall;
    for (int i = 0; i < 3; ++i)
        tall.push_back(person(60 + kStep * i, 0.8f, 3.3f));
    tick();
    hover(60 - 1.05f, 5.7f);
    press();
    tick();
    ASSERT_EQ(runner->state, headrunstate);
    ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 200));
    EXPECT_EQ(headsstruck(tall), 1);
}

struct DropCase {
    int releaseAfter;  // frames after the drop starts; 0: never
    bool jumps;
};

class DropTest : public HeadRunTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ReleasingWithinTheDropsEightFramesJumpsOffTheLineLaterFallsToTheStreet) {
    const DropCase c = GetParam();
    // Tall enough that the drop outlasts its window before it meets the street.
    for (int i = 0; i < 3; ++i)
        person(30 + kStep * i, 0.8f, 1.6f);
    person(30 + 2 * kStep + 3);  // someone past a gap, so the end of the line is a drop
    diveonto(30);
    ASSERT_TRUE(tickuntil([&] { return runner->state == fallstate; }, 200));
    EXPECT_EQ(runner->d, 8);
    EXPECT_FLOAT_EQ(runner->ys, -0.15f);
    if (c.releaseAfter > 0) {
        tick(c.releaseAfter - 1);
        release();
    }
    ASSERT_TRUE(tickuntil([&] { return runner->state != fallstate; }, 40));
    if (c.jumps) {
        EXPECT_EQ(runner->state, runningstate);
        EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
        // Started at the line's first person and ended on its last: a perfect run.
        EXPECT_TRUE(runner->perfectstart);
        EXPECT_TRUE(runner->perfectend);
    } else {
        EXPECT_EQ(runner->state, crashstate);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, DropTest,
                         testing::Values(DropCase{1, true}, DropCase{4, true}, DropCase{7, true},
                                         DropCase{8, false}, DropCase{12, false},
                                         DropCase{0, false}));

TEST_F(HeadRunTest, APerfectRunRaisesABeamOnEveryHeadAndGrowsThemAWholeLineLong) {
    std::vector<fixtureperson*> people = line(30, 3, kStep);
    people[1]->w = 1.0f;
    diveonto(30);
    ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 200));
    ASSERT_EQ(runner->beams.size(), 3u);
    tick(2);
    for (size_t i = 0; i < 3; ++i) {
        beam* b = runner->beams[i].get();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->parent.get(), people[i]);
        // Its picture is five times as wide as the person.
        EXPECT_FLOAT_EQ(b->sprite->scale.x, 5 * people[i]->wid);
    }
    release();
    tick(40);
    for (auto& r : runner->beams)
        EXPECT_NEAR(r->transform().localScale().y, 3.f, 1e-3f);
}

TEST_F(HeadRunTest, ARunReleasedBeforeTheLinesEndShrinksItsBeams) {
    line(30, 5, kStep);
    diveonto(30);
    ASSERT_TRUE(tickuntil([&] { return g.headcount == 3; }, 200));
    release();
    ASSERT_TRUE(tickuntil([&] { return runner->state == runningstate; }, 20));
    EXPECT_FALSE(runner->perfectend);
    tick(30);
    ASSERT_EQ(runner->beams.size(), 3u);
    for (auto& r : runner->beams)
        EXPECT_NEAR(r->transform().localScale().y, 0.01f, 1e-3f);
}

TEST_F(HeadRunTest, PeopleWhoLeaveMidHopAreNoPeople) {
    // Close enough that the line goes on when measured from the runner's own place.
    std::vector<fixtureperson*> people = line(30, 5, 1.2f);
    diveonto(30);
    // Mid-hop onto the second head, it leaves: the run goes on from where the runner is.
    ASSERT_TRUE(tickuntil([&] { return g.headcount == 2; }, 200));
    zub::kill(&people[1]->gameObject(), 0);
    ASSERT_TRUE(tickuntil([&] { return g.headcount == 3 || runner->state != headrunstate; }, 60));
    EXPECT_EQ(people[2]->hits, 1);
    // Everyone ahead leaves mid-hop: the runner jumps off.
    for (int i = 2; i < 5; ++i)
        zub::kill(&people[i]->gameObject(), 0);
    ASSERT_TRUE(tickuntil([&] { return runner->state != headrunstate; }, 60));
    EXPECT_EQ(runner->state, runningstate);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(HeadRunTest, TheNeighbourSearchesSkipPeopleWhoLeft) {
    std::vector<fixtureperson*> people = line(30, 4, 1.f);
    tick();
    runner->setpos(31.5f, 2);
    EXPECT_EQ(runner->incomingperson(31.5f), people[2]);
    EXPECT_EQ(runner->passedperson(), people[1]);
    zub::kill(&people[2]->gameObject(), 0);
    zub::kill(&people[1]->gameObject(), 0);
    EXPECT_EQ(runner->incomingperson(31.5f), people[3]);
    EXPECT_EQ(runner->passedperson(), people[0]);
    EXPECT_EQ(runner->incomingperson(40), nullptr);
}

}  // namespace
}  // namespace runnertest
