/*
 * Converts colours between RGB and HSL and blends two layers, with Blend as the switch that leads
 * to one function per mode. Most modes run a small formula on each channel through perChannel. A
 * few compare the lightness of the layers and return one of them whole, and the last four swap HSL
 * components and convert back. No state is kept between calls, so the functions can be called in
 * any order.
 */
#include "utility/Utils/ColorUtils.hpp"

#include <cmath>
#include <stdexcept>

#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

const Color ColorUtils::wyvrelPrimary{17.f / 255.f, 154.f / 255.f, 144.f / 255.f, 1.f};
const Color ColorUtils::wyvrelSecondary{34.f / 255.f, 199.f / 255.f, 187.f / 255.f, 1.f};

namespace {
constexpr float kThird = 0.33333334f;
constexpr float kSixth = 0.16666667f;
constexpr float kTwoThirds = 0.6666667f;

// f runs on alpha as well, so the mode decides the opacity too: for two opaque layers multiply
// gives alpha 1 and difference gives 0.
template <class F>
Color perChannel(Color b, Color t, F f) {
    return {f(b.r, t.r), f(b.g, t.g), f(b.b, t.b), f(b.a, t.a)};
}

float lightness(Color c) {
    return ColorUtils::RgbToHsl(c).z;
}

// min(b / t, 1); 0 / 0 gives 1, and so does anything not below zero over zero.
float divideChannel(float b, float t) {
    if (t == 0.f) return b >= 0.f || std::isnan(b) ? 1.f : -INFINITY;
    float q = b / t;
    if (std::isnan(q)) return 1.f;
    // Only the top is capped: 0.5 over 0.25 gives 1, while -0.5 over 0.5 stays -1.
    return q < 1.f ? q : 1.f;
}
}  // namespace

Color ColorUtils::RGB(int red, int green, int blue) {
    return {red / 255.f, green / 255.f, blue / 255.f, 1.f};
}

Color ColorUtils::Lerp(Color colorA, Color colorB, float delta) {
    const float d = WyvrelMathUtils::Clamp(delta, 0.f, 1.f);
    return {colorA.r + (colorB.r - colorA.r) * d, colorA.g + (colorB.g - colorA.g) * d,
            colorA.b + (colorB.b - colorA.b) * d, colorA.a + (colorB.a - colorA.a) * d};
}

Vec4 ColorUtils::RgbToHsl(float red, float green, float blue, float alpha) {
    const float max = WyvrelMathUtils::Max(red, green, blue);
    const float min = WyvrelMathUtils::Min(red, green, blue);
    const float l = (max + min) * 0.5f;
    // Greys leave here with hue and saturation 0, because the divisions by d below need a real
    // spread between the channels.
    if (WyvrelMathUtils::Approximately(max, min)) return {0.f, 0.f, l, alpha};
    const float d = max - min;
    // For (0.8, 0.4, 0.2) l is 0.5 and d is 0.6, so s = 0.6 / 1 = 0.6.
    const float s = l > 0.5f ? d / (2.f - max - min) : d / (max + min);
    float h;
    // The largest channel picks the section of the wheel, counted in sixths of a turn, with ties
    // going to red and then green. The added 6 keeps hues on the blue side of red positive: (1, 0,
    // 0.5) gives -0.5 + 6 = 5.5, a hue of about 0.917.
    if (red >= green && red >= blue)
        h = (green - blue) / d + (green < blue ? 6.f : 0.f);
    else if (green >= red && green >= blue)
        h = (blue - red) / d + 2.f;
    else
        h = (red - green) / d + 4.f;
    return {h / 6.f, s, l, alpha};
}

Vec3 ColorUtils::RgbToVector(Color color) {
    return {(color.r - 0.5f) * 2.f, (color.g - 0.5f) * 2.f, (color.b - 0.5f) * 2.f};
}

Color ColorUtils::HslToRgb(float hue, float saturation, float lightness, float alpha) {
    if (WyvrelMathUtils::Approximately(saturation, 0.f)) return {lightness, lightness, lightness, alpha};
    // q is the highest and p the lowest channel level, with the lightness midway between:
    // lightness 0.5 and saturation 0.6 give q = 0.8 and p = 0.2.
    const float q = lightness < 0.5f ? lightness * (1.f + saturation)
                                     : lightness + saturation - lightness * saturation;
    const float p = 2.f * lightness - q;
    // Infinite and NaN hues are left alone, as infinity minus its floor would be NaN. Red then
    // reads the wheel a third of a turn ahead and blue a third behind.
    if (std::isfinite(hue)) hue -= std::floor(hue);
    return {HueToChannel(p, q, hue + kThird), HueToChannel(p, q, hue), HueToChannel(p, q, hue - kThird),
            alpha};
}

