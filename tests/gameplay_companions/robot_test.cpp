// The flying robot: arrival and active time, the target rules (range, priority by kind, no kind
// twice running, re-aim on a passed or dead target), the frame and the laser, and the leave rules.
#include "engine/physics/physics.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite.hpp"
#include "gameplay/companions/bonus4fly.hpp"
#include "tests/gameplay_companions/companion_fixture.hpp"

namespace companions {
namespace {

class RobotTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        pl = runnerat(0);
    }
    bonus4fly* robot(float x = 0) {
        bonus4fly* b = made<bonus4fly>("bonus4fly", x, 1);
        tick();
        return b;
    }
    /// A robot that has arrived.
    bonus4fly* active() {
        bonus4fly* b = robot();
        for (int i = 0; i < 40 && b->state == 0; ++i)
            tick();
        return b;
    }
    /// A person of the kind standing at x, after its placement (holders place themselves).
    enemy* at(const std::string& kind, float x) {
        enemy* e = person(kind, x);
        tick();
        e->x(x);
        e->xs = 0;
        return e;
    }
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
    player* pl = nullptr;
};

TEST_F(RobotTest, ArrivesForElevenFramesThenStaysItsTime) {
    bonus4fly* b = made<bonus4fly>("bonus4fly", 0, 1);
    int arriving = 0;
    for (int i = 0; i < 40 && b->state != 1; ++i) {
        tick();
        if (b->udastarted && b->state == 0) ++arriving;
    }
    EXPECT_EQ(b->state, 1);
    EXPECT_EQ(arriving, 10);  // the 11th arriving frame is the one that becomes active
    EXPECT_EQ(b->bd, g.klunkotime);
    // It closes a tenth of the gap to 2.5 ahead of and 3 above the ground each frame.
    for (int i = 0; i < 200; ++i)
        tick();
    EXPECT_NEAR(b->x(), pl->x() + 2.5f + b->xspace, 0.5f);
    EXPECT_NEAR(b->y(), g.ylandnormal + 3 + b->yspace, 0.5f);
    EXPECT_GE(g.nextbonus, g.xnow + 20);
}

TEST_F(RobotTest, TargetRules) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> people;  // kind, x ahead of the runner
        const char* old;                                      // kind of the previous target
        const char* expect;                                   // chosen kind, or null
        int d;                                                // aim timer after the search
    } cases[] = {
        {"nobody in range", {{"en1", 1.9f}, {"en1", 5.1f}}, nullptr, nullptr, 0},
        {"a holder first", {{"en1", 3}, {"bonus9", 4}}, "en1", "bonus9", 20},
        {"the coach first, by its kind", {{"en1", 3}, {"en36", 4.5f}}, nullptr, "en36", 20},
        {"the ally first, by its kind", {{"en1", 2.5f}, {"en37", 3.5f}}, "en37", "en37", 20},
        {"any with no previous target", {{"en1", 3}}, nullptr, "en1", 20},
        {"never the same kind twice", {{"en1", 3}, {"en1", 4}}, "en1", nullptr, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bonus4fly* b = robot();
        std::vector<engine::GameObject*> made;
        for (auto [kind, ahead] : c.people)
            made.push_back(&at(kind, pl->x() + ahead)->gameObject());
        enemy* old = c.old ? person(c.old, 40) : nullptr;
        b->oldtarget = old;
        b->d = 0;
        b->findtarget();
        enemy* t = g.targeted.get();
        if (c.expect) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->nama, c.expect);
        } else {
            EXPECT_EQ(t, nullptr);
        }
        EXPECT_EQ(b->d, c.d);
        zub::kill(&b->gameObject());
        for (auto* o : made)
            zub::kill(o);
        if (old) zub::kill(&old->gameObject());
        tick();
    }
}

TEST_F(RobotTest, WithNobodyInRangeTheSearchRepeatsEveryFrame) {
    bonus4fly* b = active();
    for (int i = 0; i < 5; ++i) {
        tick();
        EXPECT_LT(b->d, 1);
        EXPECT_FALSE(g.targeted);
    }
    enemy* e = person("en1", pl->x() + 3);
    tick();
    EXPECT_EQ(g.targeted.get(), e);
    EXPECT_GE(b->d, 18);
}

TEST_F(RobotTest, APassedOrDeadTargetIsAimedAgainAtOnce) {
    bonus4fly* b = active();
    person("en1", pl->x() + 3);
    person("en5", pl->x() + 4);
    tick();
    enemy* c = g.targeted.get();
    ASSERT_NE(c, nullptr);
    // Killed: the next frame chooses again (the other person), not at the end of the 20.
    zub::kill(&c->gameObject());
    tick();
    enemy* a = g.targeted.get();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, c);
    EXPECT_EQ(b->d, 20);
    tick(3);
    // Passed: the runner is beyond its x - 1; the search runs in that same frame.
    pl->x(a->x() - 0.5f);
    enemy* n = person(a->nama == "en1" ? "en5" : "en1", pl->x() + 3);
    tick();
    EXPECT_EQ(g.targeted.get(), n);
}

