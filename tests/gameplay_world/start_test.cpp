/*
 * Checks the run controller both as a set of rules and as a running scene object. Tests of single
 * operations take a controller on a switched-off object from rules() and call resetrun, fillgap or
 * onApplicationPause themselves; tests of timing take an active one from controller() and let
 * tick() drive it. The outcome is read mostly from the shared state g, so tests first write values
 * there that the operation must change or leave alone.
 */
#include <algorithm>
#include <cmath>

#include "tests/gameplay_world/world_fixture.hpp"

namespace world {
namespace {

class Controller : public WorldTest {
protected:
    /// The run controller of a scene: awaken now, first frame and loops from the next tick.
    start* controller() {
        engine::GameObject* go = engine::GameObject::create("start");
        return go->addComponent<start>();
    }
    /// A controller whose hooks never run: its operations are called by the test.
    start* rules() {
        engine::GameObject* go = engine::GameObject::create("rules");
        go->setActive(false);
        return go->addComponent<start>();
    }
    // The row of a character is its index in playernames, moved on by itemcategorycount[1]. A key
    // that is not in the list gives the row after the last name rather than an error, so cases
    // must use names that exist.
    int characterrow(const std::string& key) {
        auto it = std::find(g.playernames.begin(), g.playernames.end(), key);
        return static_cast<int>(it - g.playernames.begin()) + g.itemcategorycount[1];
    }
};

TEST_F(Controller, RunStartValues) {
    g.score = 77;
    g.multiplier = 5;
    g.uphigh = true;
    g.bgslicedrawingindex = 3;
    g.en.emplace_back(nullptr);
    g.chosenbackground = 44;
    g.adatrampoline = true;
    rules()->resetrun();
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.multiplier, 1);
    EXPECT_FALSE(g.uphigh);
    EXPECT_EQ(g.bgslicedrawingindex, 3);  // kept
    EXPECT_TRUE(g.en.empty());
    EXPECT_EQ(g.bgstart, 3);
    EXPECT_EQ(g.bgnow, 3);
    EXPECT_EQ(g.trampoline, 1);
    EXPECT_FLOAT_EQ(g.nextperson, 12.3f);
    EXPECT_EQ(g.nextline, 50);
    EXPECT_EQ(g.firstlinecount, g.linetotal);
    EXPECT_GE(g.firstlinecount, 15);
    EXPECT_LE(g.firstlinecount, 23);
    EXPECT_EQ(g.diff, 20);
    EXPECT_FLOAT_EQ(g.closerange, 1);
    EXPECT_FLOAT_EQ(g.nexttrap, 0);
    EXPECT_FLOAT_EQ(g.trapspacing, 50);
    EXPECT_TRUE(std::isinf(g.nextplane));
    EXPECT_FLOAT_EQ(g.ylandnormal, 0.1f);
    EXPECT_FLOAT_EQ(g.pencily, -4.5f);
    ASSERT_EQ(g.direction.size(), 3u);
    // Three unit vectors, the middle one first and then one degree to either side. atan2 gives
    // radians, and 57.29578 turns them into degrees.
    const float angles[] = {-60, -59, -61};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(std::atan2(g.direction[i].y, g.direction[i].x) * 57.29578f, angles[i], 1e-3);
        EXPECT_NEAR(glm::length(g.direction[i]), 1, 1e-5);
    }
    EXPECT_EQ(g.movingenemytype, (StateRecord::StringList{"en35", "en59"}));
    // The list is rebuilt on each reset, not added to: the second reset gives three entries, with
    // en35 and en59 still there once.
    g.adapindo = true;
    rules()->resetrun();
    EXPECT_EQ(g.movingenemytype, (StateRecord::StringList{"en35", "en59", "en29"}));
}

// Test fixtures take their run-start values from the table: it must be what a run starts with.
TEST_F(Controller, RunStartTableIsWhatTheRunStartsWith) {
    // Each field is moved off its table value first, by 7 or by negation, so one that resetrun
    // leaves alone fails its check. Because the loops follow the table, a new entry is covered
    // without a change here.
    const RunStartValues table = runStartValues();
    for (const auto& v : table.ints)
        g.*v.field = v.value + 7;
    for (const auto& v : table.floats)
        g.*v.field = v.value + 7;
    for (const auto& v : table.bools)
        g.*v.field = !v.value;
    rules()->resetrun();
    for (const auto& v : table.ints)
        EXPECT_EQ(g.*v.field, v.value);
    for (const auto& v : table.floats)
        EXPECT_EQ(g.*v.field, v.value);
    for (const auto& v : table.bools)
        EXPECT_EQ(g.*v.field, v.value);
}

