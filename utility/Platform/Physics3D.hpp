#pragma once
// A small analytic 3D query layer: collider components with world bounds, ray and sphere
// casts against spheres, capsules, boxes, triangle meshes and character controllers, and the
// engine's 32 layers (GameObject::layer()). Nothing is simulated: bodies do not move by
// themselves and no contacts are found; the 3D collision hook is raised by whoever calls
// sendCollisionEnter. Colliders take the object's world position, rotation and lossy scale at
// the moment of each query; a shear from a rotated, non-uniformly scaled parent is ignored.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Mesh.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

/// How two surfaces' values are combined. Stored as plain integers in serialised data.
enum class PhysicMaterialCombine : int { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

struct PhysicMaterial {
    float bounciness = 0.f;
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
};

/// A body. Without a simulation it only carries its values and moves when told to.
class Rigidbody : public engine::Component {
    ENGINE_TYPE(Rigidbody, engine::Component)
    float mass = 1.f;
    bool isKinematic = false;
    Vec3 velocity{0.f};
    Vec3 position() const;
    /// Moves the object to the world point.
    void movePosition(Vec3 worldPosition);
};

class Collider;

struct RaycastHit {
    engine::Ref<Collider> collider;
    /// On the collider's surface (where a cast sphere touches it).
    Vec3 point{0.f};
    Vec3 normal{0.f};
    /// How far the ray (or the sphere's centre) travelled.
    float distance = 0.f;
    explicit operator bool() const { return collider.get() != nullptr; }
};

/// Base of the collider kinds; its enabled flag takes it in and out of the queries.
class Collider : public engine::Behaviour {
    ENGINE_TYPE(Collider, engine::Behaviour)
    ~Collider() override;

    bool isTrigger = false;
    /// Null: the default material.
    std::shared_ptr<PhysicMaterial> sharedMaterial;

    /// The nearest Rigidbody on the object or an ancestor; null when none.
    Rigidbody* attachedRigidbody() const;
    /// The world box around the shape.
    virtual Bounds worldBounds() const = 0;
    /// A ray against this collider alone (layers and triggers aside); false on a miss.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) const;
    /// A sphere of `radius` swept along the unit direction against this shape alone.
    virtual bool cast(Vec3 origin, Vec3 direction, float castRadius, float maxDistance, RaycastHit& hit) const = 0;

    /// Every live collider, in creation order.
    static const std::vector<Collider*>& all();

protected:
    Collider();
};

class SphereCollider final : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
    Vec3 center{0.f};
    /// Scaled by the largest absolute scale component.
    float radius = 0.5f;
    Bounds worldBounds() const override;
    bool cast(Vec3 origin, Vec3 direction, float castRadius, float maxDistance, RaycastHit& hit) const override;
};

class BoxCollider final : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
    Vec3 center{0.f};
    /// Full size in local units.
    Vec3 size{1.f};
    Bounds worldBounds() const override;
    bool cast(Vec3 origin, Vec3 direction, float castRadius, float maxDistance, RaycastHit& hit) const override;
};

class CapsuleCollider final : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
    Vec3 center{0.f};
    float radius = 0.5f;
    /// End to end, spheres included.
    float height = 2.f;
    /// The axis: 0 x, 1 y, 2 z.
    int direction = 1;
    Bounds worldBounds() const override;
    bool cast(Vec3 origin, Vec3 direction, float castRadius, float maxDistance, RaycastHit& hit) const override;
};

class MeshCollider final : public Collider {
    ENGINE_TYPE(MeshCollider, Collider)
    /// Triangles facing outwards ((b - a) × (c - a)); rays hit front faces only.
    std::shared_ptr<Mesh> sharedMesh;
    Bounds worldBounds() const override;
    bool cast(Vec3 origin, Vec3 direction, float castRadius, float maxDistance, RaycastHit& hit) const override;
};

/// A capsule standing along y.
class CharacterController final : public Collider {
    ENGINE_TYPE(CharacterController, Collider)
    Vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;
    Bounds worldBounds() const override;
    bool cast(Vec3 origin, Vec3 direction, float castRadius, float maxDistance, RaycastHit& hit) const override;
};

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f};
};

/// A 3D collision as its receiver sees it. Pointers are valid during the hook.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    engine::GameObject* gameObject = nullptr;
    Vec3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;
};

/// A character controller's move touched a collider.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    Vec3 moveDirection{0.f};
    float moveLength = 0.f;
};

class Physics3D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// Below this relative speed (units per second) two bodies do not bounce.
    static float bounceThreshold;
    /// Whether queries see trigger colliders.
    static bool queriesHitTriggers;

    /// The nearest collider along the ray among enabled colliders on active objects whose
    /// layer is in the mask; a zero direction finds nothing.
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    /// The same for a sphere of `radius` swept along the direction.
    static bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                           uint32_t layerMask = kAllLayers);
    /// Raises OnCollisionEnter on the object's active and enabled library behaviours.
    static void sendCollisionEnter(engine::GameObject& target, const Collision& collision);

    Physics3D() = delete;
};

/// Registers the 3D collider and body types by name.
void registerPhysics3DTypes();

}  // namespace Wyvrel::WyvrelCommon::Platform
