#pragma once
// Exact sweeps of a circle (radius 0: a ray) against one Box2D shape, solved analytically on
// the shape grown by the radius, so the result does not depend on the cast's length.
#include <box2d/box2d.h>

namespace engine {

struct SweepHit {
    float t = 0;          // distance travelled along the unit direction
    b2Vec2 normal{0, 0};  // surface normal at the hit
    b2Vec2 point{0, 0};   // point on the shape's surface
};

/// First contact of a circle of radius r (>= 0) moving from p along unit d, for t in [0, maxT],
/// starting outside the grown shape. False when it does not meet it.
bool sweepCircle(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 p, b2Vec2 d,
                 float maxT, float r, SweepHit& out);

/// Distance from p to the shape (0 inside a circle or polygon) and the closest point.
float distanceToShape(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 p,
                      b2Vec2* closest);

}  // namespace engine
