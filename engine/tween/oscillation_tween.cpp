/*
 * Moves a transform's position, scale or rotation by an offset that starts and ends at zero. Shake
 * points are drawn once in the constructor, so offsetAt depends on time alone and can be evaluated
 * in either direction. captureStart must run before apply, which writes the captured start plus
 * the offset, so steps do not accumulate error.
 */
#include "engine/tween/oscillation_tween.hpp"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/transform.hpp"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

OscillationTween::OscillationTween(Transform& target, OscillationProperty property, Mode mode,
                                   Vec3 strength, float duration, int vibrato, float elasticity,
                                   uint32_t seed)
    : Tween(duration),
      transform_(&target),
      property_(property),
      mode_(mode),
      strength_(strength),
      vibrato_(std::max(0, vibrato)),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
    // Replaces the default ease that the base constructor took.
    ease_ = Ease::Linear;
    setTarget(&target);
    if (mode_ == Mode::Shake) {
        std::minstd_rand rng(seed ? seed : 1u);
        std::uniform_real_distribution<float> unit(-1.f, 1.f);
        const int n = std::max(1, vibrato_);
        shakePoints_.push_back(Vec3(0.f));
        // The bound shrinks with i: vibrato 4 gives fades 0.75, 0.5 and 0.25, so five points and
        // four segments. With vibrato 0 or 1 both points are zero and nothing moves.
        for (int i = 1; i < n; ++i) {
            const float fade = 1.f - static_cast<float>(i) / n;
            shakePoints_.push_back(Vec3(unit(rng), unit(rng), unit(rng)) * strength_ * fade);
        }
        shakePoints_.push_back(Vec3(0.f));
    }
}

Transform* OscillationTween::transform() const {
    return transform_.get();
}

Vec3 OscillationTween::offsetAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    if (t >= 1.f) return Vec3(0.f);
    if (mode_ == Mode::Punch) {
        // Vibrato 1 makes three half-swings: t = 1/6 gives 5/6 of the strength, and t = 0.5 gives
        // -elasticity / 2 of it.
        float s = std::sin(kPi * (1.f + 2.f * vibrato_) * t);
        if (s < 0) s *= elasticity_;
        return strength_ * (s * (1.f - t));
    }
    const float segments = static_cast<float>(shakePoints_.size() - 1);
    const float x = t * segments;
    // Rounding can bring x up to the segment count; the limit keeps i + 1 a valid index.
    const size_t i = std::min(static_cast<size_t>(x), shakePoints_.size() - 2);
    const float f = x - static_cast<float>(i);
    return shakePoints_[i] + (shakePoints_[i + 1] - shakePoints_[i]) * f;
}

void OscillationTween::captureStart() {
    Transform* t = transform();
    if (!t) return;
    switch (property_) {
        case OscillationProperty::LocalPosition:
            startVec_ = t->localPosition();
            break;
        case OscillationProperty::LocalScale:
            startVec_ = t->localScale();
            break;
        case OscillationProperty::LocalRotation:
            startRot_ = t->localRotation();
            break;
    }
}

void OscillationTween::apply(float p) {
    Transform* t = transform();
    if (!t) return;
    // Incremental loops make p run past 1; only the phase within the loop matters here.
    const float phase = p > 1.f ? p - std::floor(p) : p;
    // p = 2, the end of a second incremental loop, has phase 0 and so also rests at the start.
    const Vec3 off = offsetAt(phase);
    switch (property_) {
        case OscillationProperty::LocalPosition:
            t->setLocalPosition(startVec_ + off);
            break;
        case OscillationProperty::LocalScale:
            t->setLocalScale(startVec_ + off);
            break;
        case OscillationProperty::LocalRotation:
            t->setLocalRotation(startRot_ * Transform::fromEuler(off));
            break;
    }
}

}  // namespace engine
