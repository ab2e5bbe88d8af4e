// The drawing world: line and gap scheduling, the hanging partner of every line pencil, rocking
// from the 21st pencil, one payout per pencil, the slide-out when the runner stops (and death
// even when the slide's tween is killed), and the hanging pencil's hazard.
#include "engine/physics/physics.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/tween/tween_system.hpp"
#include "gameplay/companions/pencil1.hpp"
#include "gameplay/companions/pencil2.hpp"
#include "tests/gameplay_companions/companion_fixture.hpp"

namespace companions {
namespace {

// Puts a running runner into the drawing world before each test. The pencils schedule one another
// through the g fields, so a test steers what is born next by setting linetotal, nextline or
// thingcount before calling pencil().
class DrawingTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        visit(14);
        pl = runnerat(0);
    }
    // The tick lets the new pencil run once, so callers can read g.nextperson and its hanging
    // partner straight after the call.
    pencil2* pencil(float x) {
        pencil2* p = made<pencil2>("pencil2", x);
        tick();
        return p;
    }
    player* pl = nullptr;
};

TEST_F(DrawingTest, ALineThenAGapThenANewLine) {
    g.linetotal = 3;
    g.pencily = g.yland - 1.5f;
    float x = 10;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        pencil2* p = pencil(x);
        EXPECT_FLOAT_EQ(p->y(), g.yland - 1.5f);
        EXPECT_EQ(live("pencil1(Clone)"), i + 1);  // the last of the line too
        if (i < 2) {
            EXPECT_FLOAT_EQ(g.nextperson, x + 0.64f);
        } else {
            // The last pencil of a line leaves a wider space of 7 to 10 units and draws how many
            // gap pencils follow, 5 to 10.
            EXPECT_GE(g.nextperson, x + 7);
            EXPECT_LE(g.nextperson, x + 10);
            EXPECT_GE(g.nextline, 5);
            EXPECT_LE(g.nextline, 10);
        }
        x = g.nextperson;
    }
    engine::GameObject* hanging = zub::find("pencil1(Clone)");
    EXPECT_FLOAT_EQ(zub::y(hanging), g.yland - 1.5f + 8);
    // Copied before the loop, so the number of rounds stays fixed whatever the births do to
    // g.nextline.
    const int gaps = g.nextline;
    for (int i = 0; i < gaps; ++i) {
        SCOPED_TRACE(i);
        const float at = x;
        pencil(x);
        EXPECT_EQ(live("pencil1(Clone)"), 3);
        // Gap pencils bring no hanging partner, so the count stays at 3. The last one draws the
        // next line: its length, the space before it and its height.
        if (i < gaps - 1) {
            EXPECT_GE(g.nextperson, at + 2.5f);
            EXPECT_LE(g.nextperson, at + 6.5f);
        } else {
            EXPECT_GE(g.linetotal, 5);
            EXPECT_LE(g.linetotal, 15);
            EXPECT_GE(g.nextperson, at + 6);
            EXPECT_LE(g.nextperson, at + 8);
            EXPECT_GE(g.pencily, g.yland - 1.5f - 1e-4f);
            EXPECT_LE(g.pencily, g.yland + 0.5f + 1e-4f);
        }
        x = g.nextperson;
    }
}

TEST_F(DrawingTest, GapPencilsRockFromThe21stAndTheirTweensEndWithThem) {
    // No line pencils are due and the gap is far longer than the test, so every birth here is a
    // gap pencil.
    g.linetotal = 0;
    g.nextline = 1000;
    g.thingcount = 19;
    pencil2* still = pencil(10);
    EXPECT_FALSE(engine::tween::isTweening(still->transform()));
    pencil(14);  // the 20th
    for (int n : {21, 81}) {
        SCOPED_TRACE(n);
        g.thingcount = n - 1;
        pencil2* p = pencil(20);
        const float dy = p->y() - (g.yland - 1.8f);
        // Heights come in steps of 0.25 above the base, from 0 to 2.25. A dy of 0.75 gives 3,
        // which equals its rounded value; 0.8 gives 3.2 and fails.
        EXPECT_NEAR(dy / 0.25f, std::round(dy / 0.25f), 1e-3f);
        EXPECT_GE(dy, -1e-4f);
        EXPECT_LE(dy, 2.25f + 1e-4f);
        float lo = 360, hi = -360;
        for (int i = 0; i < 120; ++i) {
            float a = p->r();
            // Turns the angle into a signed one, so 350 counts as -10 and a swing across zero does
            // not look almost a full turn wide.
            if (a > 180) a -= 360;
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            tick();
        }
        EXPECT_LE(hi, 16.01f);
        EXPECT_GE(lo, -16.01f);
        // The narrowest swing is 8 degrees each way, 16 in all. One degree is allowed off because
        // the samples may miss the exact ends.
        EXPECT_GE(hi - lo, 2 * 8 - 1);
        EXPECT_TRUE(engine::tween::isTweening(p->transform()));
        const engine::Ref<pencil2> ref = p;
        const size_t swinging = engine::findSystem<engine::TweenSystem>()->count();
        view(40);  // 4 behind the view: it goes, and so does its swing
        tick();
        EXPECT_FALSE(ref);
        EXPECT_LT(engine::findSystem<engine::TweenSystem>()->count(), swinging);
        // The view goes back, or the next round's pencil at 20 would be born behind it and
        // removed.
        view(0);
    }
}

