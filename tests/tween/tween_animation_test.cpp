/*
 * Checks the component that holds a tween's settings as fields and builds and plays the tween from
 * them. Tests fill in the fields, or set them by name through the type information, then step the
 * engine and look at the object it moves. The component can outlive its tween: after an autokill
 * or an outside kill it can play again from the ends it first read. Events reach a small receiver
 * component through method names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_animation.hpp"
#include "engine/tween/tween_api.hpp"
#include "tween_fixture.hpp"

using engine::Ease;
using engine::TweenAnimation;
using engine::TweenKind;
using engine::Vec3;

namespace tween_test {

/// Receives the editor tween's events.
class TweenEventReceiver final : public engine::Behaviour {
    ENGINE_TYPE(TweenEventReceiver, engine::Behaviour)
    int done = 0;
    std::vector<float> values;
    void onDone() { ++done; }
    void onValue(float v) { values.push_back(v); }
};
// Events look methods up by these strings, so the names must match the ones the tests put into
// their event calls.
ENGINE_DEFINE_TYPE(TweenEventReceiver, "TweenEventReceiver") {
    t.method("onDone", &TweenEventReceiver::onDone);
    t.method("onValue", &TweenEventReceiver::onValue);
}

namespace {

class TweenAnimationTest : public TweenFixture {
protected:
    // A new fixture is constructed for each test, so this registration runs repeatedly in one
    // process and has to allow that.
    TweenAnimationTest() { engine::registerTweenTypes(); }

    /// A paused linear move of its own object to x = 1 over 1 s.
    TweenAnimation* panel(engine::GameObject* go) {
        // The duration is not set here: the tick counts in the tests rely on the component's
        // initial value being the 1 s named above.
        auto* a = go->addComponent<TweenAnimation>();
        a->kind = TweenKind::LocalMove;
        a->endValue = {1, 0, 0};
        a->ease = Ease::Linear;
        a->autoplay = false;
        return a;
    }
    // Sets a field through its type information instead of directly, which exercises the
    // conversion from text or number. False means that the field is unknown or that the value was
    // refused.
    static bool setField(engine::Component& c, const char* field, engine::Value v) {
        const engine::FieldInfo* f = c.type().findField(field);
        return f && f->set(c, v, nullptr);
    }
    float x(engine::GameObject* go) const { return go->transform().localPosition().x; }
};

TEST_F(TweenAnimationTest, PlaysForwardsThenBackwards) {
    auto* go = make();
    auto* receiver = go->addComponent<TweenEventReceiver>();
    auto* a = panel(go);
    // The call names the game object and a method, not the receiver itself: the method is found on
    // one of the object's components.
    a->onComplete.calls.push_back({{}, go, "onDone", {}});
    ticks(10);
    EXPECT_EQ(x(go), 0.f);  // no autoplay: waits at the start
    a->playForward();
    ticks(60);
    EXPECT_NEAR(x(go), 1.f, 1e-4f);
    EXPECT_EQ(receiver->done, 1);
    EXPECT_FALSE(a->tween().isActive());  // autokill
    a->playBackwards();                   // replays from the end
    ticks(30);
    EXPECT_NEAR(x(go), 0.5f, 1e-4f);
    ticks(30);
    EXPECT_EQ(x(go), 0.f);
    EXPECT_EQ(receiver->done, 1);  // completion belongs to the forward direction
    a->playForward();
    ticks(60);
    EXPECT_NEAR(x(go), 1.f, 1e-4f);
    EXPECT_EQ(receiver->done, 2);
}

// The kill comes at x = 0.5. If the restart read its start value again, it would run from 0.5 to 1
// and stand at 0.75 after half a second, not at 0.5.
TEST_F(TweenAnimationTest, ReplayAfterAKillKeepsTheOriginalEnds) {
    auto* go = make();
    auto* a = panel(go);
    a->autokill = false;
    a->playForward();
    ticks(30);
    engine::tween::killTweensOf(go->transform());  // a screen's "kill my tweens"
    a->restart();
    ticks(30);
    EXPECT_NEAR(x(go), 0.5f, 1e-4f);  // from 0 again, not from where it was killed
}

TEST_F(TweenAnimationTest, EaseAndDelaySetByCode) {
    auto* go = make();
    auto* a = panel(go);
    ticks(1);
    a->setEase(Ease::InQuad);
    a->setDelay(0.5f);
    // The new ease and delay are set before the restart, which plays with them: 30 ticks of delay,
    // then 30 ticks of movement, where InQuad gives 0.5 * 0.5 = 0.25.
    a->restart();
    ticks(30);
    EXPECT_NEAR(x(go), 0.f, 1e-6f);
    ticks(30);
    EXPECT_NEAR(x(go), 0.25f, 1e-4f);
    a->setEaseByName("NotAnEase");  // logged, unchanged
    EXPECT_EQ(a->ease, Ease::InQuad);
}

// An unknown ease is handled more leniently than an unknown kind or loop type. The ease is
// accepted, logged as an error and left unset; the other two make the setter return false.
TEST_F(TweenAnimationTest, TemplateFieldsByNameOrNumber) {
    std::vector<std::string> errors;
    auto sub = engine::subscribeLog([&](engine::LogLevel l, std::string_view m) {
        if (l == engine::LogLevel::Error) errors.emplace_back(m);
    });
    auto* go = make();
    auto* a = go->addComponent<TweenAnimation>();

    EXPECT_TRUE(setField(*a, "ease", {std::string("outBack")}));
    EXPECT_EQ(a->ease, Ease::OutBack);
    EXPECT_TRUE(setField(*a, "ease", {static_cast<int>(Ease::InBounce)}));
    EXPECT_EQ(a->ease, Ease::InBounce);
    EXPECT_TRUE(setField(*a, "ease", {std::string("Wobbly")}));  // accepted, default ease
    EXPECT_FALSE(a->ease.has_value());
    // Only the unknown ease may have logged so far. The check stands before the refused kind and
    // loop type, so it says nothing about whether those log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Wobbly"), std::string::npos);

    EXPECT_TRUE(setField(*a, "kind", {std::string("punchRotation")}));
    EXPECT_EQ(a->kind, TweenKind::PunchRotation);
    EXPECT_FALSE(setField(*a, "kind", {std::string("teleport")}));
    EXPECT_TRUE(setField(*a, "loopType", {std::string("Yoyo")}));
    EXPECT_EQ(a->loopType, engine::LoopType::Yoyo);
    EXPECT_FALSE(setField(*a, "loopType", {99}));
    EXPECT_EQ(std::get<std::string>(a->type().findField("ease")->get(*a).v), "");
    ASSERT_NE(engine::TypeRegistry::global().find("TweenAnimation"), nullptr);
}

TEST_F(TweenAnimationTest, AutoplayWithIdTargetAndLoops) {
    auto* holder = make("holder");
    auto* target = make("badges");
    auto* a = holder->addComponent<TweenAnimation>();
    a->kind = TweenKind::Scale;
    // The component sits on one object and moves another, so the queries below ask about the
    // target and not the holder.
    a->target = target;
    a->endValue = {2, 2, 1};
    a->ease = Ease::Linear;
    a->loops = 2;
    a->loopType = engine::LoopType::Yoyo;
    a->id = "fadeoutpopallbadges";
    a->autoplay = false;
    // A tick passes first so that the component has set up its waiting tween before it is looked
    // up by id.
    ticks(1);
    EXPECT_EQ(engine::tween::playById("fadeoutpopallbadges"), 1);
    ticks(60);
    EXPECT_NEAR(target->transform().localScale().x, 2.f, 1e-4f);
    EXPECT_TRUE(engine::tween::isTweening(*target));
    // The second loop goes back, so after 120 ticks the scale is at its start value of 1 again.
    ticks(60);
    EXPECT_NEAR(target->transform().localScale().x, 1.f, 1e-4f);
}

TEST_F(TweenAnimationTest, FadeValueAndMissingTargets) {
    auto* go = make();
    auto* sprite = go->addComponent<FakeSprite>();
    auto* fade = go->addComponent<TweenAnimation>();
    fade->kind = TweenKind::Fade;
    fade->endFloat = 0.f;
    fade->ease = Ease::Linear;
    // Both tweens start by autoplay. Only this one ignores the time scale, so only this one moves
    // while the scale is 0.
    fade->ignoreTimeScale = true;
    auto* receiver = go->addComponent<TweenEventReceiver>();
    auto* value = go->addComponent<TweenAnimation>();
    value->kind = TweenKind::Value;
    value->startFloat = 20.f;
    value->endFloat = 80.f;
    value->duration = 0.5f;
    value->ease = Ease::Linear;
    // The update event hands the current value to onValue, although the call itself names no
    // argument.
    value->onUpdate.calls.push_back({{}, go, "onValue", {}});
    engine.time().setTimeScale(0.f);
    ticks(30);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);  // unscaled
    EXPECT_TRUE(receiver->values.empty());      // scaled: stands still
    engine.time().setTimeScale(1.f);
    // The value tween lasts 0.5 s, or 30 ticks; one more makes sure that it has ended. Its last
    // update must carry exactly 80, and value() must still return it afterwards.
    ticks(31);
    ASSERT_FALSE(receiver->values.empty());
    EXPECT_FLOAT_EQ(receiver->values.back(), 80.f);
    EXPECT_FLOAT_EQ(value->value(), 80.f);

    auto* bare = make("bare");
    auto* nothing = bare->addComponent<TweenAnimation>();
    nothing->kind = TweenKind::Color;  // no tintable: logged, no tween
    ticks(1);
    EXPECT_FALSE(nothing->tween().isActive());
    nothing->playForward();  // harmless
}

// The target stays alive here, so the tween can only have ended because the component that owned
// it was destroyed.
TEST_F(TweenAnimationTest, DestroyingTheComponentEndsItsTween) {
    auto* holder = make("holder");
    auto* target = make("target");
    auto* a = holder->addComponent<TweenAnimation>();
    a->target = target;
    a->endValue = {1, 0, 0};
    ticks(10);
    auto ref = a->tween();
    ASSERT_TRUE(ref.isActive());
    engine::destroy(holder);
    ticks(1);
    EXPECT_FALSE(ref.isActive());
}

TEST_F(TweenAnimationTest, RotateAboutZSpinsWhenRelative) {
    auto* go = make();
    auto* a = go->addComponent<TweenAnimation>();
    a->kind = TweenKind::Rotate;
    // Turning to an absolute 360 degrees would end at the orientation it starts from. As a
    // relative turn it is a full spin, which has reached 180 degrees after half of its second.
    a->endValue = {0, 0, 360};
    a->relative = true;
    a->ease = Ease::Linear;
    ticks(30);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 180.f, 1e-2f);
}

}  // namespace
}  // namespace tween_test
