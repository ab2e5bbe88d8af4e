/*
 * Checks holders that yield a float, int, vector or colour from a constant, a curve or gradient,
 * or a random draw between two ends. A holder has to be enabled before values are set or read;
 * then the range mode decides which of its stored parts GetValue uses. SetValue fills the parts
 * for all modes at once, so switching the mode afterwards keeps the value. A seed makes a draw
 * repeatable on the same holder, and invalid modes are accepted by the setter but refused on
 * reading.
 */
#include <stdexcept>

#include "tests/utility/utility_fixture.hpp"
#include "utility/PropertyAttributes/RangeAttributes/ColorRangeAttribute.hpp"
#include "utility/PropertyAttributes/RangeAttributes/ScalarRangeAttributes.hpp"
#include "utility/PropertyAttributes/RangeAttributes/Vector3RangeAttribute.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes;
using Wyvrel::WyvrelCommon::Platform::Keyframe;

TEST(FloatRangeAttribute, EveryModeAfterSetValueAndSeededRepeats) {
    FloatRangeAttribute f;
    EXPECT_THROW(f.SetValue(1), std::logic_error);
    f.Enable();
    f.SetValue(2.5f);
    for (auto mode : {FloatRangeAttribute::RangeMode::Constant, FloatRangeAttribute::RangeMode::Curve,
                      FloatRangeAttribute::RangeMode::RandomBetweenTwoConstants,
                      FloatRangeAttribute::RangeMode::RandomBetweenTwoCurves}) {
        f.setRangeMode(mode);
        // Both constants and both curves now hold 2.5, so neither the time nor the draw can change
        // the result.
        EXPECT_FLOAT_EQ(f.GetValue(0.3f), 2.5f) << static_cast<int>(mode);
        EXPECT_FLOAT_EQ(f.GetMaxValue(), 2.5f);
    }
    f.setConstValueA(0);
    f.setConstValueB(10);
    f.setRangeMode(FloatRangeAttribute::RangeMode::RandomBetweenTwoConstants);
    const float first = f.GetValue(0, 7);
    EXPECT_EQ(f.GetValue(0, 7), first);
    FloatRangeAttribute other;
    other.Enable();
    other.setConstValueB(10);
    other.setRangeMode(FloatRangeAttribute::RangeMode::RandomBetweenTwoConstants);
    // The same seed on another holder gives a different draw, so seeded values can be compared
    // within one holder but not across holders.
    EXPECT_NE(other.GetValue(0, 7), first);
    EXPECT_FLOAT_EQ(f.GetMaxValue(), 10.f);
    f.setRangeMode(static_cast<FloatRangeAttribute::RangeMode>(4));
    EXPECT_THROW(f.GetValue(0), std::out_of_range);
    EXPECT_THROW(f.GetMaxValue(), std::out_of_range);
}

TEST(FloatRangeAttribute, CurvesLoopAndTheirMaximumIncludesPeaks) {
    FloatRangeAttribute f;
    f.Enable();
    // A key is time, value, incoming and outgoing slope. These two give the curve 3t(1 - t)²,
    // which peaks at t = 1/3 with 3 × 1/3 × 4/9 = 4/9. Both keys have the value 0, so a maximum
    // taken from the keys alone would be wrong.
    f.curveA()->setKeys({{0, 0, 0, 3}, {1, 0, 0, 0}});
    f.setRangeMode(FloatRangeAttribute::RangeMode::Curve);
    EXPECT_NEAR(f.GetValue(1.f / 3), f.GetValue(1.f / 3 + 1), 1e-5f);  // loops after the last key
    EXPECT_NEAR(f.GetMaxValue(), 4.f / 9, 1e-5f);
}

TEST(IntRangeAttribute, ConstantsAndDraws) {
    IntRangeAttribute i;
    i.Enable();
    i.setConstValueA(3);
    // Equal ends form an empty half-open range, which has to give the constant itself and not an
    // error.
    i.setConstValueB(3);
    i.setRangeMode(IntRangeAttribute::RangeMode::RandomBetweenTwoConstants);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(i.GetValue(n), 3);
    i.setConstValueB(6);
    const int v = i.GetValue(0, 9);
    EXPECT_EQ(i.GetValue(100, 9), v);  // the time plays no part
    EXPECT_GE(v, 3);
    // The upper end is excluded: 3 and 6 allow 3, 4 and 5.
    EXPECT_LE(v, 5);
    i.setRangeMode(static_cast<IntRangeAttribute::RangeMode>(2));
    EXPECT_THROW(i.GetValue(0), std::out_of_range);
}

