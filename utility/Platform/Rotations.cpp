/*
 * Builds and converts quaternions. lookRotation goes from a cleaned forward vector to an
 * orthonormal basis and then to a quaternion, with fromTo as its fallback when no right axis can
 * be found, while the Euler functions delegate to engine::Transform so both share one angle
 * convention.
 */
#include "utility/Platform/Rotations.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;

// Shortest turn from unit vector a to unit vector b; half a turn about x (or y) when opposite.
Quat fromTo(Vec3 a, Vec3 b) {
    float d = glm::dot(a, b);
    // Near opposition both 1 + d and the cross product approach zero, leaving nothing to
    // normalise, so a perpendicular axis is chosen explicitly.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(Vec3(1.f, 0.f, 0.f), a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0.f, 1.f, 0.f), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    Vec3 c = glm::cross(a, b);
    // Adding 1 to the cosine halves the turn: from +z to +x, d = 0 and c = (0, 1, 0), giving (1,
    // 0, 1, 0) before normalising, a quarter turn about y.
    return glm::normalize(Quat(1.f + d, c.x, c.y, c.z));
}
}  // namespace

Vec3 normalizedOrZero(Vec3 v) {
    float len = glm::length(v);
    return len > kNormalizeEpsilon ? v / len : Vec3(0.f);
}

Vec2 normalizedOrZero(Vec2 v) {
    float len = glm::length(v);
    return len > kNormalizeEpsilon ? v / len : Vec2(0.f);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = normalizedOrZero(forward);
    if (f == Vec3(0.f)) return Quat(1.f, 0.f, 0.f, 0.f);
    Vec3 r = glm::cross(up, f);
    float rlen = glm::length(r);
    // Written as a negated comparison so that a NaN length also takes the fallback.
    if (!(rlen > 1e-6f)) return fromTo(Vec3(0.f, 0.f, 1.f), f);
    r /= rlen;
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(m));
}

Vec3 eulerAngles(Quat rotation) {
    return engine::Transform::toEuler(rotation);
}

Quat fromEuler(Vec3 degrees) {
    return engine::Transform::fromEuler(degrees);
}

}  // namespace Wyvrel::WyvrelCommon::Platform
