#pragma once
// Volumes of colliders and where a line enters and leaves one.
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Physics3D.hpp"
#include "utility/Utils/Shapes/Capsule.hpp"

namespace Wyvrel::WyvrelCommon::Extensions::Colliders {

class BoxColliderExtensions {
public:
    /// The box's own size multiplied out (the transform's scale is not applied).
    static float GetVolume(const Platform::BoxCollider& box);
    BoxColliderExtensions() = delete;
};

class CapsuleColliderExtensions {
public:
    /// The axis of direction 0, 1 or 2; throws std::out_of_range for another value.
    static Vec3 GetDirectionVector(const Platform::CapsuleCollider& capsule);
    /// The world centre of the first (point1) or second end sphere.
    static Vec3 GetPointGeneric(const Platform::CapsuleCollider& capsule, bool point1);
    /// Both end centres and the collider's own (unscaled) radius.
    static Utils::Shapes::_3d::Capsule ToCapsule(const Platform::CapsuleCollider& capsule);
    static float GetVolume(const Platform::CapsuleCollider& capsule) { return ToCapsule(capsule).GetVolume(); }
    CapsuleColliderExtensions() = delete;
};

class CharacterControllerExtensions {
public:
    /// As for a capsule along (0, 1, 0).
    static Vec3 GetPointGeneric(const Platform::CharacterController& controller, bool point1);
    static Utils::Shapes::_3d::Capsule ToCapsule(const Platform::CharacterController& controller);
    static float GetVolume(const Platform::CharacterController& controller) {
        return ToCapsule(controller).GetVolume();
    }
    CharacterControllerExtensions() = delete;
};

class MeshColliderExtensions {
public:
    /// 0 without a mesh, else the closed mesh's volume (in its own units).
    static float GetVolume(const Platform::MeshCollider& meshCollider);
    MeshColliderExtensions() = delete;
};

class ColliderExtensions {
public:
    /// By kind, tested in the order capsule, box, mesh, character controller. Throws
    /// std::invalid_argument for no collider and std::logic_error "GetVolume for TYPE" for
    /// another kind.
    static float GetVolume(const Platform::Collider* collider);
    static float GetVolume(const Platform::Collider* collider, Vec3 scale);
    /// Where the line through position along direction enters the collider and where it leaves
    /// it, found by two rays against the collider alone reaching one world-bounds diagonal (plus
    /// one) past position. False when either ray misses (or the direction is zero); the missed
    /// point is then the zero vector.
    static bool GetExtentsAlongVector(const Platform::Collider& collider, Vec3 position, Vec3 direction, Vec3& entry,
                                      Vec3& exit);
    ColliderExtensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions::Colliders
