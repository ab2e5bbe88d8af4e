#pragma once
// Analytic casts of a ray, or of a sphere (a ray against the shape grown by the radius), against
// spheres, capsules, oriented boxes and triangles. `direction` is a unit vector; a hit reports
// the distance travelled, the contact point on the shape's own surface and the outward unit
// normal there. A cast that starts inside (or, for a sphere, overlapping) the shape misses it,
// as does a triangle seen from behind.
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Platform::ShapeCasts {

struct CastHit {
    float distance = 0.f;
    Vec3 point{0.f};
    Vec3 normal{0.f};
};

/// An oriented box: centre, three unit axes and the half size along each.
struct OrientedBox {
    Vec3 center{0.f};
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 halfSize{0.5f};
};

bool sphere(Vec3 origin, Vec3 direction, float radius, float maxDistance, Vec3 center, float sphereRadius,
            CastHit& hit);
/// A capsule around the segment a-b.
bool capsule(Vec3 origin, Vec3 direction, float radius, float maxDistance, Vec3 a, Vec3 b, float capsuleRadius,
             CastHit& hit);
bool box(Vec3 origin, Vec3 direction, float radius, float maxDistance, const OrientedBox& box, CastHit& hit);
/// Front faces only: those whose (b - a) × (c - a) faces the cast.
bool triangle(Vec3 origin, Vec3 direction, float radius, float maxDistance, Vec3 a, Vec3 b, Vec3 c, CastHit& hit);

/// The point of the segment nearest to p.
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b);
/// The point of the box nearest to p (p itself inside).
Vec3 closestOnBox(Vec3 p, const OrientedBox& box);
/// The point of the triangle nearest to p.
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

}  // namespace Wyvrel::WyvrelCommon::Platform::ShapeCasts
