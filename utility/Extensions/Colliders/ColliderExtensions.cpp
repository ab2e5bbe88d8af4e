/*
 * Computes collider volumes and the points where a line crosses a collider.
 * ColliderExtensions::GetVolume finds the concrete kind by dynamic_cast and hands over to that
 * kind's class; capsules and character controllers are first turned into a Capsule by way of
 * endCentre. GetExtentsAlongVector instead casts rays and needs no knowledge of the kind.
 */
#include "utility/Extensions/Colliders/ColliderExtensions.hpp"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/transform.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/MeshUtils.hpp"

namespace Wyvrel::WyvrelCommon::Extensions::Colliders {

using Utils::Shapes::_3d::Capsule;

namespace {
Vec3 endCentre(const engine::Transform& t, Vec3 center, Vec3 axis, float height, float radius, bool point1) {
    const float s = point1 ? -1.f : 1.f;
    return t.transformPoint(center + s * axis * (height * 0.5f - radius));
}
}  // namespace

float BoxColliderExtensions::GetVolume(const Platform::BoxCollider& box) {
    return box.size.x * box.size.y * box.size.z;
}

Vec3 CapsuleColliderExtensions::GetDirectionVector(const Platform::CapsuleCollider& capsule) {
    switch (capsule.direction) {
        case 0: return {1.f, 0.f, 0.f};
        case 1: return {0.f, 1.f, 0.f};
        case 2: return {0.f, 0.f, 1.f};
    }
    throw std::out_of_range("");
}

Vec3 CapsuleColliderExtensions::GetPointGeneric(const Platform::CapsuleCollider& capsule, bool point1) {
    return endCentre(capsule.transform(), capsule.center, GetDirectionVector(capsule), capsule.height, capsule.radius,
                     point1);
}

Capsule CapsuleColliderExtensions::ToCapsule(const Platform::CapsuleCollider& capsule) {
    return {GetPointGeneric(capsule, true), GetPointGeneric(capsule, false), capsule.radius};
}

Vec3 CharacterControllerExtensions::GetPointGeneric(const Platform::CharacterController& controller, bool point1) {
    return endCentre(controller.transform(), controller.center, {0.f, 1.f, 0.f}, controller.height,
                     controller.radius, point1);
}

Capsule CharacterControllerExtensions::ToCapsule(const Platform::CharacterController& controller) {
    return {GetPointGeneric(controller, true), GetPointGeneric(controller, false), controller.radius};
}

float MeshColliderExtensions::GetVolume(const Platform::MeshCollider& meshCollider) {
    return meshCollider.sharedMesh ? Utils::MeshUtils::GetVolume(*meshCollider.sharedMesh) : 0.f;
}

float ColliderExtensions::GetVolume(const Platform::Collider* collider) {
    // Checked up front because dynamic_cast of a null pointer just gives null, and the final throw
    // dereferences the collider.
    if (!collider) throw std::invalid_argument("GetVolume of no collider");
    if (auto* c = dynamic_cast<const Platform::CapsuleCollider*>(collider)) return CapsuleColliderExtensions::GetVolume(*c);
    if (auto* b = dynamic_cast<const Platform::BoxCollider*>(collider)) return BoxColliderExtensions::GetVolume(*b);
    if (auto* m = dynamic_cast<const Platform::MeshCollider*>(collider)) return MeshColliderExtensions::GetVolume(*m);
    if (auto* cc = dynamic_cast<const Platform::CharacterController*>(collider))
        return CharacterControllerExtensions::GetVolume(*cc);
    throw std::logic_error("GetVolume for " + collider->type().name);
}

float ColliderExtensions::GetVolume(const Platform::Collider* collider, Vec3 scale) {
    return GetVolume(collider) * scale.x * scale.y * scale.z;
}

bool ColliderExtensions::GetExtentsAlongVector(const Platform::Collider& collider, Vec3 position, Vec3 direction,
                                               Vec3& entry, Vec3& exit) {
    entry = exit = Vec3(0.f);
    const Vec3 d = Platform::normalizedOrZero(direction);
    if (d == Vec3(0.f)) return false;
    // The diagonal is the longest distance inside the bounds, so from a position within them both
    // rays start outside the collider; the extra 1 keeps the start off the surface. A unit cube
    // gives about 2.73.
    const float reach = glm::length(collider.worldBounds().size()) + 1.f;
    Platform::RaycastHit in, out;
    // The ray runs from the near side and ends at position, so it finds only an entry at or before
    // that point.
    const bool hitIn = collider.raycast(position - d * reach, d, in, reach);
    // The exit is found as the entry of a ray coming back from the far side, again ending at
    // position. With a unit cube and position at its centre, direction x gives -0.5 and 0.5. A
    // position beyond the cube on that line makes one ray miss.
    const bool hitOut = collider.raycast(position + d * reach, -d, out, reach);
    if (hitIn) entry = in.point;
    if (hitOut) exit = out.point;
    return hitIn && hitOut;
}

}  // namespace Wyvrel::WyvrelCommon::Extensions::Colliders
