/*
 * Checks colour conversion between RGB and HSL and the table of blend modes. Blend takes the base
 * colour first and the top second, and picks the formula by mode. Expected colours are worked out
 * by hand and compared within a tolerance, while modes that should pass a colour through untouched
 * are compared bit for bit. The rest covers the edges: zero divisors, values outside 0 to 1 and
 * modes outside the table.
 */
#include <cstring>
#include <stdexcept>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Utils/ColorUtils.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Utils::ColorUtils;
using Mode = ColorUtils::BlendMode;

// Stricter than a tolerance: it fails if a colour that should be handed on whole has been through
// any rounding.
bool sameBits(Color a, Color b) {
    return std::memcmp(&a, &b, sizeof(Color)) == 0;
}

TEST(ColorUtils_RgbToHsl, HueBranchesAndGrey) {
    // Hue runs from 0 to 1 and alpha is carried in w. For {1, 0, 0.5} red is largest: (0 - 0.5) /
    // 1 + 6 = 5.5 sixths, or 0.9166667. For {0.8, 0.6, 0.6} the saturation is 0.2 / (2 - 1.4) =
    // 1/3.
    struct Case { Color c; Vec4 hsl; } cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {{1, 0, 0, 1}, {0, 1, 0.5f, 1}},
        {{0, 1, 0, 1}, {1.f / 3, 1, 0.5f, 1}},
        {{0, 0, 1, 0.25f}, {2.f / 3, 1, 0.5f, 0.25f}},
        {{1, 0, 0.5f, 1}, {0.9166667f, 1, 0.5f, 1}},  // the branch that adds 6
        {{0.8f, 0.6f, 0.6f, 1}, {0, 1.f / 3, 0.7f, 1}},   // light: S = d / (2 - max - min)
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.c.r << ", " << c.c.g << ", " << c.c.b);
        Vec4 got = ColorUtils::RgbToHsl(c.c);
        EXPECT_NEAR(got.x, c.hsl.x, 1e-6f);
        EXPECT_NEAR(got.y, c.hsl.y, 1e-6f);
        EXPECT_NEAR(got.z, c.hsl.z, 1e-6f);
        EXPECT_EQ(got.w, c.hsl.w);
        // Converting back must give the starting colour, which also ties the two directions to one
        // hue scale.
        EXPECT_TRUE(nearColor(ColorUtils::HslToRgb(got), c.c, 1e-5f));
    }
    EXPECT_EQ(ColorUtils::RgbToHsl(1, 0, 0).w, 1.f);
}

TEST(ColorUtils_HslToRgb, GreyRedAndWrappedHues) {
    // Without saturation the hue is ignored and the channels all equal the lightness.
    EXPECT_TRUE(nearColor(ColorUtils::HslToRgb(0.7f, 0, 0.3f), {0.3f, 0.3f, 0.3f, 1}));
    EXPECT_TRUE(nearColor(ColorUtils::HslToRgb(0, 1, 0.5f), {1, 0, 0, 1}));
    // All four are whole turns away from 0.2, in both directions.
    for (float h : {1.2f, 2.2f, -0.8f, -3.8f}) {
        SCOPED_TRACE(h);
        EXPECT_TRUE(nearColor(ColorUtils::HslToRgb(h, 0.8f, 0.4f, 0.5f), ColorUtils::HslToRgb(0.2f, 0.8f, 0.4f, 0.5f),
                              1e-5f));
    }
    EXPECT_FLOAT_EQ(ColorUtils::HueToChannel(0, 1, 1.5f), 1.f);  // 0.5 -> falls in the q band
}

