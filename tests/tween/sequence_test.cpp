/*
 * Checks how a sequence places its parts on one timeline and plays them as a single tween. Parts
 * are ordinary tweens that the sequence takes over when they are added: from then on they move,
 * loop and die with it. At 60 ticks per second, each tick count below maps to a time on that
 * timeline.
 */
#include <gtest/gtest.h>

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

class SequenceTest : public TweenFixture {
protected:
    // Linear easing keeps positions proportional to time, so the expected values can be worked out
    // from the ticks.
    engine::TweenRef axis(engine::GameObject* go, Axis a, float to, float duration) {
        return tween::localMoveAxisTo(go->transform(), a, to, duration).setEase(Ease::Linear);
    }
    Vec3 pos(engine::GameObject* go) const { return go->transform().localPosition(); }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervals) {
    auto* go = make();
    std::vector<std::string> calls;
    auto seq = tween::sequence();
    // append starts at the current end, join starts together with the part appended last, and
    // insert takes an absolute time. The inserted part runs from 0.5 to 1.0 and so does not
    // lengthen the total of 2 s.
    seq.append(axis(go, Axis::X, 1.f, 1.f))                                      // 0.0 - 1.0
        .append(axis(go, Axis::Y, 1.f, 0.5f))                                    // 1.0 - 1.5
        .join(tween::scaleTo(go->transform(), 2.f, 0.5f).setEase(Ease::Linear))  // 1.0 - 1.5
        .appendInterval(0.5f)                                                    // 1.5 - 2.0
        .insert(0.5f, axis(go, Axis::Z, 1.f, 0.5f).onComplete([&] { calls.push_back("z"); }))
        .onComplete([&] { calls.push_back("sequence"); });
    ticks(30);
    EXPECT_NEAR(pos(go).x, 0.5f, 1e-4f);
    EXPECT_EQ(pos(go).y, 0.f);
    EXPECT_EQ(go->transform().localScale().x, 1.f);  // not reached: untouched
    ticks(45);                                       // 1.25 s
    EXPECT_NEAR(pos(go).x, 1.f, 1e-4f);
    EXPECT_NEAR(pos(go).y, 0.5f, 1e-4f);
    EXPECT_NEAR(pos(go).z, 1.f, 1e-4f);
    // Halfway through its 0.5 s, the scale has gone from 1 to 1.5.
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-4f);
    ticks(30);  // 1.75 s: in the closing interval
    EXPECT_TRUE(seq.isActive());
    EXPECT_EQ(calls, std::vector<std::string>{"z"});
    ticks(15);
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"z", "sequence"}));
    EXPECT_EQ(system->count(), 0u);
}

TEST_F(SequenceTest, PartsOnOneAxisRestoreInOrderWhenLooping) {
    auto* go = make();
    auto seq = tween::sequence();
    // The prepended interval shifts both moves by 0.5 s, so one pass lasts 1.5 s, or 90 ticks.
    seq.append(axis(go, Axis::X, 1.f, 0.5f))
        .append(axis(go, Axis::X, 3.f, 0.5f))
        .prependInterval(0.5f);
    seq.setLoops(2, LoopType::Yoyo);
    ticks(90);  // end of the first pass
    EXPECT_NEAR(pos(go).x, 3.f, 1e-4f);
    ticks(15);  // back through the second part
    EXPECT_NEAR(pos(go).x, 2.f, 1e-4f);
    ticks(75);
    // Played backwards, x has to return to 0, where the first part began, and not stop at 1, where
    // the second one did.
    EXPECT_EQ(pos(go).x, 0.f);
    EXPECT_FALSE(seq.isActive());

    auto* go2 = make("restart");
    auto again = tween::sequence();
    again.append(axis(go2, Axis::X, 1.f, 0.5f)).append(axis(go2, Axis::X, 3.f, 0.5f)).setLoops(2);
    ticks(66);  // 0.1 s into the second pass: the first part runs again from its start
    EXPECT_NEAR(pos(go2).x, 0.2f, 1e-4f);
}

TEST_F(SequenceTest, KillAndTargetQueries) {
    auto* go = make();
    auto part = axis(go, Axis::X, 1.f, 1.f);
    tween::sequence().append(part).setTarget(go).setId("seq");
    ticks(10);
    part.kill();  // refused: parts die with their sequence
    EXPECT_TRUE(part.isActive());
    EXPECT_EQ(tween::killTweensOf(go->transform()),
              0);  // the part is matched only through the sequence
    EXPECT_TRUE(tween::isTweening(*go));
    // Completing the sequence carries its part to the end, from about 0.17 after ten ticks to 1.
    // The count is 1 because the part is not counted separately.
    EXPECT_EQ(tween::killById("seq", true), 1);
    EXPECT_NEAR(pos(go).x, 1.f, 1e-4f);
    EXPECT_FALSE(part.isActive());
    EXPECT_EQ(system->count(), 0u);
}

TEST_F(SequenceTest, RefusesStartedOrNestedParts) {
    auto* go = make();
    auto started = axis(go, Axis::X, 1.f, 1.f);
    ticks(1);
    // The running tween is refused and takes up no time in the sequence. Had it been accepted, the
    // y move would have waited a second behind it and still be at 0 after 59 ticks.
    auto seq = tween::sequence().append(started);
    auto fresh = axis(go, Axis::Y, 1.f, 1.f);
    seq.append(fresh);
    auto other = tween::sequence().append(fresh);  // already in a sequence
    ticks(59);
    EXPECT_NEAR(pos(go).x, 1.f, 1e-4f);  // ran on by itself
    EXPECT_NEAR(pos(go).y, 1.f - 1.f / 60.f, 1e-4f);
    ticks(1);
    EXPECT_NEAR(pos(go).y, 1.f, 1e-4f);
    EXPECT_FALSE(other.isActive());  // empty: completed at once
}

TEST_F(SequenceTest, PartWhoseTargetDiesIsSkipped) {
    auto* a = make("a");
    auto* b = make("b");
    auto seq =
        tween::sequence().append(axis(a, Axis::X, 1.f, 0.5f)).append(axis(b, Axis::X, 1.f, 0.5f));
    // The first object dies 10 ticks into its 30-tick part. The second must still arrive by tick
    // 60, the planned end of the sequence.
    ticks(10);
    engine::destroy(a);
    ticks(50);
    EXPECT_NEAR(pos(b).x, 1.f, 1e-4f);
    EXPECT_FALSE(seq.isActive());
}

}  // namespace
}  // namespace tween_test
