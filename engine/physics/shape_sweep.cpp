/*
 * Finds where a moving circle first touches a Box2D shape, and how far a point is from one. Both
 * entry points bring the query into the shape's frame, solve it there and transform the answer
 * back. A sweep treats the circle as a ray against the shape's edges pushed out by the radius and
 * against circles around its corners; each crossing is offered to a Best, which keeps the
 * earliest. The direction must be of unit length, as the circle test relies on it and the result
 * is a distance.
 */
#include "engine/physics/shape_sweep.hpp"

#include <cmath>
#include <initializer_list>

namespace engine {
namespace {

// Collects candidates and keeps the earliest. The strict comparison lets the first offer win a
// tie, so a face beats a corner reached at the same distance.
struct Best {
    bool hit = false;
    float t = 0;
    b2Vec2 normal{0, 0};
    b2Vec2 point{0, 0};
    void offer(float tt, b2Vec2 n, b2Vec2 pt) {
        if (!hit || tt < t) {
            hit = true;
            t = tt;
            normal = n;
            point = pt;
        }
    }
};

// Ray p + t d against segment a..b; t in [0, maxT], s in [0, 1] inclusive. Doubles keep a
// cast that starts 1e5 units away exact.
bool raySegment(b2Vec2 p, b2Vec2 d, b2Vec2 a, b2Vec2 b, float maxT, float& t) {
    double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    double denom = double(d.x) * ey - double(d.y) * ex;
    if (std::fabs(denom) < 1e-12) return false;  // parallel: the end caps decide
    double apx = double(a.x) - p.x, apy = double(a.y) - p.y;
    // Solves p + t d = a + s e with cross products. From (0, 0) along (1, 0) against (2, -1)..(2,
    // 1), denom is 2, t is 2 and s is 0.5. The output t is written even on a miss, so it means
    // something only when the result is true.
    double tt = (apx * ey - apy * ex) / denom;
    double s = (apx * d.y - apy * d.x) / denom;
    t = static_cast<float>(tt);
    return s >= 0.0 && s <= 1.0 && tt >= 0.0 && tt <= maxT;
}

// Ray against a circle, entering from outside only. The discriminant comes from the
// perpendicular offset, which does not cancel catastrophically on long casts.
bool rayCircle(b2Vec2 p, b2Vec2 d, b2Vec2 c, float radius, float maxT, float& t) {
    // A plain ray has no corner circles; the inclusive ends of raySegment cover the corners
    // instead.
    if (radius <= 0.f) return false;
    double mx = double(p.x) - c.x, my = double(p.y) - c.y;
    double b = mx * d.x + my * d.y;
    double cc = mx * mx + my * my - double(radius) * radius;
    // Outside the circle and moving away from it, so there can be no entry.
    if (cc > 0.0 && b > 0.0) return false;
    // What is left after removing the part along d is the offset from the ray's line to the
    // centre, which holds only for a unit d. From (-5, 0) along (1, 0) at a unit circle on the
    // origin, b is -5, the offset is 0 and t is 5 - 1 = 4.
    double px = mx - b * d.x, py = my - b * d.y;
    double disc = double(radius) * radius - (px * px + py * py);
    if (disc < 0.0) return false;
    // The smaller root is the entry. From a start inside the circle it is negative, so the range
    // check turns it down.
    double tt = -b - std::sqrt(disc);
    t = static_cast<float>(tt);
    return tt >= 0.0 && tt <= maxT;
}

float pointSegmentDistance(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2& closest) {
    b2Vec2 e = b - a;
    float len2 = b2Dot(e, e);
    // Clamping keeps the nearest point on the segment: for (3, 1) against (0, 0)..(2, 0), 1.5
    // becomes 1 and the end (2, 0) is nearest. A zero-length segment falls back to a.
    float s = len2 > 0.f ? b2Clamp(b2Dot(p - a, e) / len2, 0.f, 1.f) : 0.f;
    closest = a + s * e;
    return b2Distance(p, closest);
}

void sweepSegmentCapsule(b2Vec2 a, b2Vec2 b, b2Vec2 p, b2Vec2 d, float maxT, float r, Best& best) {
    b2Vec2 n = b2Cross(b - a, 1.f);  // right-hand perpendicular
    // A segment with no length gets a zero normal; both sides then fail the facing test and the
    // end circles alone decide.
    if (n.Normalize() < b2_epsilon) n.SetZero();
    for (float side : {1.f, -1.f}) {
        b2Vec2 sn = side * n;
        // Only the side facing the motion can be met first from outside.
        if (b2Dot(d, sn) >= 0.f) continue;
        float t;
        if (raySegment(p, d, a + r * sn, b + r * sn, maxT, t))
            best.offer(t, sn, p + t * d - r * sn);
    }
    for (b2Vec2 v : {a, b}) {
        float t;
        if (rayCircle(p, d, v, r, maxT, t)) {
            b2Vec2 c = p + t * d;
            // Dividing by r is fine here, since rayCircle returns true only for a positive radius.
            b2Vec2 nn = (1.f / r) * (c - v);
            best.offer(t, nn, v);
        }
    }
}

}  // namespace

bool sweepCircle(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 pw, b2Vec2 dw,
                 float maxT, float r, SweepHit& out) {
    // Work in the shape's frame; rotate the answer back.
    b2Vec2 p = b2MulT(xf, pw);
    // The transform is rigid, so lengths survive it and t needs no conversion afterwards.
    b2Vec2 d = b2MulT(xf.q, dw);
    Best best;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            auto& c = static_cast<const b2CircleShape&>(shape);
            float t;
            // The moving centre is tested against the sum of the radii: radius 1 and r 0.5 from 5
            // away head-on meet at 3.5. The contact point uses the shape's own radius.
            float grown = c.m_radius + r;
            if (rayCircle(p, d, c.m_p, grown, maxT, t)) {
                b2Vec2 n = (1.f / grown) * (p + t * d - c.m_p);
                best.offer(t, n, c.m_p + c.m_radius * n);
            }
            break;
        }
        case b2Shape::e_polygon: {
            auto& poly = static_cast<const b2PolygonShape&>(shape);
            for (int i = 0; i < poly.m_count; ++i) {
                b2Vec2 n = poly.m_normals[i];
                if (b2Dot(d, n) >= 0.f) continue;
                b2Vec2 a = poly.m_vertices[i];
                b2Vec2 b = poly.m_vertices[(i + 1) % poly.m_count];
                float t;
                if (raySegment(p, d, a + r * n, b + r * n, maxT, t))
                    best.offer(t, n, p + t * d - r * n);
            }
            // Faces pushed outwards leave a wedge open at each corner, which a circle of radius r
            // fills. The parts of that circle inside the grown shape do no harm, as a face is
            // reached sooner.
            if (r > 0.f) {
                for (int i = 0; i < poly.m_count; ++i) {
                    b2Vec2 v = poly.m_vertices[i];
                    float t;
                    if (rayCircle(p, d, v, r, maxT, t))
                        best.offer(t, (1.f / r) * (p + t * d - v), v);
                }
            }
            break;
        }
        case b2Shape::e_edge: {
            auto& e = static_cast<const b2EdgeShape&>(shape);
            sweepSegmentCapsule(e.m_vertex1, e.m_vertex2, p, d, maxT, r, best);
            break;
        }
        case b2Shape::e_chain: {
            auto& ch = static_cast<const b2ChainShape&>(shape);
            b2EdgeShape e;
            // A chain is tested one link at a time, chosen by child; the other shapes ignore that
            // argument.
            ch.GetChildEdge(&e, child);
            sweepSegmentCapsule(e.m_vertex1, e.m_vertex2, p, d, maxT, r, best);
            break;
        }
        default:
            break;
    }
    if (!best.hit) return false;
    out.t = best.t;
    // A direction is only rotated, while a point is also moved.
    out.normal = b2Mul(xf.q, best.normal);
    out.point = b2Mul(xf, best.point);
    return true;
}

