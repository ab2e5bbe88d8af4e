/*
 * Checks the motion helpers that work on any object: scale and position entrances, a colour flash,
 * a delayed slide, easing curves, and the per-frame spring and float steps. Entrances are started
 * once and then carried on by the ticks, so the tests compare the state at chosen times. The
 * spring and the float are stepped by the caller and keep their state in g.zubjiggle and
 * g.zubfloating under the object's instance id. For these, initjiggle or initfloating has to run
 * before the first step, and a step without a record leaves the object or value as it was.
 */
#include "framework/zub_motion.hpp"

#include <cmath>

#include "engine/toolkit/sprite.hpp"
#include "framework/autoblinkgameobject.hpp"
#include "motion_fixture.hpp"

namespace {

using engine::Vec3;

class ZubMotionTest : public motion::MotionTest {
protected:
    // Gives each case an object of its own, so that no scale, offset or running tween is carried
    // over from the one before.
    engine::Transform* target(Vec3 pos = Vec3(0.f)) {
        engine::GameObject* o = engine::GameObject::create("popper");
        o->transform().setLocalPosition(pos);
        return &o->transform();
    }
};

TEST_F(ZubMotionTest, JiggleKindsEndStates) {
    struct Case {
        int type;
        Vec3 end;
    } cases[] = {
        {1, Vec3(2.f)},
        {2, Vec3(1.f, 1.f, 1.6f)},  // both axes to 1 whatever to_ska; z untouched
        {3, Vec3(2.f)},
        {5, Vec3(1.6f)},  // unknown type: stays at from_ska
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        engine::Transform* t = target({0, 3, 0});
        zub::jiggle(t, 1.6f, 2.f, 0.8f, c.type, false, 0.f);
        // The start scale is set inside the call. Waiting for the first frame would let the object
        // show at its normal size for a moment.
        EXPECT_EQ(t->localScale(), Vec3(1.6f));
        // Type 3 also dips the object by 0.1 at once, from 3 to 2.9. The position check after the
        // ticks shows that it climbs back.
        if (c.type == 3) {
            EXPECT_FLOAT_EQ(t->localPosition().y, 3.f - 0.1f);
        }
        // 60 ticks are 1 s, past the duration of 0.8 s, so what is compared is the resting state.
        tick(60);
        EXPECT_NEAR(t->localScale().x, c.end.x, 1e-5f);
        EXPECT_NEAR(t->localScale().y, c.end.y, 1e-5f);
        EXPECT_NEAR(t->localScale().z, c.end.z, 1e-5f);
        EXPECT_NEAR(t->localPosition().y, 3.f, 1e-5f);
    }
}

TEST_F(ZubMotionTest, JiggleType2BringsYInHalfTheTime) {
    engine::Transform* t = target();
    zub::jiggle(t, 1.6f, 1.f, 0.8f, 2, false, 0.f);
    tick(26);  // just past 0.4 s
    EXPECT_FLOAT_EQ(t->localScale().y, 1.f);
    EXPECT_NE(t->localScale().x, 1.f);
    // 50 ticks in all are about 0.83 s, so x has finished its full 0.8 s as well.
    tick(24);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.f);
}

TEST_F(ZubMotionTest, JigglePlaysInRealTimeWhilePausedAndWaitsItsDelay) {
    engine::Transform* t = target();
    g.paused = 1;
    // Game time stands still from here on, so any progress has to come from real time.
    eng().time().setTimeScale(0);
    zub::jiggle(t, 1.6f, 1.f, 0.8f, 1, false, 0.5f);
    tick(25);
    EXPECT_EQ(t->localScale(), Vec3(1.6f));  // still in its delay
    // 85 ticks make about 1.42 s, more than the 0.5 s delay and the 0.8 s of motion together.
    tick(60);
    EXPECT_NEAR(t->localScale().x, 1.f, 1e-5f);
}

TEST_F(ZubMotionTest, SecondJiggleCancelsTheFirstAndRestarts) {
    engine::Transform* t = target();
    zub::jiggle(t, 1.6f, 1.f, 0.8f, 1, false, 0.f);
    tick(10);
    // The first jiggle is still running after 10 ticks. If it went on, both would write the scale
    // and the older one would pull it towards 1 instead of 2.
    zub::jiggle(t, 3.f, 2.f, 0.8f, 1, false, 0.f);
    EXPECT_EQ(t->localScale(), Vec3(3.f));
    tick(60);
    EXPECT_NEAR(t->localScale().x, 2.f, 1e-5f);
}

TEST_F(ZubMotionTest, RepeatedDipsDoNotLowerTheObject) {
    engine::Transform* t = target({0, 1, 0});
    // Each round interrupts the dip before it has recovered. Taking the lowered y as the new
    // resting place would sink the object a little further with every call.
    for (int i = 0; i < 3; ++i) {
        zub::jiggle(t, 1.6f, 1.f, 0.8f, 3, false, 0.f);
        tick(10);
    }
    tick(60);
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-5f);
    zub::jiggle(nullptr, 1.6f, 1.f, 0.8f, 1, false, 0.f);
}

