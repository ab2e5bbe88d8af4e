#pragma once
// A tween of one value through a getter and a setter: floats, vectors, colours, rotations.
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

/// Interpolation and addition of a tweened value type. Interpolation must extrapolate for p
/// outside 0..1 (overshooting eases, incremental loops).
template <class T>
struct TweenMath {
    static T mix(const T& a, const T& b, float p) { return a + (b - a) * p; }
    static T add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenMath<Color> {
    static Color mix(const Color& a, const Color& b, float p) {
        return Color::lerpUnclamped(a, b, p);
    }
    static Color add(const Color& a, const Color& b) { return a + b; }
};

template <>
struct TweenMath<Quat> {
    /// Shortest-arc rotation from a towards b, scaled by p (extrapolates past b).
    static Quat mix(const Quat& a, const Quat& b, float p) {
        Quat delta = glm::inverse(a) * b;
        if (delta.w < 0) delta = -delta;
        const float w = std::clamp(delta.w, -1.f, 1.f);
        const float angle = 2.f * std::acos(w);
        const float s = std::sqrt(std::max(0.f, 1.f - w * w));
        if (s < 1e-6f || angle < 1e-6f) return a;
        const Vec3 axis(delta.x / s, delta.y / s, delta.z / s);
        return glm::normalize(a * glm::angleAxis(angle * p, axis));
    }
    /// Relative rotations compose: b applied after a, in a's own frame.
    static Quat add(const Quat& a, const Quat& b) { return a * b; }
};

template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter get, Setter set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), endRaw_(end) {}

    /// Starts from this value instead of reading the getter.
    void setFrom(const T& v) { from_ = v; }
    bool startCaptured() const { return captured_; }
    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }
    /// Called once with the start value when it is read (editor components keep it for replays).
    void setStartObserver(std::function<void(const T&)> fn) { startObserver_ = std::move(fn); }

protected:
    void captureStart() override {
        start_ = from_ ? *from_ : (get_ ? get_() : T{});
        end_ = relative() ? TweenMath<T>::add(start_, endRaw_) : endRaw_;
        adjustStart(start_, end_);
        captured_ = true;
        if (startObserver_) startObserver_(start_);
    }
    void apply(float p) override {
        if (set_) set_(TweenMath<T>::mix(start_, end_, p));
    }
    /// Hook for types whose start may be rewritten once the end is known (angles).
    virtual void adjustStart(T&, const T&) {}

private:
    Getter get_;
    Setter set_;
    T endRaw_;
    T start_{};
    T end_{};
    std::optional<T> from_;
    bool captured_ = false;
    std::function<void(const T&)> startObserver_;
};

/// An angle in degrees. An absolute end is reached the short way round; a relative end turns
/// by exactly that much (360 is a full spin).
class AngleTween final : public ValueTween<float> {
public:
    using ValueTween<float>::ValueTween;

protected:
    void adjustStart(float& start, const float& end) override {
        if (relative()) return;
        float d = std::fmod(start - end, 360.f);
        if (d > 180.f) d -= 360.f;
        if (d <= -180.f) d += 360.f;
        start = end + d;
    }
};

}  // namespace engine