TEST(ColorUtils_Basics, RgbLerpInvertVectorConstants) {
    EXPECT_TRUE(nearColor(ColorUtils::RGB(255, 0, 51), {1, 0, 0.2f, 1}));
    // The factor is clamped, so 2 behaves as 1.
    EXPECT_TRUE(nearColor(ColorUtils::Lerp({0, 0, 0, 0}, {1, 1, 1, 1}, 2), {1, 1, 1, 1}));
    EXPECT_TRUE(nearColor(ColorUtils::Lerp({0, 0, 0, 0}, {1, 1, 1, 1}, 0.25f), {0.25f, 0.25f, 0.25f, 0.25f}));
    // Alpha is inverted as well, so an opaque colour turns fully transparent.
    EXPECT_EQ(ColorUtils::Invert({0.2f, 0.4f, 1, 1}).a, 0.f);
    // Maps 0 to 1 onto -1 to 1, as 2c - 1.
    EXPECT_TRUE(near3(ColorUtils::RgbToVector({0, 0.5f, 1, 1}), {-1, 0, 1}));
    EXPECT_TRUE(nearColor(ColorUtils::wyvrelPrimary, {0.06666667f, 0.6039216f, 0.5647059f, 1}));
    EXPECT_TRUE(nearColor(ColorUtils::wyvrelSecondary, {34 / 255.f, 199 / 255.f, 187 / 255.f, 1}));
}