TEST_F(ZubMotionTest, TintflashSawToothThenOpaqueWhite) {
    auto* s = engine::GameObject::create("flash")->addComponent<engine::Sprite>();
    s->color = {0.2f, 0.3f, 0.4f, 0.5f};
    const engine::Color c1(0, 0, 0, 1), c2(1, 0.5f, 0, 1);
    // The colour runs from c1 to c2 every 0.1 s of real time, about six frames. With black as c1,
    // red equals the phase and green half of it.
    zub::tintflash(s, c1, c2, 0.5f);
    for (int i = 0; i < 12; ++i) {
        tick();
        const float phase = std::clamp(std::fmod(realTime() * 100.f, 10.f) * 0.1f, 0.f, 1.f);
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(s->color.r, phase);
        EXPECT_FLOAT_EQ(s->color.g, 0.5f * phase);
    }
    // 42 ticks are 0.7 s, beyond the 0.5 s flash. The sprite ends opaque white and does not get
    // back the colour it had before.
    tick(30);
    EXPECT_EQ(s->color, engine::Color::white());
}

TEST_F(ZubMotionTest, TintflashStopsQuietlyWhenTheSpriteGoes) {
    engine::GameObject* o = engine::GameObject::create("flash");
    zub::tintflash(o->addComponent<engine::Sprite>(), engine::Color::black(),
                   engine::Color::white(), 0.5f);
    tick(3);
    // Destroyed after 0.05 s of a 0.5 s flash, so the rest of the routine runs without its sprite.
    engine::destroy(o);
    tick(40);
    EXPECT_EQ(eng().find("flash"), nullptr);
}

TEST_F(ZubMotionTest, WaitandslideHidesSlidesAndRemoves) {
    engine::GameObject* o = engine::GameObject::create("slider");
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    engine::Ref<engine::GameObject> ref(o);
    zub::waitandslide(o, {5, 6, 0}, {1, 2, 0}, 0.5f, 1.f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().localPosition(), Vec3(5, 6, 0));
    // 29 ticks stay just under the 0.5 s wait, and three more pass it. At 72 ticks the object has
    // arrived and still exists, and at 102 it is gone.
    tick(29);
    EXPECT_FALSE(o->activeSelf());
    tick(3);
    EXPECT_TRUE(o->activeSelf());
    tick(40);
    ASSERT_TRUE(ref);
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 2.f, 1e-4f);
    tick(30);
    EXPECT_FALSE(ref);
}

TEST_F(ZubMotionTest, BlinkAddsTheBlinkBehaviourWithItsSettings) {
    engine::GameObject* o = engine::GameObject::create("blinker");
    // Four different values, so that two arguments passed on in the wrong order would show.
    zub::blink(o, 0.7f, 0.2f, 0.1f, 0.9f);
    auto* b = o->getComponent<autoblinkgameobject>();
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->fadeTime, 0.7f);
    EXPECT_FLOAT_EQ(b->delay, 0.2f);
    EXPECT_FLOAT_EQ(b->fromAlpha, 0.1f);
    EXPECT_FLOAT_EQ(b->toAlpha, 0.9f);
}

TEST_F(ZubMotionTest, PennerInOutEasings) {
    struct Case {
        float (*ease)(float, float, float, float);
        float quarter;  // value at a quarter of the time, start 2, change 4, duration 2
    } cases[] = {
        {zub::EaseInOutQuad, 2.f + 2.f * 0.5f * 0.5f},
        {zub::EaseInOutQuart, 2.f + 2.f * 0.5f * 0.5f * 0.5f * 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.ease(0, 2, 4, 2), 2.f);
        EXPECT_FLOAT_EQ(c.ease(1, 2, 4, 2), 4.f);
        EXPECT_FLOAT_EQ(c.ease(2, 2, 4, 2), 6.f);
        // A quarter of the time is half of the first half: the quadratic gives 2 + 2 * 0.25 = 2.5
        // and the quartic 2 + 2 * 0.0625 = 2.125.
        EXPECT_FLOAT_EQ(c.ease(0.5f, 2, 4, 2), c.quarter);
        // Mirrored points add up to start plus end, 2 + 6 = 8, so the quadratic expects 5.5 here.
        EXPECT_FLOAT_EQ(c.ease(1.5f, 2, 4, 2), 8.f - c.quarter);  // symmetric about the middle
        EXPECT_FLOAT_EQ(c.ease(1, 2, 4, 0), 2.f);                 // no duration: no division
    }
}

