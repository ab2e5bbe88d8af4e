// The street traps (the officer and the garbage can), their place in g.misc and their reactions
// to the runner; and the templates of every street actor.
#include "gameplay/street/cop.hpp"
#include "gameplay/street/cop2.hpp"
#include "gameplay/street/garbage.hpp"
#include "gameplay/street/helicopter.hpp"
#include "gameplay/street/movingenemy.hpp"
#include "gameplay/street/movingpindo.hpp"
#include "tests/gameplay_street/street_fixture.hpp"

namespace street {
namespace {

using Traps = StreetTest;

// Each trap is made at x = 10 and the view is moved to a hundredth short of its edge, then a
// hundredth past it. For cop2 a view at 11.99 keeps it and one at 12.01 removes it; for garbage
// the two values are 12.99 and 13.01.
TEST_F(Traps, TrapsAreListedWhileTheyLiveAndGoBehindTheView) {
    struct Case {
        const char* kind;
        float edge;  // how far left of the view it may get
    } cases[] = {{"cop2", 2}, {"garbage", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        view(0);
        engine::GameObject* o = make(c.kind, 10);
        // The Ref turns false once the object is gone, so it can still be asked after the second
        // move, when the plain pointer must not be used.
        const engine::Ref<engine::GameObject> ref = o;
        tick();
        ASSERT_EQ(g.misc.size(), 1u);
        EXPECT_EQ(g.misc[0].get(), o);
        EXPECT_EQ(o->getComponent<zubmovieclip>()->sortinglayer, "m2");
        view(10 + c.edge - 0.01f);
        tick();
        EXPECT_TRUE(ref);
        view(10 + c.edge + 0.01f);
        tick();
        EXPECT_FALSE(ref);
        EXPECT_TRUE(g.misc.empty());
    }
    // Sent off with the people beyond a mark, and cleared with the street.
    view(0);
    // The mark is 10: the trap at 20 is carried off to x = -80 while the one at 5 keeps its place.
    // Neither is destroyed by that call, which is why both pointers can still be read.
    engine::GameObject* a = make("cop2", 20);
    engine::GameObject* b = make("garbage", 5);
    tick();
    commonclass::removepeopleafter(10);
    EXPECT_FLOAT_EQ(zub::x(a), -80);
    EXPECT_FLOAT_EQ(zub::x(b), 5);
    commonclass::clearenemies();
    EXPECT_TRUE(g.misc.empty());
}

TEST_F(Traps, TheOfficerLeapsAtAPointAheadOfTheRunnerAndLands) {
    player* pl = runner(crashstate, 0, 10);
    cop2* c = made<cop2>("cop2", 12);
    tick();
    EXPECT_EQ(c->act(), "cop2");
    EXPECT_EQ(c->sortingorder, g.sortingorders["m2"] + 100);
    c->hit();
    EXPECT_TRUE(c->jumping);
    EXPECT_EQ(c->act(), "cop2hit");
    EXPECT_FLOAT_EQ(c->scaleY(), 0.85f);
    // The sum is 0.1 + 0.2 + 0.365 = 0.665, so hit() itself lifts the officer by 0.2 and also
    // takes the first step of the leap, before a tick has run.
    EXPECT_NEAR(c->y(), 0.1f + 0.2f + 0.4f - 0.035f, 1e-5f);
    int frames = 0;
    while (c->y() > g.yland && frames < 100) {
        const float x0 = c->x();
        tick();
        ++frames;
        // Each frame closes an eighth of what is left to a point 1.7 ahead of the runner, so an
        // officer 0.8 away from it moves 0.1. The position before the tick has to be saved, as the
        // step is measured from there.
        EXPECT_NEAR(c->x() - x0, (pl->x() + 1.7f - x0) * 0.125f, 1e-4f);
    }
    // After n steps the height above the ground is 0.2 + 0.4n - 0.0175n(n + 1): still 0.145 at n =
    // 22 and below zero at n = 23. One step was spent inside hit(), which leaves about 22 ticks.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 24);
    EXPECT_FLOAT_EQ(c->y(), g.yland);
    EXPECT_EQ(c->act(), "cop2hit");
    // The landing frame still shows the leap's act; the bounce act follows one tick later, and the
    // ten ticks after it must not lift the officer again.
    tick();
    EXPECT_EQ(c->act(), "cop2bounce");
    tick(10);
    EXPECT_FLOAT_EQ(c->y(), g.yland);

    c->hit();  // another touch, another leap
    EXPECT_GT(c->y(), g.yland);
}

// A hit during the leap started a second one alongside: the officer closed in twice as fast.
TEST_F(Traps, AHitDuringTheLeapStartsItOverInsteadOfRunningTwo) {
    player* pl = runner(crashstate, 0, 10);
    cop2* c = made<cop2>("cop2", 12);
    tick();
    c->hit();
    tick(5);
    const float y0 = c->y();
    c->hit();
    // Five ticks into the first leap ys has dropped to about 0.19; the second hit must put it back
    // to 0.365 and not add to what was left.
    EXPECT_NEAR(c->ys, 0.4f - 0.035f, 1e-5f);
    EXPECT_NEAR(c->y(), y0 + 0.2f + 0.365f, 1e-4f);
    for (int i = 0; i < 40; ++i) {
        const float x0 = c->x(), ys0 = c->ys;
        // Read before the tick, because the checks below hold for a frame that began in the air;
        // the first frame that began on the ground ends the loop.
        const bool up = c->y() > g.yland;
        tick();
        if (!up) break;
        // Two leaps at once would cover 1 - 0.875 x 0.875 = 0.234 of the distance in a frame
        // instead of 0.125, which this tolerance tells apart until the officer is almost at the
        // point.
        EXPECT_NEAR(c->x() - x0, (pl->x() + 1.7f - x0) * 0.125f, 1e-4f);
        if (c->y() > g.yland) {
            EXPECT_NEAR(c->ys, ys0 - 0.035f, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(c->y(), g.yland);
}

TEST_F(Traps, TheCanPlaysItsHitActOnEveryTouch) {
    runner(crashstate, 0, 10);
    garbage* can = made<garbage>("garbage", 12);
    tick();
    EXPECT_EQ(can->act(), "garbage");
    can->hit();
    EXPECT_EQ(can->act(), "garbagehit");
    tick(200);
    // The act has the same name after both touches, so its frame number is what shows that the
    // second touch did something.
    can->hit();
    EXPECT_EQ(can->act(), "garbagehit");
    engine::GameObject* shown = can->actgo.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getComponent<zubanimation>()->currentframe(), 0);  // started over
}

// Every street template loads with registered types and fields, with the class and the colliders
// the runner meets.
TEST_F(Traps, StreetTemplatesCarryTheirClassesAndColliders) {
    struct Case {
        const char* key;
        const engine::TypeInfo& type;
        const char* collider;  // child with the collider, "" for the root
        const char* tag;
    };
    std::vector<Case> cases = {
        {"duck", flyingenemy::staticType(), "headcollider", "head"},
        {"helicopter1", helicopter::staticType(), "", "obstacle"},
        {"helicopter2", helicopter::staticType(), "", "obstacle"},
        {"witch", helicopter::staticType(), "", "obstacle"},
        {"cop2", cop2::staticType(), "", "obstacle"},
        {"garbage", garbage::staticType(), "", "obstacle"},
        {"en29", movingpindo::staticType(), "headcollider", "head"},
    };
    for (const char* k : {"en11", "en31", "en35", "en58", "en59", "bonus1", "bonus2", "bonus3",
                          "bonus4", "bonus5", "bonus6", "bonus7", "bonus8", "bonus9"})
        cases.push_back({k, movingenemy::staticType(), "headcollider", "head"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each template, so that an error found below belongs to the key in the trace.
        // The streamed front() is evaluated only when the check fails, hence not on an empty list.
        log.clear();
        engine::GameObject* o = make(c.key, 0);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        engine::Component* comp = o->getComponent(c.type);
        ASSERT_NE(comp, nullptr);
        // Comparing addresses pins the exact class: a component of a class derived from the
        // expected one would fail here.
        EXPECT_EQ(&comp->type(), &c.type);
        engine::GameObject* holder =
            *c.collider ? &o->transform().find(c.collider)->gameObject() : o;
        EXPECT_TRUE(holder->compareTag(c.tag));
        EXPECT_EQ(holder->layer(), engine::LayerMask::nameToLayer(c.tag));
        auto* box = holder->getComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        engine::destroy(o);
    }
    for (const char* k : {"cop", "bonus4fly", "bonus5run", "tuvoflyaway"}) {
        SCOPED_TRACE(k);
        log.clear();
        ASSERT_NE(make(k, 0), nullptr);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
    // The copies made in the loop above are not destroyed, so the cop can still be found by its
    // name.
    EXPECT_NE(zub::find("cop(Clone)")->getComponent<cop>(), nullptr);
}

}  // namespace
}  // namespace street
