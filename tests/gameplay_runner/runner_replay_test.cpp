// A recorded run: taps, a hold along a line of heads and its release, with the score, the
// head count and the energy checked where the rules say they move.
#include <filesystem>
#include <functional>
#include <map>

#include "engine/toolkit/sprite_base.hpp"
#include "gameplay/runner/beam.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"

namespace runnertest {
namespace {

TEST_F(RunnerTest, ReplayedRunHopsALineOnHeldPressAndPaysEnergyAsItGoes) {
    // Line A: four tall people 1.75 apart, then someone past a gap, so the line ends in a drop.
    std::vector<fixtureperson*> a;
    for (int i = 0; i < 4; ++i)
        a.push_back(person(13 + 1.75f * i, 0.8f, 1.6f));
    fixtureperson* pastgap = person(13 + 1.75f * 3 + 4.5f);
    // Line B, where the jump off line A comes down.
    std::vector<fixtureperson*> b = line(31.3f, 3, 1.75f);
    makerunner(0);
    input->setReplay(engine::InputReplay::load(std::filesystem::path(TEST_FIXTURES_DIR) /
                                               "gameplay_runner" / "replay_headrun.txt"));
    auto hits = [](const std::vector<fixtureperson*>& people) {
        std::vector<int> out;
        for (auto* p : people)
            out.push_back(p->hits);
        return out;
    };
    int crashed = 0;
    std::map<int, std::function<void()>> at = {
        {118, [&] {  // the pause corner: no dive
             EXPECT_EQ(runner->state, runningstate);
             EXPECT_EQ(g.score, 0);
         }},
        {125, [&] {  // the dive lands on line A's first head and scores it
             EXPECT_EQ(runner->state, headrunstate);
             EXPECT_EQ(g.score, 10);
             EXPECT_EQ(hits(a), (std::vector<int>{1, 0, 0, 0}));
             EXPECT_EQ(g.headcount, 0);
         }},
        {131, [&] {  // the first head costs nothing
             EXPECT_EQ(g.headcount, 0);
             EXPECT_EQ(g.energy1, 100.f);
         }},
        {132, [&] {  // the first hop, on a full bar
             EXPECT_EQ(g.headcount, 2);
             EXPECT_EQ(hits(a), (std::vector<int>{1, 1, 0, 0}));
         }},
        {139, [&] { EXPECT_EQ(g.energy1, 100.f - 2 * 5); }},  // 2 a frame on the second head
        {140, [&] {
             EXPECT_EQ(g.headcount, 3);
             EXPECT_EQ(g.energy1, 100.f - 12);
         }},
        {158, [&] {  // past the last head of the line: the drop; 12 + 6 x (4 - 2) paid
             EXPECT_EQ(runner->state, fallstate);
             EXPECT_EQ(g.headcount, 4);
             EXPECT_EQ(hits(a), (std::vector<int>{1, 1, 1, 1}));
             EXPECT_EQ(g.energy1, 100.f - 24);
             EXPECT_EQ(g.score, 10);  // hops strike heads but only landings score
         }},
        {160, [&] { EXPECT_EQ(runner->state, fallstate); }},  // released, seen next frame
        {161, [&] {  // the jump off the line, inside the drop's window, ends a perfect run
             EXPECT_EQ(runner->state, runningstate);
             EXPECT_FLOAT_EQ(runner->ys, runner->jumpspeed);
             EXPECT_TRUE(runner->perfectstart);
             EXPECT_TRUE(runner->perfectend);
             EXPECT_EQ(runner->beams.size(), 4u);
             EXPECT_EQ(pastgap->hits, 0);
         }},
        {250, [&] {  // the dive onto line B
             EXPECT_EQ(runner->state, headrunstate);
             EXPECT_EQ(g.score, 20);
             EXPECT_EQ(g.headcount, 0);
             EXPECT_EQ(hits(b), (std::vector<int>{1, 0, 0}));
         }},
        {257, [&] {  // first decision on a bar at 76: the bar warns and the runner jumps off
             EXPECT_EQ(runner->state, runningstate);
             EXPECT_EQ(warn->warnings, 1);
             EXPECT_EQ(g.headcount, 1);
             EXPECT_EQ(hits(b), (std::vector<int>{1, 0, 0}));
             EXPECT_EQ(g.energy1, 76.f);
         }},
    };
    while (frame() < 600) {
        tick();
        if (auto it = at.find(frame()); it != at.end()) {
            SCOPED_TRACE(frame());
            it->second();
        }
        if (!crashed && runner->state == crashstate) crashed = frame();
    }
    // Off line B the runner comes down on the street: the run ends 1.5 s after the crash.
    ASSERT_GT(crashed, 257);
    EXPECT_EQ(g.endgame, 1);
    EXPECT_TRUE(popend->activeSelf());
    // Every bounce counts: the walk-in's jump, the two landings and the two jumps off.
    EXPECT_EQ(g.jumpcount, 5);
    for (auto& r : runner->beams)
        EXPECT_NEAR(r->transform().localScale().y, 3.f, 1e-3f);  // grown: the run was perfect
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace runnertest