float ColorUtils::HueToChannel(float p, float q, float t) {
    // Adding or taking one only once would leave hues beyond -1..2 outside the wheel.
    if (std::isfinite(t) && (t < 0.f || t > 1.f)) t -= std::floor(t);
    // The channel climbs from p to q over the first sixth, holds q up to one half, falls back to p
    // by two thirds and stays there. With p = 0.2 and q = 0.8, t = 1/18 gives 0.2 + 0.6 * 6 / 18 =
    // 0.4.
    if (t < kSixth) return p + (q - p) * 6.f * t;
    if (t < 0.5f) return q;
    if (t < kTwoThirds) return p + (q - p) * (kTwoThirds - t) * 6.f;
    return p;
}

Color ColorUtils::Invert(Color color) {
    return {1.f - color.r, 1.f - color.g, 1.f - color.b, 1.f - color.a};
}

Color ColorUtils::Blend(Color b, Color t, BlendMode mode) {
    switch (mode) {
        case BlendMode::None: return b;
        case BlendMode::Replace: return t;
        case BlendMode::Normal: return BlendNormal(b, t);
        case BlendMode::Darken: return BlendDarken(b, t);
        case BlendMode::Multiply: return BlendMultiply(b, t);
        case BlendMode::ColorBurn: return BlendColorBurn(b, t);
        case BlendMode::LinearBurn: return BlendLinearBurn(b, t);
        case BlendMode::DarkerColor: return BlendDarkerColor(b, t);
        case BlendMode::Lighten: return BlendLighten(b, t);
        case BlendMode::Screen: return BlendScreen(b, t);
        case BlendMode::ColorDodge: return BlendColorDodge(b, t);
        case BlendMode::Add: return BlendAdd(b, t);
        case BlendMode::LighterColor: return BlendLighterColor(b, t);
        case BlendMode::Overlay: return BlendOverlay(b, t);
        case BlendMode::SoftLight: return BlendSoftLight(b, t);
        case BlendMode::HardLight: return BlendHardLight(b, t);
        case BlendMode::PinLight: return BlendPinLight(b, t);
        case BlendMode::HardMix: return BlendHardMix(b, t);
        case BlendMode::Difference: return BlendDifference(b, t);
        case BlendMode::Exclusion: return BlendExclusion(b, t);
        case BlendMode::Subtract: return BlendSubtract(b, t);
        case BlendMode::Divide: return BlendDivide(b, t);
        case BlendMode::Hue: return BlendHue(b, t);
        case BlendMode::Saturation: return BlendSaturation(b, t);
        case BlendMode::Color: return BlendColor(b, t);
        case BlendMode::Luminosity: return BlendLuminosity(b, t);
    }
    // Reached only by a value cast into the enum from outside its list, since each listed mode
    // returns above.
    throw std::out_of_range("");
}

Color ColorUtils::BlendNormal(Color b, Color t) {
    // These two exits also keep the divisor a away from 0 for alphas in 0..1, even when both
    // layers are clear.
    if (WyvrelMathUtils::Approximately(t.a, 0.f)) return b;
    if (WyvrelMathUtils::Approximately(b.a, 0.f)) return t;
    const float a = 1.f - (1.f - b.a) * (1.f - t.a);
    // Each layer is weighted by the share of the final alpha it contributes: with both alphas 0.5,
    // a is 0.75, the top counts for 2/3 and the base for 1/3.
    auto mix = [&](float bc, float tc) { return tc * t.a / a + bc * b.a * (1.f - t.a) / a; };
    return {mix(b.r, t.r), mix(b.g, t.g), mix(b.b, t.b), a};
}

Color ColorUtils::BlendDarken(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return x < y ? x : y; });
}

Color ColorUtils::BlendMultiply(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return x * y; });
}

Color ColorUtils::BlendColorBurn(Color b, Color t) {
    // Base 0.8 under top 0.5 gives 1 - 0.2 / 0.5 = 0.6. A top of 0 gives 0 for any base up to 1,
    // through the zero case of divideChannel.
    return perChannel(b, t, [](float x, float y) { return 1.f - divideChannel(1.f - x, y); });
}

Color ColorUtils::BlendLinearBurn(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return x + y - 1.f; });
}

Color ColorUtils::BlendDarkerColor(Color b, Color t) {
    // One layer is returned whole, alpha included; equal lightness gives the top.
    return lightness(b) < lightness(t) ? b : t;
}

Color ColorUtils::BlendLighten(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return x > y ? x : y; });
}