TEST_F(ZubMotionTest, JigglingSpringSteps) {
    engine::GameObject* o = engine::GameObject::create("spring");
    zub::initjiggle(o, 1.6f, 1.f, 0.f, 0.45f, 0.75f, false);
    // The first step sets the start scale, and the spring begins to move with the second.
    zub::jiggling(o);
    EXPECT_EQ(o->transform().localScale(), Vec3(1.6f, 1.6f, 1.f));
    zub::jiggling(o);
    const float jdx = 0.f * 0.75f + 0.45f * (1.f - 1.6f);
    // y gets a weaker pull and stronger damping than x: it moves by 0.135 * -0.6 = -0.081 where x
    // moves by 0.45 * -0.6 = -0.27.
    const float jdy = 0.f * 0.95f * 0.75f + 0.45f * 0.3f * (1.f - 1.6f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.6f + jdx);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 1.6f + jdy);
    EXPECT_FLOAT_EQ(g.zubjiggle[o->instanceId()]["jdx"], jdx);

    // A second registration keeps the first record.
    zub::initjiggle(o, 9.f, 9.f, 0.f, 1.f, 1.f, false);
    EXPECT_FLOAT_EQ(g.zubjiggle[o->instanceId()]["jstart"], 1.6f);
    EXPECT_TRUE(logged("zub.initjiggle: spring already has a jiggle record"));
}

TEST_F(ZubMotionTest, JigglingNeverGoesBelowATenth) {
    engine::GameObject* o = engine::GameObject::create("squash");
    // Chosen to overshoot: the pull 2 * (-5 - 1) = -12 would take x from 1 to -11, and the limit
    // holds it at 0.1. A negative scale would mirror the object.
    zub::initjiggle(o, 1.f, -5.f, 0.f, 2.f, 0.f, false);
    zub::jiggling(o);
    zub::jiggling(o);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.1f);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 0.1f);

    engine::GameObject* none = engine::GameObject::create("unregistered");
    zub::jiggling(none);
    EXPECT_EQ(none->transform().localScale(), Vec3(1.f));
    EXPECT_TRUE(logged("zub.jiggling: unregistered has no jiggle record"));
    zub::jiggling(nullptr);
}

TEST_F(ZubMotionTest, FloatingStepsItsVelocityTowardStart) {
    engine::GameObject* o = engine::GameObject::create("hover");
    zub::initfloating(o, 0.f, 0.02f, 0.001f);
    EXPECT_FLOAT_EQ(zub::floating(o, 0.f), 0.02f);
    EXPECT_FLOAT_EQ(g.zubfloating[o->instanceId()]["fs"], 0.02f - 0.001f);

    // Below start it accelerates upward, capped at +range.
    engine::GameObject* low = engine::GameObject::create("low");
    zub::initfloating(low, 0.f, 0.02f, 0.001f);
    // The velocity would grow to 0.021 here, so the stored 0.02 shows the cap at work.
    EXPECT_FLOAT_EQ(zub::floating(low, -1.f), -1.f + 0.02f);
    EXPECT_FLOAT_EQ(g.zubfloating[low->instanceId()]["fs"], 0.02f);

    EXPECT_FLOAT_EQ(zub::getfloatingstart(o), 0.f);
    zub::setfloatingstart(o, 3.f);
    EXPECT_FLOAT_EQ(zub::getfloatingstart(o), 3.f);
    // Null gives 0 and not the 5 passed in, unlike an object without a record, which gets its
    // value back.
    EXPECT_FLOAT_EQ(zub::floating(nullptr, 5.f), 0.f);
    zub::resetfloating();
    EXPECT_TRUE(g.zubfloating.empty());
    EXPECT_FLOAT_EQ(zub::floating(o, 5.f), 5.f);  // no record: the value unchanged
    EXPECT_TRUE(logged("zub.floating: hover has no floating record"));
}

}  // namespace

TEST_F(ZubMotionTest, RecordsGoWithTheirObject) {
    // SetUp adds the tween system alone, so the framework's own systems are added here before
    // anything is destroyed.
    addFrameworkSystems(*core.engine);
    engine::GameObject* keep = engine::GameObject::create("keep");
    engine::GameObject* gone = engine::GameObject::create("gone");
    for (engine::GameObject* o : {keep, gone}) {
        zub::initjiggle(o, 1.f, 1.f, 0.f, 0.1f, 0.9f, false);
        zub::initfloating(o, 0.f, 0.02f, 0.001f);
    }
    // The id is read first, because the object must not be touched once it has been destroyed.
    const int goneId = gone->instanceId();
    core.engine->destroy(gone);
    tick();
    EXPECT_EQ(g.zubjiggle.count(goneId), 0u);
    EXPECT_EQ(g.zubfloating.count(goneId), 0u);
    EXPECT_EQ(g.zubjiggle.count(keep->instanceId()), 1u);
    EXPECT_EQ(g.zubfloating.count(keep->instanceId()), 1u);
}
