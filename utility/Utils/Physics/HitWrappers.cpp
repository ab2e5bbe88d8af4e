/*
 * Turns raw 3D and 2D cast results into answers in 3D space. The hit constructors keep the cast's
 * origin and maximum distance beside the raw hit, and the numbers build on each other: fraction()
 * divides distance(), which measures from the origin to centroid(). Collider wrappers read their
 * ref on each call, so once the collider is dead they give a null object and body, while
 * sharedMaterial() still returns a wrapper, one that answers with the PhysicsUtils defaults.
 */
#include "utility/Utils/Physics/HitWrappers.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/Physics/PhysicsUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Physics {

float PhysicsMaterial3DWrapper::bounciness() const {
    return m_Material ? m_Material->bounciness : PhysicsUtils::DEFAULT_BOUNCE;
}
float PhysicsMaterial3DWrapper::staticFriction() const {
    return m_Material ? m_Material->staticFriction : PhysicsUtils::DEFAULT_FRICTION;
}
Combine PhysicsMaterial3DWrapper::bounceCombine() const {
    return m_Material ? m_Material->bounceCombine : PhysicsUtils::DEFAULT_BOUNCE_COMBINE;
}
Combine PhysicsMaterial3DWrapper::frictionCombine() const {
    return m_Material ? m_Material->frictionCombine : PhysicsUtils::DEFAULT_FRICTION_COMBINE;
}

float PhysicsMaterial2DWrapper::bounciness() const {
    return m_Material ? m_Material->bounciness : PhysicsUtils::DEFAULT_BOUNCE;
}
float PhysicsMaterial2DWrapper::staticFriction() const {
    return m_Material ? m_Material->friction : PhysicsUtils::DEFAULT_FRICTION;
}

std::unique_ptr<IPhysicsMaterialWrapper> Collider3DWrapper::sharedMaterial() const {
    const Platform::Collider* c = m_Collider.get();
    return std::make_unique<PhysicsMaterial3DWrapper>(c ? c->sharedMaterial : nullptr);
}
engine::GameObject* Collider3DWrapper::gameObject() const {
    const Platform::Collider* c = m_Collider.get();
    return c ? &c->gameObject() : nullptr;
}
Platform::Rigidbody* Collider3DWrapper::rigidBody() const {
    engine::GameObject* go = gameObject();
    return go ? go->getComponent<Platform::Rigidbody>() : nullptr;
}

std::unique_ptr<IPhysicsMaterialWrapper> Collider2DWrapper::sharedMaterial() const {
    const engine::Collider2D* c = m_Collider.get();
    return std::make_unique<PhysicsMaterial2DWrapper>(c ? c->sharedMaterial : nullptr);
}
engine::GameObject* Collider2DWrapper::gameObject() const {
    const engine::Collider2D* c = m_Collider.get();
    return c ? &c->gameObject() : nullptr;
}
Platform::Rigidbody* Collider2DWrapper::rigidBody() const {
    engine::GameObject* go = gameObject();
    return go ? go->getComponent<Platform::Rigidbody>() : nullptr;
}

Hit3DWrapper::Hit3DWrapper(const Platform::RaycastHit& hit, Vec3 origin, float radius, Vec3, float distance)
    : m_Hit(hit), m_Origin(origin), m_Radius(radius), m_Distance(distance), m_ColliderWrapper(hit.collider.get()) {}

Vec3 Hit3DWrapper::centroid() const {
    // With radius 0.5, a hit at z = 10 and a normal of (0, 0, -1), the centroid lies at z = 9.499.
    // A plain ray has radius 0 and still stops 0.001 short of the surface.
    return m_Hit.point + m_Hit.normal * (m_Radius + CENTROID_FUDGE);
}

float Hit3DWrapper::distance() const {
    return collided() ? glm::length(m_Origin - centroid()) : 0.f;
}

float Hit3DWrapper::fraction() const {
    // The check on m_Distance keeps a zero-length cast from dividing by zero; an infinite maximum
    // distance gives 0.
    return collided() && m_Distance > 0.f ? distance() / m_Distance : 0.f;
}

Hit2DWrapper::Hit2DWrapper(const engine::RaycastHit2D& hit, Vec3 origin, float, Vec3 direction, float distance)
    : m_Hit(hit),
      m_Origin(origin),
      m_Direction(Platform::normalizedOrZero(direction)),
      m_Distance(distance),
      m_ColliderWrapper(hit.collider.get()) {}

float Hit2DWrapper::GetZHit() const {
    // The flat cast ran over the xy share of the 3D ray, so its distance maps back onto the
    // ray through that share (the same as fraction * direction.z * distance, without an
    // infinite distance in the product).
    const float xy = glm::length(Vec2(m_Direction.x, m_Direction.y));
    // A direction with no xy part, as in a default wrapper, would divide by zero below, so the
    // origin's depth stands in.
    if (!(xy > 0.f)) return m_Origin.z;
    // For the unit direction (0.6, 0, 0.8) xy is 0.6, so a flat distance of 3 is 5 along the ray
    // and adds 5 * 0.8 = 4 to the origin's z.
    return m_Origin.z + m_Hit.distance / xy * m_Direction.z;
}

float Hit2DWrapper::distance() const {
    // centroid() already carries the depth from GetZHit(), so this is a length in 3D, comparable
    // with Hit3DWrapper::distance(), and not the shorter flat distance in m_Hit.
    return collided() ? glm::length(m_Origin - centroid()) : 0.f;
}

float Hit2DWrapper::fraction() const {
    return collided() && m_Distance > 0.f ? distance() / m_Distance : 0.f;
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Physics