TEST_F(Controller, VoiceLinesFollowTheCharactersNumberWhateverItsCostume) {
    struct Case {
        const char* key;
        const StateRecord::StringList* happy;
        const StateRecord::StringList* lose;
    } cases[] = {{"p1", &g.VOhappy1, &g.VOlose1},
                 {"p3dress", &g.VOhappy3, &g.VOlose3},
                 {"p5sombrero", &g.VOhappy5, &g.VOlose5},
                 {"p2clown", &g.VOhappy2, &g.VOlose2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        g.chosencharacter = characterrow(c.key);
        rules()->resetrun();
        EXPECT_EQ(g.playername, c.key);
        EXPECT_EQ(g.VOhappy, *c.happy);
        EXPECT_EQ(g.VOlose, *c.lose);
    }
}

TEST_F(Controller, TheLimitsFollowTheCameraEveryFrame) {
    camera(10, 0.4f);
    controller();
    tick(2);
    EXPECT_FLOAT_EQ(g.camxmin, 10);
    EXPECT_NEAR(g.camxmax, 10 + g.camera->screenExtents().width, 1e-4);
    // 5.6889 is the view's width at zoom 1: 640 / 200 = 3.2 units high, times 960 / 540. Zoom 0.4
    // divides it, which gives about 14.22.
    EXPECT_NEAR(g.camxmax - g.camxmin, 5.6889f / 0.4f, 0.01f);
    camera(12.5f, 1);
    tick();
    EXPECT_FLOAT_EQ(g.camxmin, 12.5f);
    EXPECT_NEAR(g.camxmax, 12.5f + 5.6889f, 0.01f);
    EXPECT_NE(g.start.get(), nullptr);
}

TEST_F(Controller, EarthSpawnsPeopleOtherWorldsAndLateStatesDoNot) {
    struct Case {
        int bgnow;
        int state;
        bool people;
    } cases[] = {{1, runningstate, true},   {5, headrunstate, true}, {12, runningstate, false},
                 {14, runningstate, false}, {1, crashstate, false},  {1, pencilstate, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bgnow) + " state " + std::to_string(c.state));
        camera(20);
        start* s = controller();
        runner(c.state, 0, 22);
        g.bgnow = c.bgnow;
        g.nextperson = 22;
        g.udainvaders = true;  // space's invaders are its own actors, not people
        tick(4);
        // A special world grows its own actors (letters, pencils, ...), never people.
        const bool people = std::any_of(g.en.begin(), g.en.end(), [](const auto& r) {
            // rfind from position 0 asks whether the kind begins with en. Space's en101 would pass
            // as well, which is why udainvaders is set above.
            enemy* e = r.get();
            return e && e->nama.rfind("en", 0) == 0;
        });
        EXPECT_EQ(people, c.people);
        commonclass::clearenemies();
        engine::destroy(&s->gameObject());
        tick();
    }
}