Color ColorUtils::BlendScreen(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return 1.f - (1.f - x) * (1.f - y); });
}

Color ColorUtils::BlendColorDodge(Color b, Color t) {
    // Base 0.3 under top 0.5 gives 0.3 / 0.5 = 0.6; a top of 1 gives 1 for any base not below
    // zero.
    return perChannel(b, t, [](float x, float y) { return divideChannel(x, 1.f - y); });
}

Color ColorUtils::BlendAdd(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return WyvrelMathUtils::Min(x + y, 1.f); });
}

Color ColorUtils::BlendLighterColor(Color b, Color t) {
    return lightness(b) > lightness(t) ? b : t;
}

Color ColorUtils::BlendOverlay(Color b, Color t) {
    return perChannel(b, t, OverlayChannel);
}

Color ColorUtils::BlendSoftLight(Color b, Color t) {
    return perChannel(b, t, SoftLightChannel);
}

Color ColorUtils::BlendHardLight(Color b, Color t) {
    // Overlay with the layers exchanged, so the top channel chooses the branch: top 0.25 over base
    // 0.6 gives 2 * 0.25 * 0.6 = 0.3.
    return BlendOverlay(t, b);
}

Color ColorUtils::BlendPinLight(Color b, Color t) {
    const float lb = lightness(b), lt = lightness(t);
    // Taken together, the tests return the darker layer when the top's lightness is above 0.5 and
    // the lighter one when it is below. Ties, and a top at exactly 0.5, give the base. The order
    // matters: the next test relies on this one having removed the darker bases.
    if (lt >= 0.5f && lb <= lt) return b;
    if (lt > 0.5f || lb < lt) return t;
    return b;
}

Color ColorUtils::BlendHardMix(Color b, Color t) {
    return perChannel(b, t, HardMixChannel);
}

Color ColorUtils::BlendDifference(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return std::fabs(x - y); });
}

Color ColorUtils::BlendExclusion(Color b, Color t) {
    return perChannel(b, t, ExclusionChannel);
}

Color ColorUtils::BlendSubtract(Color b, Color t) {
    return perChannel(b, t, [](float x, float y) { return WyvrelMathUtils::Max(x - y, 0.f); });
}

Color ColorUtils::BlendDivide(Color b, Color t) {
    return perChannel(b, t, divideChannel);
}

Color ColorUtils::BlendHue(Color b, Color t) {
    const Vec4 hb = RgbToHsl(b), ht = RgbToHsl(t);
    // A grey top has hue 0, so it turns a coloured base towards red instead of leaving its hue
    // alone.
    return HslToRgb(ht.x, hb.y, hb.z, b.a);
}

Color ColorUtils::BlendSaturation(Color b, Color t) {
    const Vec4 hb = RgbToHsl(b), ht = RgbToHsl(t);
    // A grey top has saturation 0 and so reduces the base to a grey of the same lightness.
    return HslToRgb(hb.x, ht.y, hb.z, b.a);
}

Color ColorUtils::BlendColor(Color b, Color t) {
    const Vec4 hb = RgbToHsl(b), ht = RgbToHsl(t);
    return HslToRgb(ht.x, ht.y, hb.z, b.a);
}

Color ColorUtils::BlendLuminosity(Color b, Color t) {
    const Vec4 hb = RgbToHsl(b), ht = RgbToHsl(t);
    return HslToRgb(hb.x, hb.y, ht.z, b.a);
}

float ColorUtils::OverlayChannel(float b, float t) {
    // Both branches give t at b = 0.5, so the curve has no jump there.
    const float r = b < 0.5f ? 2.f * b * t : 1.f - 2.f * (1.f - b) * (1.f - t);
    return WyvrelMathUtils::Clamp(r, 0.f, 1.f);
}

float ColorUtils::SoftLightChannel(float b, float t) {
    // A top of 0.5 leaves the base unchanged, 0 darkens it to b * b and 1 lifts it to 2b - b * b.
    return 2.f * t * b + (1.f - 2.f * t) * b * b;
}

float ColorUtils::HardMixChannel(float b, float t) {
    const float sum = b + t;
    if (sum < 1.f) return 0.f;
    if (sum > 1.f) return 1.f;
    // Base 0.25 with top 0.75 sums to exactly 1 and gives 0; exchanged, they give 1.
    return b >= t ? 1.f : 0.f;
}

float ColorUtils::ExclusionChannel(float b, float t) {
    // Equals b + t - 2bt: a top of 0 keeps the base, 1 inverts it, and 0.5 gives 0.5 whatever the
    // base.
    return (1.f - b) * t + (1.f - t) * b;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