TEST(ColorUtils_Blend, PerChannelModes) {
    // Green and alpha are 0.5 in both colours, so they exercise ties; red has the brighter top and
    // blue the brighter base.
    const Color b{0.2f, 0.5f, 0.8f, 0.5f}, t{0.6f, 0.5f, 0.1f, 0.5f};
    // Alpha goes through the same formula as the other channels. Screen on red is 1 - 0.8 × 0.4 =
    // 0.68. Overlay chooses its half by the base, 2 × 0.2 × 0.6 = 0.24, and HardLight by the top,
    // 1 - 2 × 0.8 × 0.4 = 0.36. LinearBurn may go below zero, while Subtract stops at 0 and Divide
    // at 1.
    struct Case { Mode mode; Color want; } cases[] = {
        {Mode::Darken, {0.2f, 0.5f, 0.1f, 0.5f}},
        {Mode::Multiply, {0.12f, 0.25f, 0.08f, 0.25f}},
        {Mode::Lighten, {0.6f, 0.5f, 0.8f, 0.5f}},
        {Mode::Screen, {0.68f, 0.75f, 0.82f, 0.75f}},
        {Mode::Add, {0.8f, 1, 0.9f, 1}},
        {Mode::LinearBurn, {-0.2f, 0, -0.1f, 0}},
        {Mode::Difference, {0.4f, 0, 0.7f, 0}},
        {Mode::Subtract, {0, 0, 0.7f, 0}},
        {Mode::Exclusion, {0.56f, 0.5f, 0.74f, 0.5f}},
        {Mode::Overlay, {0.24f, 0.5f, 0.64f, 0.5f}},
        {Mode::HardLight, {0.36f, 0.5f, 0.16f, 0.5f}},
        {Mode::SoftLight, {0.232f, 0.5f, 0.672f, 0.5f}},
        {Mode::Divide, {0.33333334f, 1, 1, 1}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_TRUE(nearColor(ColorUtils::Blend(b, t, c.mode), c.want, 1e-5f));
    }
    EXPECT_TRUE(sameBits(ColorUtils::Blend(b, t, Mode::None), b));
    EXPECT_TRUE(sameBits(ColorUtils::Blend(b, t, Mode::Replace), t));
    EXPECT_TRUE(sameBits(ColorUtils::Blend(b, t, Mode::Multiply), ColorUtils::BlendMultiply(b, t)));
}

TEST(ColorUtils_Blend, EdgesOfDivideDodgeBurnHardMixAndRanges) {
    const Color zero{0, 0, 0, 0};
    // Division by zero gives 1, even for 0 / 0, so no infinity or non-number leaves the function.
    EXPECT_TRUE(nearColor(ColorUtils::BlendDivide({0.5f, 0, 0.3f, 0}, zero), {1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(ColorUtils::BlendColorDodge({0.3f, 0, 0, 0}, {1, 0, 0, 0}).r, 1.f);
    EXPECT_FLOAT_EQ(ColorUtils::BlendColorBurn({0.3f, 0, 0, 0}, {0, 0, 0, 0}).r, 0.f);
    // The first two pairs both add up to 1 yet give different results, so replacing the formula
    // with a plain test of the sum would break one of them.
    EXPECT_EQ(ColorUtils::HardMixChannel(0.5f, 0.5f), 1.f);
    EXPECT_EQ(ColorUtils::HardMixChannel(0.2f, 0.8f), 0.f);
    EXPECT_EQ(ColorUtils::HardMixChannel(0.3f, 0.3f), 0.f);
    EXPECT_EQ(ColorUtils::HardMixChannel(0.9f, 0.3f), 1.f);
    // Not clamped: 0.1 + 0.2 - 1 = -0.7.
    EXPECT_LT(ColorUtils::BlendLinearBurn({0.1f, 0.1f, 0.1f, 1}, {0.2f, 0.2f, 0.2f, 1}).r, 0.f);
    EXPECT_GT(ColorUtils::SoftLightChannel(1.5f, 0.1f), 1.f);
    // Unlike the two above, Overlay is held within 0 to 1 even when its inputs are not.
    for (float base : {-1.f, 0.f, 0.3f, 0.7f, 2.f})
        for (float top : {-1.f, 0.f, 0.5f, 1.f, 3.f}) {
            const float o = ColorUtils::OverlayChannel(base, top);
            EXPECT_GE(o, 0.f);
            EXPECT_LE(o, 1.f);
        }
}

TEST(ColorUtils_Blend, NormalKeepsTheOpaqueSideAndComposites) {
    const Color base{0.2f, 0.4f, 0.6f, 1}, top{1, 0, 0, 0};
    // A top with zero alpha leaves the base exactly as it was.
    EXPECT_TRUE(sameBits(ColorUtils::Blend(base, top, Mode::Normal), base));
    // An opaque top over an almost transparent base comes back bit for bit, with no compositing
    // arithmetic applied.
    EXPECT_TRUE(sameBits(ColorUtils::Blend({0, 0, 0, 3e-8f}, base, Mode::Normal), base));
    // Half of the red top over an opaque blue base: 0.5 of each colour, and alpha 0.5 + 0.5 × 1 =
    // 1.
    const Color half = ColorUtils::BlendNormal({0, 0, 1, 1}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(nearColor(half, {0.5f, 0, 0.5f, 1}));
}

TEST(ColorUtils_Blend, WholeColourAndHslModes) {
    const Color dark{0.1f, 0.1f, 0.2f, 1}, light{0.9f, 0.8f, 0.9f, 0.5f};
    // These modes choose one of the two colours whole, alpha included, instead of mixing channels.
    EXPECT_TRUE(sameBits(ColorUtils::Blend(dark, light, Mode::DarkerColor), dark));
    EXPECT_TRUE(sameBits(ColorUtils::Blend(dark, light, Mode::LighterColor), light));
    // For this pair PinLight returns the base in either order.
    EXPECT_TRUE(sameBits(ColorUtils::Blend(dark, light, Mode::PinLight), dark));
    EXPECT_TRUE(sameBits(ColorUtils::Blend(light, dark, Mode::PinLight), light));
    const Color red{1, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 0.3f};
    // Hue from the top, lightness from the base; alpha always from the base.
    EXPECT_TRUE(nearColor(ColorUtils::Blend(red, {0.25f, 0.25f, 0.25f, 0.1f}, Mode::Luminosity), {0.5f, 0, 0, 1}, 1e-5f));
    EXPECT_TRUE(nearColor(ColorUtils::Blend(grey, red, Mode::Color), {1, 0, 0, 0.3f}, 1e-5f));
    // Grey has no saturation, and Hue takes nothing but the hue from the top, so the result stays
    // grey. Color above also takes the saturation and turns red.
    EXPECT_TRUE(nearColor(ColorUtils::Blend(grey, red, Mode::Hue), {0.5f, 0.5f, 0.5f, 0.3f}, 1e-5f));
    // The reverse case: the grey top brings a saturation of 0, which reduces red to grey at its
    // own lightness of 0.5.
    EXPECT_TRUE(nearColor(ColorUtils::Blend(red, grey, Mode::Saturation), {0.5f, 0.5f, 0.5f, 1}, 1e-5f));
}

TEST(ColorUtils_Blend, ModeOutsideTheTableThrows) {
    EXPECT_THROW(ColorUtils::Blend({}, {}, static_cast<Mode>(26)), std::out_of_range);
    // The negative side needs its own check, since a test against the upper limit alone would let
    // -1 through as an index.
    EXPECT_THROW(ColorUtils::Blend({}, {}, static_cast<Mode>(-1)), std::out_of_range);
}

}  // namespace
