#pragma once
// A curve of Hermite keys: between two keys the value follows the cubic given by their values
// and tangents (slopes per unit of time). Before the first key and after the last the wrap
// modes repeat the key span (loop), bounce over it (ping-pong) or hold the end value (clamp).
// An infinite tangent on either side of a span holds the span's first value (a step).
#include <vector>

namespace Wyvrel::WyvrelCommon::Platform {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

/// Stored as plain integers in serialised data.
enum class WrapMode : int { Clamp = 1, Loop = 2, PingPong = 4 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Replaces every key (sorted by time).
    void setKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    /// Inserts in time order and returns the index; -1 (nothing added) when a key already sits
    /// at that time.
    int addKey(const Keyframe& key);
    /// Replaces key `index` and returns its index in time order. Throws std::out_of_range.
    int moveKey(int index, const Keyframe& key);
    /// Throws std::out_of_range for a bad index.
    void removeKey(int index);

    /// 0 without keys; the only value with one key.
    float evaluate(float time) const;
    /// The Hermite value of the span from key i to key i + 1 at s in 0..1.
    float evaluateSpan(int i, float s) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
