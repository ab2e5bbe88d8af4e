#pragma once
// Animation curve helpers. s_CopyKeys is a shared scratch vector (main thread only).
#include <vector>

#include "utility/Platform/AnimationCurve.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class AnimationCurveExtensions {
public:
    static constexpr float CURVE_DELTA_FUDGE = 1e-5f;
    static constexpr int CURVE_BOUNDS_SAMPLES = 5;
    static constexpr float CURVE_BOUNDS_DELTA = 0.25f;

    static void Clear(Platform::AnimationCurve& curve);
    /// A constant curve: keys (0, value) and (1, value).
    static void SetValue(Platform::AnimationCurve& curve, float value);
    static void SetWrapMode(Platform::AnimationCurve& curve, Platform::WrapMode inMode,
                            Platform::WrapMode outMode);
    /// target takes copies of the curve's keys and both wrap modes.
    static void DeepCopyInto(const Platform::AnimationCurve& curve, Platform::AnimationCurve& target);
    /// Time of the first or last key; 0 without keys.
    static float GetStartTime(const Platform::AnimationCurve& curve);
    static float GetEndTime(const Platform::AnimationCurve& curve);
    static float GetTimeLength(const Platform::AnimationCurve& curve);
    /// The largest value over the key span: every key and the peak of every span between two
    /// keys. Throws std::out_of_range for a curve without keys.
    static float GetMaxValue(const Platform::AnimationCurve& curve);
    /// Slope by a forward difference of 1e-5, or a backward one at the end time.
    static float GetGradient(const Platform::AnimationCurve& curve, float time);
    /// Tangents made straight lines to the neighbouring keys; the first key keeps its in-tangent
    /// and the last its out-tangent. Keys sharing one time get a flat tangent between them.
    static void SetLinear(Platform::AnimationCurve& curve);

    AnimationCurveExtensions() = delete;

private:
    static std::vector<Platform::Keyframe> s_CopyKeys;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
