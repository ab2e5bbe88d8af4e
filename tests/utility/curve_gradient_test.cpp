/*
 * Checks how curves and gradients turn a time into a value, and how the extension helpers edit and
 * measure them. Curve keys are written as time, value, in tangent, out tangent, and spans between
 * keys follow a cubic Hermite. The wrap cases first map an outside time into the key range and
 * then evaluate there, so each expected value can be worked out by hand. Gradients hold separate
 * colour and alpha keys, which blend independently of each other.
 */
#include <cmath>
#include <stdexcept>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Extensions/AnimationCurveExtensions.hpp"
#include "utility/Extensions/GradientExtensions.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Extensions::AnimationCurveExtensions;
using Wyvrel::WyvrelCommon::Extensions::GradientExtensions;
using Wyvrel::WyvrelCommon::Platform::AnimationCurve;
using Wyvrel::WyvrelCommon::Platform::Gradient;
using Wyvrel::WyvrelCommon::Platform::Keyframe;
using Wyvrel::WyvrelCommon::Platform::WrapMode;
using GWrap = GradientExtensions::GradientWrapMode;

AnimationCurve line02() {  // (0, 0) to (1, 2), straight
    // Both tangents equal the slope of 2, which reduces the cubic to a straight line, so a value
    // is just twice its time.
    return AnimationCurve({{0, 0, 2, 2}, {1, 2, 2, 2}});
}

