/*
 * Edits and measures animation curves through their keys and wrap modes. Edits go through setKeys,
 * addKey and moveKey, while reads rely on the key list being in time order: the front key gives
 * the start, the back key the end, and neighbouring keys bound a span. GetMaxValue solves spans
 * for their inner peaks, whereas GetGradient samples the curve at two nearby times.
 */
#include "utility/Extensions/AnimationCurveExtensions.hpp"

#include <cmath>
#include <stdexcept>

#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

using Platform::AnimationCurve;
using Platform::Keyframe;
using Utils::WyvrelMathUtils;

// DeepCopyInto overwrites this on each call and reuses its capacity; nothing may rely on its
// contents between calls.
std::vector<Keyframe> AnimationCurveExtensions::s_CopyKeys;

void AnimationCurveExtensions::Clear(AnimationCurve& curve) {
    curve.setKeys({});
}

void AnimationCurveExtensions::SetValue(AnimationCurve& curve, float value) {
    Clear(curve);
    curve.addKey({0.f, value, 0.f, 0.f});
    curve.addKey({1.f, value, 0.f, 0.f});
}

void AnimationCurveExtensions::SetWrapMode(AnimationCurve& curve, Platform::WrapMode inMode,
                                           Platform::WrapMode outMode) {
    curve.preWrapMode = inMode;
    curve.postWrapMode = outMode;
}

void AnimationCurveExtensions::DeepCopyInto(const AnimationCurve& curve, AnimationCurve& target) {
    s_CopyKeys.resize(curve.keys().size());
    for (size_t i = 0; i < s_CopyKeys.size(); ++i)
        s_CopyKeys[i] = curve.keys()[i];
    target.setKeys(s_CopyKeys);
    target.preWrapMode = curve.preWrapMode;
    target.postWrapMode = curve.postWrapMode;
}

float AnimationCurveExtensions::GetStartTime(const AnimationCurve& curve) {
    return curve.keys().empty() ? 0.f : curve.keys().front().time;
}

float AnimationCurveExtensions::GetEndTime(const AnimationCurve& curve) {
    return curve.keys().empty() ? 0.f : curve.keys().back().time;
}

float AnimationCurveExtensions::GetTimeLength(const AnimationCurve& curve) {
    return GetEndTime(curve) - GetStartTime(curve);
}

float AnimationCurveExtensions::GetMaxValue(const AnimationCurve& curve) {
    const std::vector<Keyframe>& keys = curve.keys();
    if (keys.empty()) throw std::out_of_range("GetMaxValue of a curve without keys");
    float best = keys[0].value;
    for (const Keyframe& k : keys)
        best = WyvrelMathUtils::Max(best, k.value);
    // Inside a span the Hermite cubic peaks where its derivative a s^2 + b s + c is zero.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& k0 = keys[i];
        const Keyframe& k1 = keys[i + 1];
        const float dt = k1.time - k0.time;
        // A span of no length has no inside, and an infinite tangent would turn the coefficients
        // below into infinities or NaN. Such spans count only through their key values.
        if (!(dt > 0.f) || !std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) continue;
        const double v0 = k0.value, v1 = k1.value;
        // Tangents are slopes per unit of time; multiplying by dt turns them into slopes over s in
        // 0..1. With both values 0, dt 1 and tangents 4 and -4, a is 0, b is -8 and c is 4, so the
        // root is 0.5 and the peak there is 1, above both keys.
        const double m0 = static_cast<double>(k0.outTangent) * dt;
        const double m1 = static_cast<double>(k1.inTangent) * dt;
        const double a = 6 * v0 + 3 * m0 - 6 * v1 + 3 * m1;
        const double b = -6 * v0 - 4 * m0 + 6 * v1 - 2 * m1;
        const double c = m0;
        double roots[2];
        int n = 0;
        // Without a square term the derivative is a line, and dividing by 2a would fail. If b
        // vanishes too, the slope is constant and there is no inner peak.
        if (std::fabs(a) < 1e-12) {
            if (std::fabs(b) > 1e-12) roots[n++] = -c / b;
        } else {
            const double disc = b * b - 4 * a * c;
            // A negative discriminant means the slope never changes sign, so the larger end key is
            // already the span's maximum.
            if (disc >= 0) {
                const double sq = std::sqrt(disc);
                roots[n++] = (-b + sq) / (2 * a);
                roots[n++] = (-b - sq) / (2 * a);
            }
        }
        // Roots at or beyond 0 and 1 are dropped: the ends are keys already counted, and the cubic
        // does not apply outside its span. A root may also be a minimum, which Max ignores.
        for (int r = 0; r < n; ++r)
            if (roots[r] > 0 && roots[r] < 1)
                best = WyvrelMathUtils::Max(best, curve.evaluateSpan(static_cast<int>(i),
                                                                     static_cast<float>(roots[r])));
    }
    return best;
}

float AnimationCurveExtensions::GetGradient(const AnimationCurve& curve, float time) {
    // At the end a forward step would sample beyond the last key, so the step is taken backwards.
    if (WyvrelMathUtils::Approximately(time, GetEndTime(curve)))
        return (curve.evaluate(time) - curve.evaluate(time - CURVE_DELTA_FUDGE)) / CURVE_DELTA_FUDGE;
    return (curve.evaluate(time + CURVE_DELTA_FUDGE) - curve.evaluate(time)) / CURVE_DELTA_FUDGE;
}

void AnimationCurveExtensions::SetLinear(AnimationCurve& curve) {
    auto slope = [](const Keyframe& from, const Keyframe& to) {
        const float dt = to.time - from.time;
        return dt != 0.f ? (to.value - from.value) / dt : 0.f;
    };
    // Slopes are read from this copy while the curve itself is changed key by key. Keys (0, 0) and
    // (2, 1) get the slope 0.5 on both facing sides. Times are left alone, so index i keeps naming
    // the same key.
    std::vector<Keyframe> keys = curve.keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k = keys[i];
        if (i > 0) k.inTangent = slope(keys[i - 1], keys[i]);
        if (i + 1 < keys.size()) k.outTangent = slope(keys[i], keys[i + 1]);
        curve.moveKey(static_cast<int>(i), k);
    }
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
