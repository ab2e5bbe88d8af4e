#pragma once
// Rotations in the engine's conventions: +z is forward, +y up, +x right; Euler angles in
// degrees, applied z, then x, then y (engine::Transform::fromEuler).
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

/// The rotation that turns +z onto `forward` and +y as near `up` as it can. A zero forward
/// gives the identity; an up parallel to forward falls back to the shortest turn from +z.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0.f, 1.f, 0.f));
/// Euler degrees (each in [0, 360)) of a rotation, in the engine's order.
Vec3 eulerAngles(Quat rotation);
/// The rotation of Euler degrees in the engine's order.
Quat fromEuler(Vec3 degrees);
/// `v` normalised; the zero vector when its length is 1e-5 or less.
Vec3 normalizedOrZero(Vec3 v);
Vec2 normalizedOrZero(Vec2 v);

}  // namespace Wyvrel::WyvrelCommon::Platform