TEST(AnimationCurve_Evaluate, HermiteSpansAndWrapModes) {
    AnimationCurve c = line02();
    EXPECT_FLOAT_EQ(c.evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(c.evaluate(1), 2.f);
    // Loop takes 1.25 to 0.25 (value 0.5) and -0.25 to 0.75 (value 1.5). PingPong reflects
    // instead: 1.25 becomes 0.75 and -0.25 becomes 0.25, so the two results swap.
    struct Case { WrapMode mode; float t, want; } cases[] = {
        {WrapMode::Clamp, -1, 0}, {WrapMode::Clamp, 3, 2},     {WrapMode::Loop, 1.25f, 0.5f},
        {WrapMode::Loop, -0.25f, 1.5f}, {WrapMode::PingPong, 1.25f, 1.5f}, {WrapMode::PingPong, -0.25f, 0.5f},
    };
    for (auto k : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.mode) << " at " << k.t);
        // The mode is set for both ends because the rows hold times before the first key as well
        // as after the last.
        AnimationCurveExtensions::SetWrapMode(c, k.mode, k.mode);
        EXPECT_NEAR(c.evaluate(k.t), k.want, 1e-5f);
    }
    // Flat tangents ease in and out; an infinite one holds the first value (a step).
    AnimationCurve eased({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // With flat tangents the span is 3t² - 2t³, at 0.25 that is 0.1875 - 0.03125.
    EXPECT_NEAR(eased.evaluate(0.25f), 0.15625f, 1e-6f);
    AnimationCurve step({{0, 3, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.evaluate(0.9f), 3.f);
    EXPECT_EQ(AnimationCurve().evaluate(4), 0.f);
}

TEST(AnimationCurve_Keys, AddMoveRemoveKeepTimeOrder) {
    AnimationCurve c;
    // The result is the index at which the key lands once sorted by time. The key at time 0 goes
    // in front of the one at time 1, so both calls return 0.
    EXPECT_EQ(c.addKey({1, 1}), 0);
    EXPECT_EQ(c.addKey({0, 0}), 0);
    EXPECT_EQ(c.addKey({1, 9}), -1);  // a key already sits there
    // Moving the key from time 0 to time 2 carries it past the key at time 1, so its index changes
    // from 0 to 1. Indices held from before a move may therefore point to another key.
    EXPECT_EQ(c.moveKey(0, {2, 4}), 1);
    EXPECT_EQ(c.keys()[1].value, 4.f);
    EXPECT_THROW(c.moveKey(2, {}), std::out_of_range);
    c.removeKey(0);
    EXPECT_EQ(c.length(), 1);
    EXPECT_THROW(c.removeKey(5), std::out_of_range);
}

TEST(AnimationCurveExtensions, ClearSetValueTimesAndCopy) {
    AnimationCurve c({{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    AnimationCurveExtensions::Clear(c);
    EXPECT_EQ(c.length(), 0);
    EXPECT_EQ(AnimationCurveExtensions::GetStartTime(c), 0.f);
    AnimationCurveExtensions::SetValue(c, 2);
    for (float t : {-5.f, 0.f, 0.3f, 1.f, 7.f})
        EXPECT_FLOAT_EQ(c.evaluate(t), 2.f);
    AnimationCurve src({{-1, 0}, {4, 1}});
    AnimationCurveExtensions::SetWrapMode(src, WrapMode::Loop, WrapMode::PingPong);
    // The copy replaces the constant curve set above and brings both wrap modes along with the
    // keys.
    AnimationCurveExtensions::DeepCopyInto(src, c);
    EXPECT_EQ(c.length(), 2);
    EXPECT_EQ(c.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(c.postWrapMode, WrapMode::PingPong);
    EXPECT_EQ(AnimationCurveExtensions::GetStartTime(c), -1.f);
    EXPECT_EQ(AnimationCurveExtensions::GetEndTime(c), 4.f);
    EXPECT_EQ(AnimationCurveExtensions::GetTimeLength(c), 5.f);
}

TEST(AnimationCurveExtensions_GetGradient, ForwardThenBackwardAtTheEnd) {
    const AnimationCurve c = line02();
    EXPECT_NEAR(AnimationCurveExtensions::GetGradient(c, 0.5f), 2.f, 1e-2f);
    // Time 1 is the last key, with no span ahead of it, so the slope has to be measured backwards
    // to come out as 2.
    EXPECT_NEAR(AnimationCurveExtensions::GetGradient(c, 1.f), 2.f, 1e-2f);
}

TEST(AnimationCurveExtensions_SetLinear, SlopesToNeighboursAndNoNaNForSharedTimes) {
    // The outer tangents of the first and last key have no neighbour to aim at and keep their 7
    // and 9. The inner ones become the slopes to the neighbours: 1 going up, -1 coming down.
    AnimationCurve c({{0, 0, 7, 7}, {1, 1}, {2, 0, 9, 9}});
    AnimationCurveExtensions::SetLinear(c);
    EXPECT_EQ(c.keys()[0].inTangent, 7.f);
    EXPECT_EQ(c.keys()[0].outTangent, 1.f);
    EXPECT_EQ(c.keys()[1].inTangent, 1.f);
    EXPECT_EQ(c.keys()[1].outTangent, -1.f);
    EXPECT_EQ(c.keys()[2].inTangent, -1.f);
    EXPECT_EQ(c.keys()[2].outTangent, 9.f);
    // The last two keys share a time, so the slope between them would divide by zero. The
    // constructor accepts such a pair, whereas addKey refuses a taken time.
    AnimationCurve twin({{0, 0}, {1, 1}, {1, 3}});
    AnimationCurveExtensions::SetLinear(twin);
    for (const Keyframe& k : twin.keys()) {
        EXPECT_FALSE(std::isnan(k.inTangent));
        EXPECT_FALSE(std::isnan(k.outTangent));
    }
    EXPECT_EQ(twin.keys()[1].value, 1.f);  // order kept
}

TEST(AnimationCurveExtensions_GetMaxValue, FindsPeaksBetweenKeys) {
    // Peak at a third of the span: 4/9, which quarter-step sampling misses (0.421875).
    EXPECT_NEAR(AnimationCurveExtensions::GetMaxValue(AnimationCurve({{0, 0, 0, 3}, {1, 0, 0, 0}})), 4.f / 9, 1e-5f);
    // These tangents make the span 4t(1 - t), which peaks at 1 halfway although both keys are 0.
    EXPECT_NEAR(AnimationCurveExtensions::GetMaxValue(AnimationCurve({{0, 0, 0, 4}, {1, 0, -4, 0}})), 1.f, 1e-5f);
    // A key is the top: the last one, or a single key.
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::GetMaxValue(AnimationCurve({{0, 1}, {1, 2}, {5, 7}})), 7.f);
    // A curve wholly below zero shows that the search does not start from 0.
    EXPECT_FLOAT_EQ(AnimationCurveExtensions::GetMaxValue(AnimationCurve({{3, -2}})), -2.f);
    EXPECT_THROW(AnimationCurveExtensions::GetMaxValue(AnimationCurve()), std::out_of_range);
}

TEST(GradientExtensions_Evaluate, WrapModesMapTimeOntoTheGradient) {
    Gradient g;
    // Colour and alpha both run from 0 to 1 over the same range, so all four channels equal the
    // wrapped time.
    g.setKeys({{{0, 0, 0, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{0, 0}, {1, 1}});
    struct Case { GWrap mode; float t, want; } cases[] = {
        {GWrap::Clamp, 1.5f, 1},     {GWrap::Clamp, -2, 0},       {GWrap::Loop, 1.25f, 0.25f},
        {GWrap::Loop, -0.25f, 0.75f}, {GWrap::PingPong, 1.25f, 0.75f}, {GWrap::PingPong, 0.5f, 0.5f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.t);
        EXPECT_TRUE(nearColor(GradientExtensions::Evaluate(g, c.mode, c.t), {c.want, c.want, c.want, c.want}));
    }
    EXPECT_THROW(GradientExtensions::Evaluate(g, static_cast<GWrap>(3), 0), std::out_of_range);
}

TEST(Gradient, KeysBlendApartAndSetValueFillsBoth) {
    Gradient g;
    EXPECT_TRUE(nearColor(g.evaluate(0.4f), Color::white()));
    // The colour keys are given out of time order. At 0.25 the colour is halfway between blue at 0
    // and red at 0.5, while the single alpha key gives 0.2 at all times.
    g.setKeys({{{1, 0, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 0}}, {{0.2f, 0}});
    EXPECT_TRUE(nearColor(g.evaluate(0.25f), {0.5f, 0, 0.5f, 0.2f}));
    EXPECT_TRUE(nearColor(g.evaluate(0.9f), {1, 0, 0, 0.2f}));
    GradientExtensions::SetValue(g, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(g.colorKeys().size(), 2u);
    for (float t : {0.f, 0.3f, 1.f})
        EXPECT_TRUE(nearColor(g.evaluate(t), {0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
