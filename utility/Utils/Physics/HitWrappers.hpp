#pragma once
// One view of hits, colliders and surface materials for the engine's 2D physics and the
// library's 3D query layer. Hit and collider wrappers are values; a material wrapper is made
// fresh for each request and belongs to the caller. A wrapper of no hit reports collided false
// and zero for every number.
#include <memory>

#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Physics3D.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Physics {

using Combine = Platform::PhysicMaterialCombine;

class IPhysicsMaterialWrapper {
public:
    virtual ~IPhysicsMaterialWrapper() = default;
    virtual float bounciness() const = 0;
    virtual float staticFriction() const = 0;
    virtual Combine bounceCombine() const = 0;
    virtual Combine frictionCombine() const = 0;
};

class IColliderWrapper {
public:
    virtual ~IColliderWrapper() = default;
    virtual std::unique_ptr<IPhysicsMaterialWrapper> sharedMaterial() const = 0;
    /// The collider's object; null without a collider.
    virtual engine::GameObject* gameObject() const = 0;
    /// The 3D body on that object; null when none.
    virtual Platform::Rigidbody* rigidBody() const = 0;
};

class IHitWrapper {
public:
    virtual ~IHitWrapper() = default;
    virtual bool collided() const = 0;
    virtual Vec3 point() const = 0;
    /// Where the cast shape's centre was at contact.
    virtual Vec3 centroid() const = 0;
    virtual Vec3 normal() const = 0;
    /// From the cast's origin to the centroid.
    virtual float distance() const = 0;
    /// distance over the cast's maximum distance.
    virtual float fraction() const = 0;
    virtual const IColliderWrapper& collider() const = 0;
};

class PhysicsMaterial3DWrapper final : public IPhysicsMaterialWrapper {
public:
    explicit PhysicsMaterial3DWrapper(std::shared_ptr<Platform::PhysicMaterial> material)
        : m_Material(std::move(material)) {}
    /// 0, 0.4 and Average without a material.
    float bounciness() const override;
    float staticFriction() const override;
    Combine bounceCombine() const override;
    Combine frictionCombine() const override;

private:
    std::shared_ptr<Platform::PhysicMaterial> m_Material;
};

class PhysicsMaterial2DWrapper final : public IPhysicsMaterialWrapper {
public:
    explicit PhysicsMaterial2DWrapper(std::shared_ptr<engine::PhysicsMaterial2D> material)
        : m_Material(std::move(material)) {}
    float bounciness() const override;
    /// The material's one friction.
    float staticFriction() const override;
    /// Always Average: 2D materials do not choose.
    Combine bounceCombine() const override { return Combine::Average; }
    Combine frictionCombine() const override { return Combine::Average; }

private:
    std::shared_ptr<engine::PhysicsMaterial2D> m_Material;
};

class Collider3DWrapper final : public IColliderWrapper {
public:
    explicit Collider3DWrapper(Platform::Collider* collider = nullptr) : m_Collider(collider) {}
    std::unique_ptr<IPhysicsMaterialWrapper> sharedMaterial() const override;
    engine::GameObject* gameObject() const override;
    Platform::Rigidbody* rigidBody() const override;
    Platform::Collider* collider() const { return m_Collider.get(); }

private:
    engine::Ref<Platform::Collider> m_Collider;
};

class Collider2DWrapper final : public IColliderWrapper {
public:
    explicit Collider2DWrapper(engine::Collider2D* collider = nullptr) : m_Collider(collider) {}
    std::unique_ptr<IPhysicsMaterialWrapper> sharedMaterial() const override;
    engine::GameObject* gameObject() const override;
    /// The 3D body, so none on a purely 2D object.
    Platform::Rigidbody* rigidBody() const override;
    engine::Collider2D* collider() const { return m_Collider.get(); }

private:
    engine::Ref<engine::Collider2D> m_Collider;
};

class Hit3DWrapper final : public IHitWrapper {
public:
    static constexpr float CENTROID_FUDGE = 0.001f;

    Hit3DWrapper() = default;
    /// `direction` is not kept.
    Hit3DWrapper(const Platform::RaycastHit& hit, Vec3 origin, float radius, Vec3 direction, float distance);

    bool collided() const override { return m_Hit.collider.get() != nullptr; }
    Vec3 point() const override { return m_Hit.point; }
    /// The hit point pushed off the surface by the cast radius and CENTROID_FUDGE.
    Vec3 centroid() const override;
    Vec3 normal() const override { return m_Hit.normal; }
    float distance() const override;
    float fraction() const override;
    const IColliderWrapper& collider() const override { return m_ColliderWrapper; }

private:
    Platform::RaycastHit m_Hit;
    Vec3 m_Origin{0.f};
    float m_Radius = 0.f;
    float m_Distance = 0.f;
    Collider3DWrapper m_ColliderWrapper;
};

class Hit2DWrapper final : public IHitWrapper {
public:
    Hit2DWrapper() = default;
    /// The direction is normalised (zero when its length is 1e-5 or less); the radius is not
    /// kept.
    Hit2DWrapper(const engine::RaycastHit2D& hit, Vec3 origin, float radius, Vec3 direction, float distance);

    /// The depth along the 3D direction at which the flat hit lies.
    float GetZHit() const;
    bool collided() const override { return static_cast<bool>(m_Hit); }
    Vec3 point() const override { return {m_Hit.point.x, m_Hit.point.y, GetZHit()}; }
    Vec3 centroid() const override { return {m_Hit.centroid.x, m_Hit.centroid.y, GetZHit()}; }
    Vec3 normal() const override { return {m_Hit.normal.x, m_Hit.normal.y, 0.f}; }
    float distance() const override;
    float fraction() const override;
    const IColliderWrapper& collider() const override { return m_ColliderWrapper; }

private:
    engine::RaycastHit2D m_Hit;
    Vec3 m_Origin{0.f};
    Vec3 m_Direction{0.f};
    float m_Distance = 0.f;
    Collider2DWrapper m_ColliderWrapper;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Physics
