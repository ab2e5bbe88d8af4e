#pragma once
// Colour construction, interpolation, RGB <-> HSL and the 26 layer blend modes. HSL colours
// are vectors (hue in turns 0..1, saturation, lightness, alpha). Nothing clamps its inputs;
// only the modes that say so clamp their results. Every tolerance is
// WyvrelMathUtils::Approximately.
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class ColorUtils {
public:
    /// The colour space a random colour is blended in.
    enum class Gamut : int { RGB = 0, HSL = 1 };

    enum class BlendMode : int {
        None = 0,
        Replace = 1,
        Normal = 2,
        Darken = 3,
        Multiply = 4,
        ColorBurn = 5,
        LinearBurn = 6,
        DarkerColor = 7,
        Lighten = 8,
        Screen = 9,
        ColorDodge = 10,
        Add = 11,
        LighterColor = 12,
        Overlay = 13,
        SoftLight = 14,
        HardLight = 15,
        PinLight = 16,
        HardMix = 17,
        Difference = 18,
        Exclusion = 19,
        Subtract = 20,
        Divide = 21,
        Hue = 22,
        Saturation = 23,
        Color = 24,
        Luminosity = 25,
    };

    static const Color wyvrelPrimary;
    static const Color wyvrelSecondary;

    /// (red, green, blue) / 255, opaque; not clamped.
    static Color RGB(int red, int green, int blue);
    /// delta clamped to 0..1, then every channel (alpha too) interpolated.
    static Color Lerp(Color colorA, Color colorB, float delta);
    static Vec4 RgbToHsl(float red, float green, float blue, float alpha);
    static Vec4 RgbToHsl(float red, float green, float blue) { return RgbToHsl(red, green, blue, 1.f); }
    static Vec4 RgbToHsl(Color color) { return RgbToHsl(color.r, color.g, color.b, color.a); }
    /// Channels 0..1 mapped onto -1..1.
    static Vec3 RgbToVector(Color color);
    /// A hue outside 0..1 wraps by its fractional part (1.2 acts as 0.2).
    static Color HslToRgb(float hue, float saturation, float lightness, float alpha);
    static Color HslToRgb(float hue, float saturation, float lightness) {
        return HslToRgb(hue, saturation, lightness, 1.f);
    }
    static Color HslToRgb(Vec4 hsl) { return HslToRgb(hsl.x, hsl.y, hsl.z, hsl.w); }
    /// One RGB channel of an HSL colour; t wraps into 0..1 by its fractional part.
    static float HueToChannel(float p, float q, float t);
    /// (1 - r, 1 - g, 1 - b, 1 - a): alpha is inverted too.
    static Color Invert(Color color);

    /// The two layers blended by the mode; throws std::out_of_range for a mode outside 0..25.
    static Color Blend(Color baseLayer, Color topLayer, BlendMode mode);
    static Color BlendNormal(Color baseLayer, Color topLayer);
    static Color BlendDarken(Color baseLayer, Color topLayer);
    static Color BlendMultiply(Color baseLayer, Color topLayer);
    static Color BlendColorBurn(Color baseLayer, Color topLayer);
    static Color BlendLinearBurn(Color baseLayer, Color topLayer);
    static Color BlendDarkerColor(Color baseLayer, Color topLayer);
    static Color BlendLighten(Color baseLayer, Color topLayer);
    static Color BlendScreen(Color baseLayer, Color topLayer);
    static Color BlendColorDodge(Color baseLayer, Color topLayer);
    static Color BlendAdd(Color baseLayer, Color topLayer);
    static Color BlendLighterColor(Color baseLayer, Color topLayer);
    static Color BlendOverlay(Color baseLayer, Color topLayer);
    static Color BlendSoftLight(Color baseLayer, Color topLayer);
    static Color BlendHardLight(Color baseLayer, Color topLayer);
    static Color BlendPinLight(Color baseLayer, Color topLayer);
    static Color BlendHardMix(Color baseLayer, Color topLayer);
    static Color BlendDifference(Color baseLayer, Color topLayer);
    static Color BlendExclusion(Color baseLayer, Color topLayer);
    static Color BlendSubtract(Color baseLayer, Color topLayer);
    static Color BlendDivide(Color baseLayer, Color topLayer);
    static Color BlendHue(Color baseLayer, Color topLayer);
    static Color BlendSaturation(Color baseLayer, Color topLayer);
    static Color BlendColor(Color baseLayer, Color topLayer);
    static Color BlendLuminosity(Color baseLayer, Color topLayer);

    /// 2bt below a base of 0.5, else 1 - 2(1 - b)(1 - t); clamped to 0..1.
    static float OverlayChannel(float baseChannel, float topChannel);
    /// 2tb + (1 - 2t)b², not clamped.
    static float SoftLightChannel(float baseChannel, float topChannel);
    /// 0 or 1 by whether b + t passes 1; at exactly 1, 1 when b >= t.
    static float HardMixChannel(float baseChannel, float topChannel);
    static float ExclusionChannel(float baseChannel, float topChannel);

    ColorUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
