/*
 * Runs casts in the 3D and 2D worlds and settles how two surfaces combine. Each single cast
 * returns a wrapper by value, which reports no collision when the cast was skipped. The combined
 * casts run the 3D and the 2D version with the same ray and pass both wrappers to Nearer(), which
 * copies the winner to the heap for the caller to own. The 2D casts shorten the ray to its flat
 * part first but give the wrapper the full 3D direction and distance, which it needs to work out
 * depth and fraction.
 */
#include "utility/Utils/Physics/PhysicsUtils.hpp"

#include <glm/geometric.hpp>
#include <stdexcept>

#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Physics {

namespace {
// The flat share of a unit direction, or 0 when it has none.
float flatShare(Vec3 direction, Vec2& flat) {
    // Normalising first makes the returned length a ratio: (3, 0, 4) becomes (0.6, 0, 0.8), so the
    // share is 0.6 and a cast of 10 covers 6 in the plane. flat itself keeps that length of 0.6.
    const Vec3 d = Platform::normalizedOrZero(direction);
    flat = {d.x, d.y};
    return glm::length(flat);
}
}  // namespace

float PhysicsUtils::Combine(float a, float b, Physics::Combine combine) {
    switch (combine) {
        case Physics::Combine::Average: return (a + b) * 0.5f;
        case Physics::Combine::Multiply: return a * b;
        case Physics::Combine::Minimum: return WyvrelMathUtils::Min(a, b);
        case Physics::Combine::Maximum: return WyvrelMathUtils::Max(a, b);
    }
    // Reached only by a value outside the four modes, such as a bad cast from an integer.
    throw std::out_of_range("");
}

float PhysicsUtils::CombineBounce(float bounceA, float bounceB, Vec3 velocityA, Vec3 velocityB,
                                  Physics::Combine combine) {
    // The whole relative velocity counts, not just its part along the contact normal. A speed
    // exactly at the threshold still bounces.
    if (glm::length(velocityA - velocityB) < Platform::Physics3D::bounceThreshold) return 0.f;
    return Combine(bounceA, bounceB, combine);
}

Physics::Combine PhysicsUtils::ResultingPhysicMaterialCombine(Physics::Combine a, Physics::Combine b) {
    // The list order is the precedence, so reordering it changes results: Minimum with Multiply
    // matches at Multiply, before Minimum is tried. Average is left out because it wins only when
    // both sides use it.
    for (Physics::Combine c : {Physics::Combine::Maximum, Physics::Combine::Multiply, Physics::Combine::Minimum})
        if (a == c || b == c) return c;
    return Physics::Combine::Average;
}

Hit3DWrapper PhysicsUtils::Raycast3D(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask) {
    if (layerMask == 0) return {};
    Platform::RaycastHit hit;
    // The return value is not needed: the wrapper tells a hit from a miss by the collider in hit.
    Platform::Physics3D::raycast(origin, direction, hit, distance, layerMask);
    return {hit, origin, 0.f, direction, distance};
}

Hit3DWrapper PhysicsUtils::Spherecast3D(Vec3 origin, float radius, Vec3 direction, float distance,
                                        uint32_t layerMask) {
    if (layerMask == 0) return {};
    Platform::RaycastHit hit;
    Platform::Physics3D::sphereCast(origin, radius, direction, hit, distance, layerMask);
    return {hit, origin, radius, direction, distance};
}

Hit2DWrapper PhysicsUtils::Raycast2D(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask,
                                     float minDepth, float maxDepth) {
    engine::PhysicsWorld* world = engine::findSystem<engine::PhysicsWorld>();
    Vec2 flat;
    const float share = flatShare(direction, flat);
    // Also stops a ray straight along z before distance * share is formed, since an infinite
    // distance times 0 would be NaN.
    if (layerMask == 0 || !world || !(share > 0.f)) return {};
    // Asks for all hits because the first may belong to a collider around the origin, which is
    // skipped. The loop returns the first one left, so it relies on raycastAll listing hits from
    // near to far.
    for (const engine::RaycastHit2D& hit :
         world->raycastAll({origin.x, origin.y}, flat, distance * share, layerMask, minDepth, maxDepth))
        if (!WyvrelMathUtils::Approximately(hit.fraction, 0.f)) return {hit, origin, 0.f, direction, distance};
    return {};
}

Hit2DWrapper PhysicsUtils::Circlecast2D(Vec3 origin, float radius, Vec3 direction, float distance,
                                        uint32_t layerMask, float minDepth, float maxDepth) {
    engine::PhysicsWorld* world = engine::findSystem<engine::PhysicsWorld>();
    Vec2 flat;
    const float share = flatShare(direction, flat);
    if (layerMask == 0 || !world || !(share > 0.f)) return {};
    // Takes the single hit as it comes; unlike Raycast2D, a hit at fraction 0 is not filtered out.
    const engine::RaycastHit2D hit =
        world->circleCast({origin.x, origin.y}, radius, flat, distance * share, layerMask, minDepth, maxDepth);
    return {hit, origin, radius, direction, distance};
}

std::unique_ptr<IHitWrapper> PhysicsUtils::Nearer(const Hit3DWrapper& hit3D, const Hit2DWrapper& hit2D) {
    // When neither cast collided this returns the empty 2D wrapper, so callers test collided() and
    // not the pointer.
    if (!hit3D.collided()) return std::make_unique<Hit2DWrapper>(hit2D);
    if (!hit2D.collided()) return std::make_unique<Hit3DWrapper>(hit3D);
    // Both distances are measured along the 3D ray to the centroid, so they compare directly. The
    // strict comparison is what gives ties to 3D.
    if (hit2D.distance() < hit3D.distance()) return std::make_unique<Hit2DWrapper>(hit2D);
    return std::make_unique<Hit3DWrapper>(hit3D);
}

std::unique_ptr<IHitWrapper> PhysicsUtils::Raycast2D3D(Vec3 origin, Vec3 direction, float distance,
                                                       uint32_t layerMask, float minDepth, float maxDepth) {
    const Hit3DWrapper hit3D = Raycast3D(origin, direction, distance, layerMask);
    const Hit2DWrapper hit2D = Raycast2D(origin, direction, distance, layerMask, minDepth, maxDepth);
    return Nearer(hit3D, hit2D);
}

std::unique_ptr<IHitWrapper> PhysicsUtils::SphereCirclecast2D3D(Vec3 origin, float radius, Vec3 direction,
                                                                float distance, uint32_t layerMask, float minDepth,
                                                                float maxDepth) {
    const Hit3DWrapper hit3D = Spherecast3D(origin, radius, direction, distance, layerMask);
    const Hit2DWrapper hit2D = Circlecast2D(origin, radius, direction, distance, layerMask, minDepth, maxDepth);
    return Nearer(hit3D, hit2D);
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Physics