float distanceToShape(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 pw,
                      b2Vec2* closestOut) {
    b2Vec2 p = b2MulT(xf, pw);
    // These starting values are the answer for a point inside a circle or polygon: distance 0,
    // with the point itself as the closest.
    b2Vec2 closest = p;
    float dist = 0.f;
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            auto& c = static_cast<const b2CircleShape&>(shape);
            b2Vec2 m = p - c.m_p;
            float len = m.Length();
            if (len > c.m_radius) {
                dist = len - c.m_radius;
                closest = c.m_p + (c.m_radius / len) * m;
            }
            break;
        }
        case b2Shape::e_polygon: {
            auto& poly = static_cast<const b2PolygonShape&>(shape);
            bool inside = true;
            // The shape is convex, so being in front of any one face is enough to be outside.
            for (int i = 0; i < poly.m_count; ++i)
                if (b2Dot(poly.m_normals[i], p - poly.m_vertices[i]) > 0.f) inside = false;
            if (inside) break;
            dist = b2_maxFloat;
            for (int i = 0; i < poly.m_count; ++i) {
                b2Vec2 c;
                float dd = pointSegmentDistance(p, poly.m_vertices[i],
                                                poly.m_vertices[(i + 1) % poly.m_count], c);
                if (dd < dist) {
                    dist = dd;
                    closest = c;
                }
            }
            break;
        }
        case b2Shape::e_edge: {
            auto& e = static_cast<const b2EdgeShape&>(shape);
            dist = pointSegmentDistance(p, e.m_vertex1, e.m_vertex2, closest);
            break;
        }
        case b2Shape::e_chain: {
            b2EdgeShape e;
            static_cast<const b2ChainShape&>(shape).GetChildEdge(&e, child);
            dist = pointSegmentDistance(p, e.m_vertex1, e.m_vertex2, closest);
            break;
        }
        default:
            // An unhandled shape reports the largest distance, so it loses any search for the
            // nearest.
            dist = b2_maxFloat;
            break;
    }
    if (closestOut) *closestOut = b2Mul(xf, closest);
    return dist;
}

}  // namespace engine
