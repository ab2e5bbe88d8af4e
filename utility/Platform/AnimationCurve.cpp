/*
 * Stores keyframes in time order and evaluates the cubic curve through them. evaluate maps a time
 * outside the keys back into their range by the pre or post wrap mode, finds the surrounding span
 * by binary search and passes a 0..1 fraction to evaluateSpan. setKeys, addKey and moveKey keep
 * keys_ sorted, which those searches rely on.
 */
#include "utility/Platform/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Wyvrel::WyvrelCommon::Platform {

namespace {
void sortKeys(std::vector<Keyframe>& keys) {
    // Stable, so keys sharing a time keep their given order, which decides the values on each side
    // of the jump.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float wrap(float t, float start, float span, WrapMode mode) {
    if (mode == WrapMode::Loop) {
        float r = std::fmod(t - start, span);
        // fmod keeps the sign of its first argument, so times before start need a shift: start 0,
        // span 2, t = -0.5 gives r = 1.5.
        if (r < 0.f) r += span;
        return start + r;
    }
    if (mode == WrapMode::PingPong) {
        float r = std::fmod(t - start, 2.f * span);
        if (r < 0.f) r += 2.f * span;
        // The period is two spans, the second running backwards: start 0, span 2, t = 3 gives r =
        // 3 and returns 1.
        return start + (r <= span ? r : 2.f * span - r);
    }
    return t;
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    setKeys(std::move(keys));
}

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    sortKeys(keys);
    keys_ = std::move(keys);
}

int AnimationCurve::addKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::moveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) throw std::out_of_range("moveKey: no key " + std::to_string(index));
    const size_t i = static_cast<size_t>(index);
    // While the new time still lies between its neighbours, ties included, the key is replaced in
    // place and keeps its index.
    if ((i == 0 || keys_[i - 1].time <= key.time) && (i + 1 == keys_.size() || key.time <= keys_[i + 1].time)) {
        keys_[i] = key;
        return index;
    }
    keys_.erase(keys_.begin() + index);
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::removeKey(int index) {
    if (index < 0 || index >= length()) throw std::out_of_range("removeKey: no key " + std::to_string(index));
    keys_.erase(keys_.begin() + index);
}

// The caller must pass i from 0 to length() - 2; s is used as given, without clamping.
float AnimationCurve::evaluateSpan(int i, float s) const {
    const Keyframe& k0 = keys_[static_cast<size_t>(i)];
    const Keyframe& k1 = keys_[static_cast<size_t>(i) + 1];
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs over 0..1, so each is scaled by dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (keys_.size() == 1) return keys_[0].value;
    const float start = keys_.front().time, end = keys_.back().time;
    const float span = end - start;
    if (time < start) {
        if (preWrapMode == WrapMode::Clamp || !(span > 0.f)) return keys_.front().value;
        time = wrap(time, start, span, preWrapMode);
    } else if (time > end) {
        if (postWrapMode == WrapMode::Clamp || !(span > 0.f)) return keys_.back().value;
        time = wrap(time, start, span, postWrapMode);
    }
    // The last key has no span after it; returning here guarantees that key i + 1 exists below,
    // and also handles a NaN time.
    if (!(time < end)) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const int i = static_cast<int>(it - keys_.begin()) - 1;
    const float dt = keys_[static_cast<size_t>(i) + 1].time - keys_[static_cast<size_t>(i)].time;
    if (!(dt > 0.f)) return keys_[static_cast<size_t>(i) + 1].value;
    return evaluateSpan(i, (time - keys_[static_cast<size_t>(i)].time) / dt);
}

}  // namespace Wyvrel::WyvrelCommon::Platform
