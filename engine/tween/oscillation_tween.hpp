#pragma once
// Punch and shake: the transform swings or jitters around where it was and ends exactly there.
//
// Punch: the offset follows sin(pi * (1 + 2 * vibrato) * t) under a linear fade to zero, so it
// makes 1 + 2 * vibrato half-swings; the half-swings against the strength's direction are scaled
// by elasticity (0: never passes the start, 1: swings as far each way).
// Shake: `vibrato` random offsets within +-strength, each smaller than the one before, joined by
// straight lines, from and back to zero. The random sequence is seeded per tween, in creation
// order. Both ignore loops' incremental type and use the ease only to warp time (Linear by
// default).
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class Transform;

enum class OscillationProperty { LocalPosition, LocalScale, LocalRotation };

class OscillationTween final : public Tween {
public:
    enum class Mode { Punch, Shake };

    /// `strength` is in units for position and scale, Euler degrees for rotation.
    OscillationTween(Transform& target, OscillationProperty property, Mode mode, Vec3 strength,
                     float duration, int vibrato, float elasticity, uint32_t seed);

    /// Offset from the start at normalised time t (0..1); zero at both ends.
    Vec3 offsetAt(float t) const;

protected:
    void captureStart() override;
    void apply(float p) override;

private:
    Transform* transform() const;

    Ref<Transform> transform_;
    OscillationProperty property_;
    Mode mode_;
    Vec3 strength_;
    int vibrato_;
    float elasticity_;
    std::vector<Vec3> shakePoints_;
    Vec3 startVec_{0.f};
    Quat startRot_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace engine