TEST_F(DrawingTest, ALandingPaysOnceAndTheLabelsAlternate) {
    pencil2* p = pencil(10);
    g.got = 0;
    g.pflip = false;
    p->hit();
    p->hit();
    EXPECT_EQ(g.got, 4 * g.multiplier);
    // A second hit that got through would also flip this back to false, so the flag checks the
    // single payout as well.
    EXPECT_TRUE(g.pflip);
    EXPECT_TRUE(p->udahit);
    const float y = p->y();
    tick(3);
    EXPECT_LT(p->y(), y);  // dipping
    tick(30);
    EXPECT_NEAR(p->y(), y, 1e-3f);  // and back; it stays in play
}

TEST_F(DrawingTest, WhenTheRunnerStopsEveryPencilSlidesOutAndDies) {
    g.linetotal = 2;
    pencil2* a = pencil(10);
    pencil2* b = pencil(10.64f);
    g.linetotal = 0;
    // The raw pointers dangle once the pencils die, so the later checks ask these references
    // first.
    const engine::Ref<pencil2> ra = a, rb = b;
    std::vector<engine::Ref<engine::GameObject>> hanging;
    for (auto* o : zub::findallgameobjectswithname("pencil1(Clone)"))
        hanging.emplace_back(o);
    ASSERT_EQ(hanging.size(), 2u);
    pl->xs = 0.01f;  // slowing down is not stopping
    tick(5);
    EXPECT_FALSE(a->uda);
    pl->xs = 0;
    const float ay = a->y();
    const float hy = zub::y(hanging[0].get());
    tick();
    EXPECT_TRUE(a->uda && b->uda);
    // Killing the slide's tween does not leave the pencil standing.
    engine::tween::killTweensOf(b->transform());
    tick(20);
    // The pencil may already be gone after 20 ticks, so its position is checked only while it
    // lives. Standing pencils may only sink and hanging ones only rise.
    if (ra) {
        EXPECT_LE(a->y(), ay);
    }
    if (hanging[0]) {
        EXPECT_GE(zub::y(hanging[0].get()), hy);
    }
    tick(60);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    for (const auto& h : hanging)
        EXPECT_FALSE(h);
}

TEST_F(DrawingTest, PencilsGoBehindTheViewOrBackOnEarth) {
    g.linetotal = 1;
    pencil2* p = pencil(10);
    const engine::Ref<pencil2> ref = p;
    engine::Ref<engine::GameObject> hanging = zub::find("pencil1(Clone)");
    // The pencils stand at 10, so the view is 2.1 past them: beyond the hanging pencil's limit of
    // 2 and short of the standing one's 4.
    view(12.1f);  // the hanging one goes 2 behind the view, the standing one 4
    tick();
    EXPECT_FALSE(hanging);
    EXPECT_TRUE(ref);
    // The view stays where it is, so the background id alone must remove the standing pencil.
    g.bgnow = 1;
    tick();
    EXPECT_FALSE(ref);
}

TEST_F(DrawingTest, TheHangingPencilKnocksTheRunnerDown) {
    g.linetotal = 1;
    pencil(10);
    engine::GameObject* hanging = zub::find("pencil1(Clone)");
    ASSERT_NE(hanging, nullptr);
    engine::Transform* t = hanging->transform().find("attack");
    ASSERT_NE(t, nullptr);
    engine::GameObject* attack = &t->gameObject();
    EXPECT_TRUE(attack->compareTag("enemyattack"));
    EXPECT_EQ(attack->layer(), engine::LayerMask::nameToLayer("hazard"));
    engine::PhysicsWorld* world = engine::findSystem<engine::PhysicsWorld>();
    const float top = zub::wy(hanging) + 1;
    // A short ray upwards from one unit above the hanging pencil's origin must meet a collider
    // through the dive mask. Tag and layer alone would not show that the hazard can be hit.
    const auto hit = world->raycast({10, top}, {0, 1}, 0.1f, engine::LayerMask::namedMask("dive"));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.collider->gameObject().compareTag("enemyattack"));
}

}  // namespace
}  // namespace companions
