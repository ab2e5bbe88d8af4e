/*
 * Solves sphere casts as ray casts by adding the cast radius to the target. The public casts first
 * reject a start that overlaps where the entry test needs that, then take the smallest entry
 * distance t from rayBall, rayCapsule, rayBoxFrame or the triangle's face test. At that t the ray
 * point is the cast sphere's centre, and the closestOn functions or the target's centre lead from
 * there back to the contact on the ungrown surface. A miss leaves the caller's CastHit unchanged.
 * The distances are right only for a unit direction.
 */
#include "utility/Platform/ShapeCasts.hpp"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "utility/Platform/Rotations.hpp"

namespace Wyvrel::WyvrelCommon::Platform::ShapeCasts {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kEps = 1e-6f;

// Nearest t >= 0 where the ray enters a ball, or -1.
float rayBall(Vec3 o, Vec3 d, Vec3 c, float r) {
    const Vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    // Squared distance to the centre less the squared radius, so zero or below means on or inside
    // the ball. With the start 5 before the centre and r = 1, b = -5, cc = 24 and h = 1, so t = 5
    // - 1 = 4.
    const float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.f) return -1.f;  // starts inside
    const float h = b * b - cc;
    if (h < 0.f) return -1.f;
    const float t = -b - std::sqrt(h);
    return t >= 0.f ? t : -1.f;
}

// Nearest t >= 0 where the ray enters the capsule around a-b, or -1; the start is outside.
float rayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r) {
    const Vec3 ba = b - a, oa = o - a;
    const float baba = glm::dot(ba, ba);
    // A segment with almost no length has no usable axis and is treated as a ball.
    if (baba < kEps * kEps) return rayBall(o, d, a, r);
    const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa), rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
    // For a unit d this is the squared axis length times the squared sine of the angle between ray
    // and axis. It vanishes when they are parallel; the side is then skipped and the end balls
    // supply the entry.
    const float k2 = baba - bard * bard;
    const float k1 = baba * rdoa - baoa * bard;
    const float k0 = baba * oaoa - baoa * baoa - r * r * baba;
    float best = -1.f;
    if (k2 > kEps) {
        const float h = k1 * k1 - k2 * k0;
        if (h >= 0.f) {
            const float t = (-k1 - std::sqrt(h)) / k2;
            // Position along the axis scaled by its squared length, so 0 is a and baba is b. A
            // cylinder hit beyond either end is not on the capsule and is dropped.
            const float y = baoa + t * bard;
            if (t >= 0.f && y > 0.f && y < baba) best = t;
        }
    }
    for (Vec3 end : {a, b}) {
        const float t = rayBall(o, d, end, r);
        if (t >= 0.f && (best < 0.f || t < best)) best = t;
    }
    return best;
}

// Slab test in the box's frame; t >= 0 where the ray enters, or -1 (also when it starts inside).
float rayBoxFrame(Vec3 lo, Vec3 ld, Vec3 half, int& axis, float& sign) {
    float tmin = -kInf, tmax = kInf;
    axis = -1;
    sign = 1.f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it either misses outright or
        // this axis sets no limit, and the division below is avoided.
        if (std::fabs(ld[i]) < kEps) {
            if (lo[i] < -half[i] || lo[i] > half[i]) return -1.f;
            continue;
        }
        // Crossing distances of the two faces. From lo = 3 with ld = -1 and half = 1 they are 4
        // and 2; the swap makes 2 the entry, and sign 1 records that the positive face was struck.
        float t1 = (-half[i] - lo[i]) / ld[i], t2 = (half[i] - lo[i]) / ld[i];
        float s = -1.f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
    }
    // The ray is inside the box between the latest entry and the earliest exit. A negative tmin
    // means it started inside or the box lies behind.
    if (tmin > tmax || axis < 0 || tmin < 0.f) return -1.f;
    return tmin;
}

// Projects onto the box axes, which gives coordinates only because they are orthogonal unit
// vectors. No centre is subtracted, so directions can be passed as they are and points must be
// made relative first.
Vec3 toFrame(Vec3 v, const OrientedBox& b) {
    return {glm::dot(v, b.axes[0]), glm::dot(v, b.axes[1]), glm::dot(v, b.axes[2])};
}

