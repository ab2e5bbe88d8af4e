/*
 * Checks single tweens: loops, delays, callbacks, ids, kill and query rules, time scaling, and
 * what happens when a target or callback owner is destroyed. Most tests create a tween, step the
 * engine by a number of 1/60 s ticks, and compare the object's state with the value worked out for
 * that time. A TweenRef is a handle that goes inactive once its tween has ended, and the system's
 * count shows whether ended tweens have been removed. The last test runs without a tween system.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween_api.hpp"
#include "tween_fixture.hpp"

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::Vec3;
namespace tween = engine::tween;

namespace tween_test {
namespace {

class TweenTest : public TweenFixture {
protected:
    // With the default arguments x equals the elapsed seconds, so after n ticks it is n / 60.
    engine::TweenRef moveX(engine::GameObject* go, float to = 1.f, float duration = 1.f) {
        return tween::localMoveAxisTo(go->transform(), Axis::X, to, duration).setEase(Ease::Linear);
    }
    float x(engine::GameObject* go) const { return go->transform().localPosition().x; }
};

TEST_F(TweenTest, Loops_EndStatesByType) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int ticks;
        float x;
        bool active;  // still running (infinite) or freed after completing
    };
    // Divide the ticks by 60 to get the loops played. Restart keeps the fraction: 90 ticks are 1.5
    // loops, so x = 0.5. Yoyo turns every second loop around: 75 ticks are 1.25 loops, so x =
    // 0.75. Incremental adds each finished loop to the next: 630 ticks are 10.5 loops, so x =
    // 10.5.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 60, 1.f, false},
        {"once, halfway", 1, LoopType::Restart, 30, 0.5f, true},
        {"restart x2, mid second", 2, LoopType::Restart, 90, 0.5f, true},
        {"restart x2, end", 2, LoopType::Restart, 120, 1.f, false},
        {"yoyo x2, on the way back", 2, LoopType::Yoyo, 75, 0.75f, true},
        {"yoyo x2 ends at the start", 2, LoopType::Yoyo, 120, 0.f, false},
        {"yoyo x3 ends at the end", 3, LoopType::Yoyo, 180, 1.f, false},
        {"incremental x3, mid third", 3, LoopType::Incremental, 150, 2.5f, true},
        {"incremental x3, end", 3, LoopType::Incremental, 180, 3.f, false},
        {"infinite restart", -1, LoopType::Restart, 150, 0.5f, true},
        {"infinite yoyo, after four loops", -1, LoopType::Yoyo, 240, 0.f, true},
        {"infinite incremental", -1, LoopType::Incremental, 630, 10.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = make();
        auto ref = moveX(go).setLoops(c.loops, c.type);
        ticks(c.ticks);
        EXPECT_NEAR(x(go), c.x, 1e-4f);
        EXPECT_EQ(ref.isActive(), c.active);
        // All cases share one engine, so tweens that are still running have to be removed before
        // the next row.
        tween::killAll();
    }
}

TEST_F(TweenTest, Callbacks_OrderAndCounts) {
    auto* go = make();
    std::vector<std::string> calls;
    int updates = 0;
    // The delay takes 30 ticks and the three loops 180, so the tween ends on tick 210, well inside
    // the 230 run here. A step is reported for the last loop too, before the completion.
    moveX(go)
        .setLoops(3, LoopType::Yoyo)
        .setDelay(0.5f)
        .onStart([&] { calls.push_back("start"); })
        .onUpdate([&] { ++updates; })
        .onStepComplete([&] { calls.push_back("step"); })
        .onComplete([&] { calls.push_back("complete"); });
    ticks(29);
    EXPECT_TRUE(calls.empty());
    ticks(1);  // the delay ends on tick 30; the first move comes with the next one
    ticks(200);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "step", "complete"}));
    EXPECT_EQ(updates, 181);  // one per tick from the delay's last tick to the end
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    auto* go = make();
    // The start is read when the delay ends, so the move runs from 1 to 2 and is at 1.5 halfway. A
    // start read at creation would give 1.0.
    moveX(go, 2.f).setDelay(0.5f);
    ticks(10);
    go->transform().setLocalPosition({1.f, 0, 0});  // moved during the delay
    // The remaining 20 ticks of the delay, then half of the move.
    ticks(20 + 30);
    EXPECT_NEAR(x(go), 1.5f, 1e-4f);
}

TEST_F(TweenTest, Relative_AddsToTheStartValue) {
    // The pop that drops an object by 0.1 and tweens it back up by 0.1.
    auto* go = make();
    go->transform().setLocalPosition({0, -0.1f, 0});
    // The end value becomes -0.1 + 0.1 = 0. The ease is left at the default because only the end,
    // after 48 ticks or 0.8 s, is checked.
    tween::localMoveAxisTo(go->transform(), Axis::Y, 0.1f, 0.8f).setRelative(true);
    ticks(48);
    EXPECT_NEAR(go->transform().localPosition().y, 0.f, 1e-5f);
}

TEST_F(TweenTest, Kill_WithAndWithoutCompleting) {
    auto* a = make("a");
    auto* b = make("b");
    bool aDone = false, bDone = false;
    auto ra = moveX(a).onComplete([&] { aDone = true; });
    auto rb = moveX(b).setLoops(-1).onComplete([&] { bDone = true; });
    ticks(30);
    // kill(false) stops the tween where it is. kill(true) first jumps to the end and calls
    // onComplete. Both handles go inactive at once, without a tick.
    ra.kill(false);
    rb.kill(true);
    EXPECT_NEAR(x(a), 0.5f, 1e-4f);
    EXPECT_FALSE(aDone);
    EXPECT_NEAR(x(b), 1.f, 1e-4f);  // infinite: the end of the current loop
    EXPECT_TRUE(bDone);
    EXPECT_FALSE(ra.isActive());
    EXPECT_FALSE(rb.isActive());
    ticks(30);
    EXPECT_NEAR(x(a), 0.5f, 1e-4f);
    EXPECT_EQ(system->count(), 0u);
}

TEST_F(TweenTest, Kill_ByTargetMatchesComponentsOfAGameObject) {
    auto* go = make();
    auto* other = make("other");
    auto* sprite = go->addComponent<FakeSprite>();
    tween::scaleTo(go->transform(), 2.f, 1.f);
    tween::fadeTo(*sprite, 0.f, 1.f);
    auto kept = moveX(other);
    // A transform matches only tweens aimed at that transform. The game object also matches those
    // aimed at its components, and the count is 1 because the scale tween has already gone.
    EXPECT_EQ(tween::killTweensOf(go->transform()), 1);
    EXPECT_EQ(tween::killTweensOf(*go), 1);  // the fade, through the object
    EXPECT_TRUE(kept.isActive());
}

// Killing by target finds tweens through an index kept beside the tween list: it must follow
// retargets, freed and reused slots, and complete in the order the tweens were made.
TEST_F(TweenTest, Kill_ByTargetFollowsRetargetsReusedSlotsAndCreationOrder) {
    auto* a = make("a");
    auto* b = make("b");
    std::vector<std::string> log;
    // Made and freed first, so the later tweens take slots out of creation order.
    for (int i = 0; i < 4; ++i) moveX(b, 1.f, 0.f);
    // Tweens of zero duration complete on their first step, so one tick frees all four slots.
    ticks(1);
    auto keep = moveX(b);
    auto r = moveX(b).onComplete([&] { log.push_back("r"); });
    for (int i = 0; i < 3; ++i)
        moveX(a).onComplete([&, i] { log.push_back(std::string("a").append(std::to_string(i))); });
    r.setTarget(&a->transform());  // made before the others, retargeted after them
    EXPECT_TRUE(tween::isTweening(a->transform()));
    // Retargeting must take r out of the entries for b, otherwise this would count 2.
    EXPECT_EQ(tween::killTweensOf(b->transform(), true), 1);  // `keep` only
    EXPECT_FALSE(keep.isActive());
    EXPECT_EQ(tween::killTweensOf(a->transform(), true), 4);
    // r was listed under a last but made first, so it must also complete first: the order follows
    // creation, not the order of joining the target.
    EXPECT_EQ(log, (std::vector<std::string>{"r", "a0", "a1", "a2"}));
    EXPECT_EQ(tween::killTweensOf(*a), 0);
    EXPECT_FALSE(tween::isTweening(a->transform()));

    // A tween that completed on its own is gone from the index, and so is one that a
    // completion adds after the kill began (it is left playing).
    moveX(a, 1.f, 0.f);
    ticks(1);
    engine::TweenRef added;
    // The tween is added while the kill is completing this one. The count of 1 shows that it is
    // not swept up, even though it has the same target.
    moveX(a).onComplete([&] { added = moveX(a); });
    EXPECT_EQ(tween::killTweensOf(*a, true), 1);
    EXPECT_TRUE(added.isActive());
    engine::destroy(a);
    ticks(1);
    EXPECT_FALSE(added.isActive());
    EXPECT_EQ(system->count(), 0u);
}

// The index is kept by place in the object table, so one place may still list a tween of the
// object that held it before: queries on the new object must pass over it.
TEST_F(TweenTest, Kill_ByTargetPassesOverTweensOfTheObjectThatHeldTheSlotBefore) {
    auto* a = make("a");
    // Remembers the object table's place for a's transform, so that the test can prove later that
    // b took it over.
    const uint32_t slotOfA = a->transform().handle().index;
    // Made and orphaned inside a step, so no step sees its target die before the slot is free.
    tween::value(0, 1, 0, [](float) {}).onComplete([&] {
        // This runs from the completion of a zero-length tween, inside the system's own step. The
        // tween is created and its target destroyed before any later step can notice.
        moveX(a);
        engine::destroy(a);
    });
    ticks(1);
    auto* b = make("b");
    // The rest of the test means nothing unless b really took over the place, so it stops here if
    // the slot was not reused.
    ASSERT_EQ(b->transform().handle().index, slotOfA);
    EXPECT_FALSE(tween::isTweening(b->transform()));
    EXPECT_EQ(tween::killTweensOf(b->transform()), 0);
    EXPECT_EQ(tween::killTweensOf(*b), 0);
    moveX(b);
    // A tween of the new object is still found beside the stale entry, and only that one is
    // counted.
    EXPECT_EQ(tween::killTweensOf(*b), 1);
    ticks(1);
    EXPECT_EQ(system->count(), 0u);  // the orphan ended with its target
}

TEST_F(TweenTest, Kill_ById_TextAndNumberAreDistinct) {
    auto* go = make();
    auto text = moveX(go).setId("UFO");
    auto five = moveX(go).setId(5);
    auto fiveText = moveX(go).setId("5");
    auto none = moveX(go);
    // The number 5 and the text "5" are different ids, so exactly one tween goes.
    EXPECT_EQ(tween::killById(5), 1);
    EXPECT_FALSE(five.isActive());
    EXPECT_TRUE(fiveText.isActive());
    EXPECT_EQ(tween::killById("UFO"), 1);
    EXPECT_FALSE(text.isActive());
    EXPECT_EQ(tween::killById(engine::TweenId{}), 0);  // "no id" is not an id
    EXPECT_TRUE(none.isActive());
}

TEST_F(TweenTest, TimeScale_ScaledStandStillAndUnscaledRun) {
    auto* scaled = make("scaled");
    auto* delayed = make("delayed");
    auto* unscaled = make("unscaled");
    // At time scale 0 neither a scaled move nor its delay advances, while the unscaled tween
    // covers 0.5 in 30 ticks.
    engine.time().setTimeScale(0.f);
    moveX(scaled);
    moveX(delayed).setDelay(0.1f);
    moveX(unscaled).setUnscaled(true);
    ticks(30);
    EXPECT_EQ(x(scaled), 0.f);
    EXPECT_EQ(x(delayed), 0.f);
    EXPECT_NEAR(x(unscaled), 0.5f, 1e-4f);
    EXPECT_TRUE(tween::isTweening(scaled->transform()));  // playing, just not moving
    engine.time().setTimeScale(0.5f);
    // At half speed 60 ticks are 0.5 s of scaled time. The unscaled tween had only 30 ticks to go
    // and has stopped at its end.
    ticks(60);
    EXPECT_NEAR(x(scaled), 0.5f, 1e-4f);
    EXPECT_NEAR(x(unscaled), 1.f, 1e-4f);
}

TEST_F(TweenTest, TargetDestroyed_EndsTheTweenWithoutCallbacks) {
    auto* go = make();
    bool completed = false, updatedAfter = false, dead = false;
    auto ref =
        moveX(go).onComplete([&] { completed = true; }).onUpdate([&] { updatedAfter = dead; });
    ticks(30);
    engine::destroy(go);
    dead = true;
    ticks(60);
    EXPECT_FALSE(ref.isActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updatedAfter);
    EXPECT_EQ(system->count(), 0u);
}

TEST_F(TweenTest, CallbackOwnerDestroyed_CallbackIsDropped) {
    auto* go = make();
    auto* owner = make("owner");
    auto* keeper = make("keeper");
    int ownedCalls = 0, keptCalls = 0;
    // Each callback can be given an owner whose lifetime it follows, either as a pointer or as a
    // Ref.
    moveX(go)
        .onUpdate([&] { ++ownedCalls; }, owner)
        .onComplete([&] { ++keptCalls; }, engine::Ref<engine::GameObject>(keeper));
    ticks(10);
    engine::destroy(owner);
    ticks(60);
    // One update for each tick before the owner died, and none after it.
    EXPECT_EQ(ownedCalls, 10);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_NEAR(x(go), 1.f, 1e-4f);  // the tween itself ran on
}

TEST_F(TweenTest, IsTweening_PlayingOnly) {
    auto* go = make();
    EXPECT_FALSE(tween::isTweening(go->transform()));
    // Without autokill the tween stays around after it completes. That separates "complete" from
    // "gone" in the last two checks.
    auto ref = moveX(go).setDelay(0.5f).setAutoKill(false);
    EXPECT_TRUE(tween::isTweening(go->transform()));  // a delay counts
    EXPECT_TRUE(tween::isTweening(*go));
    ref.pause();
    EXPECT_FALSE(tween::isTweening(go->transform()));
    ref.play();
    // 30 ticks of delay and 60 of movement.
    ticks(90);
    EXPECT_TRUE(ref.isComplete());
    EXPECT_FALSE(tween::isTweening(go->transform()));
}

TEST_F(TweenTest, KillAll_CanSpareSurvivingObjects) {
    auto* stays = make("banner");
    auto* goes = make("panel");
    engine.dontDestroyOnLoad(stays);
    auto persistent = moveX(stays);
    auto scene = moveX(goes);
    float v1 = 0, v2 = 0;
    // A value tween has no target object. Here the owner of its completion callback ties it to the
    // surviving object, which is what spares it.
    auto ownedValue = tween::value(0, 1, 1, [&](float v) { v1 = v; }).onComplete([] {}, stays);
    auto bareValue = tween::value(0, 1, 1, [&](float v) { v2 = v; });
    // The second argument spares tweens tied to objects that survive a scene change. The plain
    // killAll further down takes the two that were spared.
    EXPECT_EQ(tween::killAll(false, true), 2);
    EXPECT_TRUE(persistent.isActive());
    EXPECT_TRUE(ownedValue.isActive());
    EXPECT_FALSE(scene.isActive());
    EXPECT_FALSE(bareValue.isActive());
    EXPECT_EQ(tween::killAll(), 2);
}

TEST_F(TweenTest, ValueTween_StepsEveryTickAndEndsOnTheValue) {
    std::vector<float> seen;
    bool done = false;
    tween::value(0.f, 250.f, 0.5f, [&](float v) { seen.push_back(v); })
        .setEase(Ease::Linear)
        .onComplete([&] { done = true; });
    ticks(40);
    // 0.5 s gives 30 steps, one call each: there is no extra call for the start value and none
    // after the end, although 40 ticks ran.
    ASSERT_EQ(seen.size(), 30u);
    // Index 14 is the 15th of the 30 steps, so the value is 250 * 15 / 30 = 125.
    EXPECT_NEAR(seen[14], 125.f, 1e-3f);
    EXPECT_FLOAT_EQ(seen.back(), 250.f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, GetterSetter_TweenEndsWithItsTarget) {
    auto* go = make();
    float field = 3.f;
    // The system can't tell what the two functions touch. The last argument names the object whose
    // death ends the tween, after which the setter must not be called again.
    auto ref = tween::to([&] { return field; }, [&](float v) { field = v; }, 1.f, 1.f, go);
    ticks(10);
    const float atDeath = field;
    engine::destroy(go);
    ticks(10);
    EXPECT_FALSE(ref.isActive());
    EXPECT_EQ(field, atDeath);
}

TEST_F(TweenTest, DefaultEase_AppliesToTweensMadeAfterIt) {
    const Ease saved = engine::defaultEase();
    engine::setDefaultEase(Ease::InQuad);
    auto* go = make();
    tween::localMoveAxisTo(go->transform(), Axis::X, 1.f, 1.f);
    // The default is shared by the whole process, so it is put back. Doing that before the ticks
    // also shows that a tween takes its ease when it is made: halfway, InQuad gives 0.25.
    engine::setDefaultEase(saved);
    ticks(30);
    EXPECT_NEAR(x(go), 0.25f, 1e-4f);
}

TEST_F(TweenTest, ZeroDuration_CompletesOnTheFirstStepEvenWhenLooping) {
    auto* go = make();
    int completes = 0;
    // Loops without length would never reach an end, so a zero duration overrides the infinite
    // count and completes once.
    moveX(go, 4.f, 0.f).setLoops(-1).onComplete([&] { ++completes; });
    ticks(3);
    EXPECT_EQ(x(go), 4.f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillingFromItsOwnCallbackIsSafe) {
    auto* go = make();
    // Declared before the tween is made, so that the callback can kill the tween through its own
    // handle.
    engine::TweenRef ref;
    int steps = 0;
    ref = moveX(go).setLoops(-1).onStepComplete([&] {
        ++steps;
        ref.kill();
        // The tween is already dead here. Asking to complete it must not run the callback a second
        // time.
        tween::killTweensOf(go->transform(), true);
    });
    ticks(120);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(ref.isActive());
}

TEST_F(TweenTest, Backwards_ReturnsToTheStartAndPauses) {
    auto* go = make();
    bool completed = false;
    // Autokill is off because the tween has to survive its completion to be played backwards.
    auto ref = moveX(go).setAutoKill(false).onComplete([&] { completed = true; });
    ticks(60);
    ASSERT_TRUE(completed);
    completed = false;
    ref.playBackwards();
    ticks(15);
    EXPECT_NEAR(x(go), 0.75f, 1e-4f);
    ticks(60);
    EXPECT_EQ(x(go), 0.f);
    EXPECT_FALSE(ref.isPlaying());
    // Reaching the start pauses the tween but is not a completion; onComplete belongs to the
    // forward direction.
    EXPECT_FALSE(completed);
    ref.restart();
    ticks(30);
    EXPECT_NEAR(x(go), 0.5f, 1e-4f);
}

TEST_F(TweenTest, Rewind_PutsStartValuesBackAndWaits) {
    auto* go = make();
    auto ref = moveX(go).setDelay(0.25f);
    ticks(45);
    // 15 ticks of delay and 30 of movement have brought x to 0.5 by now. The rewind puts back 0 at
    // once, without waiting for a tick.
    ref.rewind();
    EXPECT_EQ(x(go), 0.f);
    ticks(30);
    EXPECT_EQ(x(go), 0.f);
    ref.play();  // the delay runs again
    ticks(15 + 30);
    EXPECT_NEAR(x(go), 0.5f, 1e-4f);
}

TEST_F(TweenTest, Rotation_ShortWayForEndsAndFullTurnsWhenRelative) {
    auto* a = make("a");
    auto* b = make("b");
    a->transform().setLocalEulerAngles({0, 0, 350.f});
    // From 350 to 10 the short way is 20 degrees forwards, so halfway it passes 360. The long way
    // round would be at 180 there.
    tween::rotateZTo(a->transform(), 10.f, 1.f).setEase(Ease::Linear);
    // A relative turn keeps its full size, so 360 is a whole spin and not a turn of nothing.
    tween::rotateZTo(b->transform(), 360.f, 1.f).setEase(Ease::Linear).setRelative(true);
    ticks(30);
    // The same angle may read back as 0 or as 360; the remainder maps both to 0.
    EXPECT_NEAR(std::remainder(a->transform().localEulerAngles().z, 360.f), 0.f, 1e-2f);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 180.f, 1e-2f);

    // Full rotation to a quaternion: the tilt that goes to 40 degrees.
    auto* c = make("c");
    tween::rotateTo(c->transform(), engine::Transform::fromEuler({0, 0, 40.f}), 0.2f)
        .setEase(Ease::Linear);
    ticks(6);
    EXPECT_NEAR(c->transform().localEulerAngles().z, 20.f, 1e-2f);
    ticks(6);
    EXPECT_NEAR(c->transform().localEulerAngles().z, 40.f, 1e-2f);
}

TEST_F(TweenTest, ScaleAndWorldMoves) {
    auto* parent = make("parent");
    auto* child = make("child");
    child->transform().setParent(&parent->transform(), false);
    // With the parent at x = 10, world and local positions differ. This shows whether the world
    // move on Y disturbs the child's other axes.
    parent->transform().setLocalPosition({10, 0, 0});
    tween::moveAxisTo(child->transform(), Axis::Y, 2.f, 1.f).setEase(Ease::Linear);
    tween::moveTo(parent->transform(), {10, 0, 0}, 1.f);
    tween::scaleAxisTo(child->transform(), Axis::X, 3.f, 1.f).setEase(Ease::Linear);
    ticks(60);
    EXPECT_NEAR(child->transform().position().y, 2.f, 1e-4f);
    EXPECT_NEAR(child->transform().localPosition().x, 0.f, 1e-4f);
    // Only the named axis may change, so Y and Z are compared exactly.
    EXPECT_EQ(child->transform().localScale(), Vec3(3.f, 1.f, 1.f));
}

TEST_F(TweenTest, ColourAndAlphaOfATintable) {
    auto* go = make();
    auto* sprite = go->addComponent<FakeSprite>();
    sprite->color = {1.f, 0.5f, 0.f, 1.f};
    // Given a game object, the fade looks for a component that can be tinted.
    tween::fadeTo(*go, 0.f, 1.f).setEase(Ease::Linear).setUnscaled(true);
    ticks(30);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(sprite->color.g, 0.5f);  // colour kept
    // The fade is only halfway. Left running, it would write alpha again while the colour tween
    // brings it to 1.
    tween::killTweensOf(*sprite);
    tween::colorTo(*sprite, engine::Color(0, 0, 1, 1), 1.f).setEase(Ease::Linear);
    ticks(60);
    EXPECT_EQ(sprite->color, engine::Color(0, 0, 1, 1));

    auto* bare = make("bare");
    EXPECT_FALSE(tween::fadeTo(*bare, 0.f, 1.f).isActive());  // nothing to fade: logged, null ref
}

TEST_F(TweenTest, PunchAndShake_EndWhereTheyStarted) {
    auto* go = make();
    go->transform().setLocalPosition({1, 2, 0});
    go->transform().setLocalEulerAngles({0, 0, 15});
    const engine::Quat rot = go->transform().localRotation();
    // Three punches of different lengths run together on separate properties. The longest, 0.7 s,
    // ends after 42 ticks, inside the 45 run below.
    tween::punchRotation(go->transform(), {0, 0, -30}, 0.7f, 5, 0.4f);
    tween::punchPosition(go->transform(), {0.5f, 0, 0}, 0.5f, 3, 1.f);
    tween::punchScale(go->transform(), {0.3f, 0.3f, 0}, 0.5f);
    ticks(1);
    EXPECT_GT(go->transform().localPosition().x, 1.1f);
    EXPECT_GT(go->transform().localScale().x, 1.f);
    EXPECT_GT(std::abs(glm::dot(go->transform().localRotation(), rot) - 1.f), 1e-6f);
    ticks(44);
    // The position has to be exactly the old one, not merely close: the end must put the start
    // value back, without leftover drift.
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(go->transform().localScale(), Vec3(1.f));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(go->transform().localRotation(), rot)), 1.f, 1e-6f);

    tween::shakePosition(go->transform(), {0.2f, 0.2f, 0}, 0.5f, 10);
    // A third of the way through the 30-tick shake the object must be off its place; once the
    // shake has ended it must be exactly back.
    ticks(10);
    EXPECT_NE(go->transform().localPosition(), Vec3(1, 2, 0));
    ticks(20);
    EXPECT_EQ(go->transform().localPosition(), Vec3(1, 2, 0));
}

TEST_F(TweenTest, Punch_ElasticityLimitsTheBackSwing) {
    auto* go = make();
    // The last argument is the elasticity. At 0 the object may swing out towards the punch but not
    // past its starting point to the other side.
    tween::punchPosition(go->transform(), {1, 0, 0}, 1.f, 5, 0.f);
    float lowest = 0.f;
    // Stepping one tick at a time catches the lowest point of the swing, which a check at the end
    // would miss because the punch returns to 0.
    for (int i = 0; i < 60; ++i) {
        ticks(1);
        lowest = std::min(lowest, go->transform().localPosition().x);
    }
    EXPECT_GE(lowest, 0.f);
}

// Uses a plain TEST because the fixture would add the tween system. Without one, creating a tween
// gives an inactive handle that can still be chained, and the object is never changed.
TEST(Tween_NoSystem, CallsAreHarmless) {
    engine::Engine bare;
    auto* go = engine::GameObject::create("x");
    auto ref = tween::scaleTo(go->transform(), 2.f, 1.f).setEase(Ease::OutBack).setId("a");
    EXPECT_FALSE(ref.isActive());
    EXPECT_EQ(tween::killAll(), 0);
    bare.runTicks(2);
    EXPECT_EQ(go->transform().localScale(), Vec3(1.f));
}

}  // namespace
}  // namespace tween_test
