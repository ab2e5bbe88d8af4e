#pragma once
// Casts into the 2D world (the engine's), the 3D world (the library's query layer) or both, and
// the 3D rules for combining bounce and friction. A layer mask of 0 casts nothing. The 2D casts
// use the x and y of the origin and of the unit 3D direction, over the share of the distance
// that the direction's xy part covers, so their hits lie on the 3D ray; a direction without an
// xy part casts nothing in 2D. minDepth and maxDepth bound the z of the 2D colliders.
#include <cstdint>
#include <memory>

#include "utility/Utils/Physics/HitWrappers.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Physics {

class PhysicsUtils {
public:
    static constexpr float DEFAULT_BOUNCE = 0.f;
    static constexpr float DEFAULT_FRICTION = 0.4f;
    static constexpr Physics::Combine DEFAULT_BOUNCE_COMBINE = Physics::Combine::Average;
    static constexpr Physics::Combine DEFAULT_FRICTION_COMBINE = Physics::Combine::Average;

    /// Average, product, minimum or maximum; throws std::out_of_range for another mode.
    static float Combine(float surfaceA, float surfaceB, Physics::Combine combine);
    static float CombineFriction(float frictionA, float frictionB, Physics::Combine combine) {
        return Combine(frictionA, frictionB, combine);
    }
    /// 0 when the relative speed is below the bounce threshold, else Combine.
    static float CombineBounce(float bounceA, float bounceB, Vec3 velocityA, Vec3 velocityB,
                               Physics::Combine combine);
    /// Maximum over Multiply over Minimum over Average.
    static Physics::Combine ResultingPhysicMaterialCombine(Physics::Combine combineA, Physics::Combine combineB);

    static Hit3DWrapper Raycast3D(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask);
    static Hit3DWrapper Spherecast3D(Vec3 origin, float radius, Vec3 direction, float distance, uint32_t layerMask);
    /// The nearest hit that does not start inside its collider (fraction approximately 0).
    static Hit2DWrapper Raycast2D(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask, float minDepth,
                                  float maxDepth);
    static Hit2DWrapper Circlecast2D(Vec3 origin, float radius, Vec3 direction, float distance, uint32_t layerMask,
                                     float minDepth, float maxDepth);
    /// Both casts; the one that collided, or the nearer by centroid distance (ties go to 3D).
    static std::unique_ptr<IHitWrapper> Raycast2D3D(Vec3 origin, Vec3 direction, float distance, uint32_t layerMask,
                                                    float minDepth, float maxDepth);
    static std::unique_ptr<IHitWrapper> SphereCirclecast2D3D(Vec3 origin, float radius, Vec3 direction,
                                                             float distance, uint32_t layerMask, float minDepth,
                                                             float maxDepth);
    /// The rule of the combined casts, for two wrappers already cast.
    static std::unique_ptr<IHitWrapper> Nearer(const Hit3DWrapper& hit3D, const Hit2DWrapper& hit2D);

    PhysicsUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Physics