// Fills a hit at the entry into the grown shape.
bool finish(float t, float maxDistance, Vec3 surface, Vec3 normal, CastHit& hit) {
    if (t < 0.f || t > maxDistance) return false;
    hit.distance = t;
    hit.point = surface;
    hit.normal = normal;
    return true;
}

// From the shape's own nearest point to the cast sphere's centre; `fallback` when they meet.
Vec3 awayFrom(Vec3 surface, Vec3 centre, Vec3 fallback) {
    const Vec3 n = normalizedOrZero(centre - surface);
    return n == Vec3(0.f) ? fallback : n;
}
}  // namespace

// Projects p onto the line and clamps the fraction to 0..1, so points past an end give that end.
// The length check keeps a collapsed segment from dividing by zero.
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len = glm::dot(ab, ab);
    if (len < kEps * kEps) return a;
    float t = glm::dot(p - a, ab) / len;
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return a + ab * t;
}

// Clamps each box-frame coordinate to the half size and rebuilds the world point. With half size
// 1, local (3, 0.5, -2) becomes (1, 0.5, -1).
Vec3 closestOnBox(Vec3 p, const OrientedBox& box) {
    const Vec3 local = toFrame(p - box.center, box);
    Vec3 q = box.center;
    for (int i = 0; i < 3; ++i)
        q += box.axes[i] * std::fmax(-box.halfSize[i], std::fmin(box.halfSize[i], local[i]));
    return q;
}

Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Voronoi regions of the corners, then the edges, then the face.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    // d1 to d6 are the projections of p, relative to a, b and c in turn, onto the edges ab and ac.
    // Their signs choose the region, and the early returns must stay in this order because later
    // tests reuse earlier values.
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    // vc, vb and va are the unnormalised barycentric weights of c, b and a. A weight of zero or
    // less puts p on the outer side of the opposite edge.
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge: d1
    // = 1 and d3 = -3 give a quarter of the way to b.
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (!(std::fabs(denom) > 0.f)) return a;
    return a + ab * (vb / denom) + ac * (vc / denom);
}

// The ray meets a ball of both radii, but the contact is placed at sphereRadius alone. A cast of
// radius 0.5 from 5 away at a sphere of radius 1 travels 3.5 and touches 1 from the centre.
bool sphere(Vec3 o, Vec3 d, float radius, float maxDistance, Vec3 center, float sphereRadius, CastHit& hit) {
    const float t = rayBall(o, d, center, sphereRadius + radius);
    if (t < 0.f) return false;
    const Vec3 n = normalizedOrZero(o + d * t - center);
    return finish(t, maxDistance, center + n * sphereRadius, n, hit);
}

bool capsule(Vec3 o, Vec3 d, float radius, float maxDistance, Vec3 a, Vec3 b, float capsuleRadius, CastHit& hit) {
    const float r = capsuleRadius + radius;
    // rayCapsule requires a start outside the capsule, so overlap is rejected first; exact
    // touching counts as overlap.
    if (glm::length(o - closestOnSegment(o, a, b)) <= r) return false;
    const float t = rayCapsule(o, d, a, b, r);
    if (t < 0.f) return false;
    const Vec3 centre = o + d * t;
    const Vec3 axisPoint = closestOnSegment(centre, a, b);
    const Vec3 n = normalizedOrZero(centre - axisPoint);
    return finish(t, maxDistance, axisPoint + n * capsuleRadius, n, hit);
}