// The gap filler, while the runner is up with nothing within reach ahead.
TEST_F(Controller, GapFiller) {
    // Distances are for a runner at 0. A pulled kind moves 1 nearer, which brings it within its
    // own limit: en35 goes from 17.5 to 16.5 with a limit of 17, en31 from 18.5 to 17.5 with a
    // limit of 18.
    struct Case {
        const char* what;
        int state;
        float ry;
        const char* kind;
        float d;  // person's left edge minus the runner's x
        float movedby;
        bool refill;  // g.nextperson set again
    } cases[] = {
        {"something to land on", flyingstate, 3, "en4", 5, 0, false},
        {"walking on the street", runningstate, 0.1f, "en4", 30, 0, false},
        {"en35 within 17", flyingstate, 3, "en35", 16, 0, false},
        {"en35 beyond 17", flyingstate, 3, "en35", 17.5f, -1, false},
        {"en31 beyond 18", flyingstate, 3, "en31", 18.5f, -1, false},
        {"en31 within 18", flyingstate, 3, "en31", 17.5f, 0, false},
        {"falling forward from high up", fallstate, 3, "en4", 30, 0, true},
        {"nothing within reach", flyingstate, 3, "en4", 30, 0, true},
        // Falling forward: the rider never comes out while the runner flies.
        {"a scooter passed over", fallstate, 3, "en29", 1, 0, false},
    };
    start* s = rules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commonclass::clearenemies();
        tick();
        player* pl = runner(c.state, -0.05f, 0, c.ry);
        pl->xs = 0.12f;
        g.camxmax = 14;
        enemy* e = person(c.kind, 0);
        // Placed only now because hwid is read from the person once it exists; d is the left edge,
        // so x lies hwid further on.
        e->x(c.d + e->hwid);
        g.nextperson = 100;
        const float before = e->x();
        s->fillgap();
        // With the view ending at 14, the person's left edge lands on 14 and the next mark is 2.5
        // past its right edge, at 16.5 + 2 * hwid.
        if (c.refill) {
            // The straggler beyond the view is put back at its edge and the next one follows it.
            EXPECT_FLOAT_EQ(e->x(), g.camxmax + e->hwid);
            EXPECT_FLOAT_EQ(g.nextperson, e->x() + e->hwid + 2.5f);
        } else {
            EXPECT_FLOAT_EQ(e->x(), before + c.movedby);
            EXPECT_FLOAT_EQ(g.nextperson, 100);
        }
    }

    // Nobody beyond the view: the next person comes 11 ahead of the runner.
    commonclass::clearenemies();
    tick();
    // The runner is at 40 and the only person, at 30, is behind it, so there is nobody to put
    // back: the mark becomes 40 + 11 = 51 and the person stays.
    runner(flyingstate, 0, 40, 3);
    enemy* behind = person("en4", 30);
    g.camxmax = 50;
    s->fillgap();
    EXPECT_FLOAT_EQ(g.nextperson, 51);
    EXPECT_FLOAT_EQ(behind->x(), 30);

    g.bgnow = 11;  // nothing in a special world
    g.nextperson = 100;
    s->fillgap();
    EXPECT_FLOAT_EQ(g.nextperson, 100);
}

TEST_F(Controller, TheGapFillerWaitsForTheFirstJumpThenChecksEveryFourthFrame) {
    camera(0);
    controller();
    runner(flyingstate, 0, -40, 3);  // far behind: every person is out of reach
    tick(2);
    g.nextperson = 1000;
    tick(30);
    EXPECT_FLOAT_EQ(g.nextperson, 1000);  // before the first jump
    g.jumpcount = 1;
    // Counts the frames until the filler overwrites the 1000. The limit of 20 ends the loop when
    // no check ever comes, so the test fails instead of hanging.
    auto ticksuntilcheck = [&] {
        int n = 0;
        while (g.nextperson == 1000 && n < 20) {
            tick();
            ++n;
        }
        return n;
    };
    // The first wait depends on where in its cycle the controller stands, so it only has an upper
    // bound; counted from a check that has just run, the next one takes exactly 4 frames.
    EXPECT_LE(ticksuntilcheck(), 5);
    EXPECT_FLOAT_EQ(g.nextperson, -40 + 11);
    g.nextperson = 1000;
    EXPECT_EQ(ticksuntilcheck(), 4);
    EXPECT_FLOAT_EQ(g.nextperson, -40 + 11);
}

TEST_F(Controller, GoingToTheBackgroundMidRunOpensOnePauseScreen) {
    fakeTemplate("pausescreen");
    fakeTemplate("adreward");
    struct Case {
        const char* what;
        bool pausing;
        int paused, endgame;
        bool ad;
        bool opens;
    } cases[] = {{"mid-run", true, 0, 0, false, true},
                 {"coming back", false, 0, 0, false, false},
                 {"already paused", true, 1, 0, false, false},
                 {"run over", true, 0, 1, false, false},
                 {"ad continue on screen", true, 0, 0, true, false}};
    start* s = rules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects left by the previous case would be counted below, and a leftover adreward would
        // hold back the pause screen.
        for (auto* o : zub::findallgameobjectswithname("pausescreen(Clone)"))
            engine::destroy(o);
        for (auto* o : zub::findallgameobjectswithname("adreward(Clone)"))
            engine::destroy(o);
        if (c.ad) make("adreward", 0, 0);
        g.paused = c.paused;
        g.endgame = c.endgame;
        s->onApplicationPause(c.pausing);
        EXPECT_EQ(zub::findallgameobjectswithname("pausescreen(Clone)").size(), c.opens ? 1u : 0u);
    }
}

}  // namespace
}  // namespace world
