/*
 * Rotates 2D vectors, normalises quaternions and reads a rotation out of a matrix, each as a
 * stateless function of its arguments.
 */
#include "utility/Extensions/MathExtensions.hpp"

#include <cmath>

#include "utility/Platform/Rotations.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

Vec2 Vector2Extensions::Rotate(Vec2 vector, float degrees) {
    const float angle = degrees * 0.017453292f;
    const float c = std::cos(angle), s = std::sin(angle);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

Quat QuaternionExtensions::Normalized(Quat q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The negated test also catches a NaN length; an infinite one would otherwise turn finite
    // components into zeros.
    if (!(len > 0.f) || !std::isfinite(len)) return Quat(1.f, 0.f, 0.f, 0.f);
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quat Matrix4x4Extensions::ToQuaternion(const Mat4& m) {
    return Platform::lookRotation(Vec3(m[2]), Vec3(m[1]));
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