bool box(Vec3 o, Vec3 d, float radius, float maxDistance, const OrientedBox& b, CastHit& hit) {
    // With a zero radius this test is skipped, and rayBoxFrame itself turns down a start inside.
    if (glm::length(o - closestOnBox(o, b)) <= radius && radius > 0.f) return false;
    const Vec3 lo = toFrame(o - b.center, b), ld = toFrame(d, b);
    int axis;
    float sign;
    float best = -1.f;
    Vec3 bestNormal = -d;
    if (radius <= 0.f) {
        best = rayBoxFrame(lo, ld, b.halfSize, axis, sign);
        if (best >= 0.f) bestNormal = b.axes[axis] * sign;
    } else {
        // The box grown by a sphere: three boxes grown along one axis each, and a capsule on
        // each of the twelve edges.
        for (int i = 0; i < 3; ++i) {
            Vec3 half = b.halfSize;
            half[i] += radius;
            const float t = rayBoxFrame(lo, ld, half, axis, sign);
            // The start is outside the whole grown shape, so the earliest entry into one of its
            // parts is the entry into their union.
            if (t >= 0.f && (best < 0.f || t < best)) best = t;
        }
        for (int i = 0; i < 3; ++i) {
            // For edges along axis i, j and k are the other two axes, whose sign pairs select four
            // parallel edges; i = 0 gives j = 1 and k = 2.
            const int j = (i + 1) % 3, k = (i + 2) % 3;
            for (float sj : {-1.f, 1.f})
                for (float sk : {-1.f, 1.f}) {
                    const Vec3 mid = b.center + b.axes[j] * (sj * b.halfSize[j]) + b.axes[k] * (sk * b.halfSize[k]);
                    const Vec3 e = b.axes[i] * b.halfSize[i];
                    const float t = rayCapsule(o, d, mid - e, mid + e, radius);
                    if (t >= 0.f && (best < 0.f || t < best)) best = t;
                }
        }
    }
    if (best < 0.f) return false;
    if (radius <= 0.f) {
        if (best > maxDistance) return false;
        hit.distance = best;
        hit.point = o + d * best;
        hit.normal = bestNormal;
        return true;
    }
    const Vec3 centre = o + d * best;
    // Some parts of the grown shape overlap, so the part that was hit does not settle the contact;
    // the nearest point on the original box does, and it also gives the normal at edges and
    // corners.
    const Vec3 surface = closestOnBox(centre, b);
    return finish(best, maxDistance, surface, awayFrom(surface, centre, -d), hit);
}

bool triangle(Vec3 o, Vec3 d, float radius, float maxDistance, Vec3 a, Vec3 b, Vec3 c, CastHit& hit) {
    const Vec3 n = normalizedOrZero(glm::cross(b - a, c - a));
    // A zero-area triangle has no normal and is rejected before any division, along with faces
    // seen edge-on or from behind.
    if (n == Vec3(0.f) || glm::dot(n, d) >= 0.f) return false;
    if (radius > 0.f && glm::length(o - closestOnTriangle(o, a, b, c)) <= radius) return false;
    float best = -1.f;
    // The face, moved out by the radius (Moller-Trumbore).
    const Vec3 lift = n * radius;
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 pv = glm::cross(d, e2);
    // Equals minus d dot the unnormalised face normal, hence positive for a front face. Tiny
    // values are skipped before the division.
    const float det = glm::dot(e1, pv);
    if (std::fabs(det) > 1e-12f) {
        const float inv = 1.f / det;
        // The lift moves the face towards the oncoming cast, so t is where the sphere's centre
        // stands when it touches. u and v are weights along e1 and e2, and the bounds below keep
        // the hit inside the triangle.
        const Vec3 tv = o - (a + lift);
        const float u = glm::dot(tv, pv) * inv;
        const Vec3 qv = glm::cross(tv, e1);
        const float v = glm::dot(d, qv) * inv;
        const float t = glm::dot(e2, qv) * inv;
        if (u >= 0.f && v >= 0.f && u + v <= 1.f && t >= 0.f) best = t;
    }
    // A sphere can also touch an edge or corner while its centre passes outside the lifted face;
    // the three capsules cover both.
    if (radius > 0.f) {
        const Vec3 corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            const float t = rayCapsule(o, d, corners[i], corners[(i + 1) % 3], radius);
            if (t >= 0.f && (best < 0.f || t < best)) best = t;
        }
    }
    if (best < 0.f) return false;
    const Vec3 centre = o + d * best;
    if (radius <= 0.f) {
        if (best > maxDistance) return false;
        hit.distance = best;
        hit.point = centre;
        hit.normal = n;
        return true;
    }
    const Vec3 surface = closestOnTriangle(centre, a, b, c);
    return finish(best, maxDistance, surface, awayFrom(surface, centre, n), hit);
}

}  // namespace Wyvrel::WyvrelCommon::Platform::ShapeCasts