TEST_F(RobotTest, FramesTheTargetForTenFramesAndPointsTheLaserAtTheFrame) {
    bonus4fly* b = active();
    enemy* e = person("en1", pl->x() + 3);
    tick();
    ASSERT_EQ(g.targeted.get(), e);
    EXPECT_TRUE(shown(b->redbox));
    EXPECT_TRUE(shown(b->redboxcorner1) && shown(b->redboxcorner4));
    EXPECT_NEAR(zub::wx(b->redbox.get()), e->wx(), 1e-4f);
    EXPECT_NEAR(zub::wy(b->redbox.get()), e->wy() + 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(b->redboxsprite->dimensions.x, e->wid * 100 + 10);
    EXPECT_FLOAT_EQ(b->redboxsprite->dimensions.y, e->hei * 100 + 10);
    EXPECT_NEAR(zub::y(b->redboxcorner1.get()), zub::y(b->redbox.get()) + e->hei, 1e-4f);
    tick();
    ASSERT_TRUE(shown(b->laser));
    ASSERT_TRUE(b->hitinfo);
    EXPECT_NEAR(b->lasersprite->scale.x, (b->hitinfo.distance + 0.01f) * 10, 1e-3f);
    const float a = zub::findang(b->wx(), b->wy(), b->hitinfo.point.x, b->hitinfo.point.y);
    // Cast before the robot's move of this frame: the beam points at the frame within a few degrees.
    EXPECT_NEAR(zub::r(b->laser.get()), a < 0 ? a + 360 : a, 10);
    const float alpha = b->lasersprite->alpha();
    EXPECT_NEAR(alpha * 5, std::round(alpha * 5), 1e-4f);  // 0, 0.2 .. 1
    int framed = 2;
    while (shown(b->redbox) && framed < 30) {
        tick();
        ++framed;
    }
    EXPECT_EQ(framed, 10);  // shown for frames 20 .. 11 of the aim timer
    tick();
    EXPECT_FALSE(shown(b->laser));
}

TEST_F(RobotTest, WithNothingMetTheLaserHides) {
    bonus4fly* b = active();
    person("en1", pl->x() + 3);
    tick(2);
    ASSERT_TRUE(shown(b->laser));
    b->redboxcoll->setEnabled(false);
    tick();
    EXPECT_TRUE(shown(b->redbox));
    EXPECT_FALSE(shown(b->laser));
}

TEST_F(RobotTest, LeaveRules) {
    struct Case {
        const char* name;
        int state;
        float ys;
        int bd;
        bool leaves;
    } cases[] = {
        {"flying", flyingstate, 0, 300, true},   {"riding", ridestate, 0, 300, true},
        {"crashed", crashstate, 0, 300, true},   {"falling", fallstate, 0, 300, false},
        {"time up, running", runningstate, 0.1f, -1, false},
        {"time up, rising", runningstate, 0.15f, -1, true},
        {"rising in time", runningstate, 0.15f, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bonus4fly* b = active();
        b->bd = c.bd + 1;
        pl->state = c.state;
        pl->ys = c.ys;
        tick();
        EXPECT_EQ(b->state == 2, c.leaves);
        pl->state = runningstate;
        pl->ys = 0;
        zub::kill(&b->gameObject());
        tick();
    }
}

TEST_F(RobotTest, WarnsOnceEightyFramesBeforeTheEndAndFliesOffPastTheView) {
    bonus4fly* b = active();
    b->bd = 81;
    tick();
    EXPECT_FALSE(b->udabye);
    tick();
    EXPECT_TRUE(b->udabye);
    enemy* e = person("en1", pl->x() + 3);
    tick(2);
    ASSERT_EQ(g.targeted.get(), e);
    b->bd = 0;
    pl->ys = 0.2f;
    tick();
    EXPECT_EQ(b->state, 2);
    EXPECT_FALSE(g.targeted);
    const engine::Ref<bonus4fly> ref = b;
    const float x0 = b->x();
    tick();
    EXPECT_NEAR(b->x(), x0 + 0.5f, 1e-4f);
    for (int i = 0; i < 200 && ref; ++i)
        tick();
    EXPECT_FALSE(ref);
    EXPECT_GT(x0 + 0.5f * 200, g.camxmax + 10);
}

TEST_F(RobotTest, GoingClearsTheTarget) {
    active();
    person("en1", pl->x() + 3);
    tick();
    ASSERT_TRUE(g.targeted);
    zub::kill(zub::find("bonus4fly(Clone)"));
    EXPECT_FALSE(g.targeted.wasSet());
}

}  // namespace
}  // namespace companions
