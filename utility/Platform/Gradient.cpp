/*
 * Samples a gradient whose colour and alpha keys form two independent time-sorted lists. setKeys
 * sorts both, and evaluate clamps the time, blends each list through the shared sample helper and
 * joins the rgb of one with the alpha of the other.
 */
#include "utility/Platform/Gradient.hpp"

#include <algorithm>

namespace Wyvrel::WyvrelCommon::Platform {

namespace {
// Linear blend over keys sorted by time; `get` reads the blended quantity of a key.
template <class Key, class T, class Get>
T sample(const std::vector<Key>& keys, float t, T fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // The share of the way from the previous key: keys at 0.2 and 0.6 with t = 0.3 give f
            // = 0.25. A zero span takes the later key instead of dividing by zero.
            const float f = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.f}, {Color::white(), 1.f}}, alphaKeys_{{1.f, 0.f}, {1.f, 1.f}} {}

void Gradient::setKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::evaluate(float time) const {
    const float t = std::clamp(time, 0.f, 1.f);
    Color rgb = sample(colorKeys_, t, Color::white(), [](const GradientColorKey& k) {
        // Alpha is zeroed because the blend of the alpha keys overwrites it below.
        return Color(k.color.r, k.color.g, k.color.b, 0.f);
    });
    rgb.a = sample(alphaKeys_, t, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    return rgb;
}

}  // namespace Wyvrel::WyvrelCommon::Platform