TEST(Vector3RangeAttribute, DefaultsModesCopiesAndDestroy) {
    Vector3RangeAttribute v;
    EXPECT_TRUE(v.linear());
    EXPECT_THROW(v.GetValue(0), std::logic_error);
    v.Enable();
    v.SetValue({1, 2, 3});
    for (auto mode : {Vector3RangeAttribute::RangeMode::Constant, Vector3RangeAttribute::RangeMode::CurveSet,
                      Vector3RangeAttribute::RangeMode::RandomBetweenTwoConstants,
                      Vector3RangeAttribute::RangeMode::RandomBetweenTwoCurveSets}) {
        v.setRangeMode(mode);
        EXPECT_TRUE(near3(v.GetValue(0.5f), {1, 2, 3}));
    }
    v.constValueB()->setVector({3, 6, 9});
    v.setRangeMode(Vector3RangeAttribute::RangeMode::RandomBetweenTwoConstants);
    const Vec3 p = v.GetValue(0, 4);
    // In linear mode one random factor serves the three axes. A factor of 0.25 gives p = (1.5, 3,
    // 4.5), and p - A = (0.5, 1, 1.5) is 0.5 × (1, 2, 3). Separate draws per axis would leave this
    // line.
    EXPECT_TRUE(near3(p - Vec3(1, 2, 3), Vec3(1, 2, 3) * ((p.x - 1) / 1), 1e-4f));  // on the segment
    EXPECT_TRUE(near3(v.GetValue(0, 4), p));
    Vector3RangeAttribute copy;
    copy.Enable();
    v.setLinear(false);
    // The target was enabled beforehand. The copy carries over the linear flag, the mode and the
    // vectors.
    v.DeepCopyInto(copy);
    EXPECT_FALSE(copy.linear());
    EXPECT_EQ(copy.rangeMode(), Vector3RangeAttribute::RangeMode::RandomBetweenTwoConstants);
    EXPECT_TRUE(near3(copy.constValueB()->vector(), {3, 6, 9}));
    EXPECT_EQ(v.Destroy(), nullptr);
    EXPECT_EQ(v.constValueA(), nullptr);
    copy.setRangeMode(static_cast<Vector3RangeAttribute::RangeMode>(9));
    EXPECT_THROW(copy.GetValue(0), std::out_of_range);
}

TEST(ColorRangeAttribute, DefaultsGradientLengthAndBlends) {
    ColorRangeAttribute c;
    EXPECT_TRUE(c.linear());
    EXPECT_EQ(c.gradientWrapMode(), ColorRangeAttribute::GradientWrapMode::Loop);
    EXPECT_EQ(c.gradientLength(), 1.f);
    EXPECT_EQ(c.randomBlend(), ColorRangeAttribute::Gamut::HSL);
    c.Enable();
    c.gradientA()->setKeys({{{0, 0, 0, 1}, 0}, {{1, 1, 1, 1}, 1}}, {{1, 0}, {1, 1}});
    c.setRangeMode(ColorRangeAttribute::RangeMode::Gradient);
    // Time is divided by the length before the gradient is read: 1 / 2 = 0.5, halfway from black
    // to white.
    c.setGradientLength(2);
    EXPECT_TRUE(nearColor(c.GetValue(1), {0.5f, 0.5f, 0.5f, 1}));
    // A length of 0 must not lead to a division by zero; the time is then used as it is.
    c.setGradientLength(0);
    EXPECT_TRUE(nearColor(c.GetValue(0.25f), {0.25f, 0.25f, 0.25f, 1}));
    c.setGradientLength(4);
    // The normalised form takes a share of the length: 0.5 of 4 is the same moment as time 2.
    EXPECT_TRUE(nearColor(c.GetValueNormalized(0.5f), c.GetValue(2)));
    c.setRangeMode(ColorRangeAttribute::RangeMode::RandomBetweenTwoConstants);
    c.setConstValueA({1, 0, 0, 1});
    c.setConstValueB({0, 0, 1, 1});
    EXPECT_TRUE(nearColor(c.GetValue(0, 3), c.GetValue(0, 3)));
    c.setRandomBlend(ColorRangeAttribute::Gamut::RGB);
    const Color rgb = c.GetValue(0, 3);
    // Blending in RGB by t gives red 1 - t and blue t, for example 0.7 and 0.3, so their sum stays
    // 1.
    EXPECT_NEAR(rgb.r + rgb.b, 1.f, 1e-5f);  // on the straight line from red to blue
    // The unknown blend is noticed on drawing, which is why the random mode is still set here.
    c.setRandomBlend(static_cast<ColorRangeAttribute::Gamut>(2));
    EXPECT_THROW(c.GetValue(0), std::out_of_range);
    c.setRangeMode(static_cast<ColorRangeAttribute::RangeMode>(5));
    EXPECT_THROW(c.GetValue(0), std::out_of_range);
}

TEST(ColorRangeAttribute, SetValueFillsEveryMode) {
    ColorRangeAttribute c;
    c.Enable();
    const Color v{0.2f, 0.4f, 0.6f, 0.8f};
    c.SetValue(v);
    // The colour holder has five modes, numbered 0 to 4; the number is printed when one of them
    // fails.
    for (int mode = 0; mode <= 4; ++mode) {
        c.setRangeMode(static_cast<ColorRangeAttribute::RangeMode>(mode));
        EXPECT_TRUE(nearColor(c.GetValue(0.7f), v, 1e-4f)) << mode;
    }
}

}  // namespace
