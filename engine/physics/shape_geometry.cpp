/*
 * Turns colliders into outlines and circles in the local frame of a Box2D body. poseOf reduces a
 * 3D transform to a position and a turn in the plane; buildGeometry sends the collider's points
 * through the full world matrix and back through that pose, so scale ends up baked into the
 * vertices. Boxes and polygons then pass checkPolygon, which may reverse their order. Bad input
 * gives false with a reason in the error string, and the output may then be partly filled.
 * sameGeometry compares two results within a tolerance.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/transform.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {

ColliderKind colliderKindOf(const Collider2D& c) {
    const TypeInfo& t = c.type();
    if (t.isA(CircleCollider2D::staticType())) return ColliderKind::Circle;
    if (t.isA(PolygonCollider2D::staticType())) return ColliderKind::Polygon;
    if (t.isA(EdgeCollider2D::staticType())) return ColliderKind::Edge;
    // Whatever is none of the three kinds above is treated as a box, and buildGeometry casts on
    // the strength of this answer.
    return ColliderKind::Box;
}

namespace {
// right is the rotated x axis. With y exactly zero and x positive there is no turn in the plane,
// so the trigonometry can be skipped.
bool unturned(Vec3 right) {
    return right.y == 0.f && right.x > 1e-6f;
}
b2Transform unturnedPose(Vec3 p, Vec3 right) {
    // The angle is right.y (+-0), its sine itself and its cosine 1, as below.
    b2Transform pose;
    pose.p.Set(p.x, p.y);
    pose.q.s = right.y;
    pose.q.c = 1.f;
    return pose;
}
b2Rot turnOf(Vec3 right) {
    // An x axis pointing almost straight along z has no direction in the plane; its angle is taken
    // as 0 rather than from rounding noise.
    const float angle =
        (std::fabs(right.x) + std::fabs(right.y) > 1e-6f) ? std::atan2(right.y, right.x) : 0.f;
    return b2Rot(angle);
}
}  // namespace

b2Transform poseOf(const Transform& t) {
    const Vec3 p = t.position();
    const Vec3 right = t.rotation() * Vec3(1.f, 0.f, 0.f);
    if (unturned(right)) return unturnedPose(p, right);
    return b2Transform(b2Vec2(p.x, p.y), turnOf(right));
}

// Gives the same pose as the overload above, plus its angle, and remembers the last turn. An
// object that moves without turning then pays for atan2, sine and cosine once.
b2Transform poseOf(const Transform& t, TurnMemo& memo, float& angle) {
    const Vec3 p = t.position();
    const Vec3 right = t.rotation() * Vec3(1.f, 0.f, 0.f);
    if (unturned(right)) {
        const b2Transform pose = unturnedPose(p, right);
        angle = angleOf(pose.q);
        return pose;
    }
    // Bit for bit: +0 and -0 turn apart.
    uint32_t x, y;
    std::memcpy(&x, &right.x, sizeof x);
    std::memcpy(&y, &right.y, sizeof y);
    // Comparing floats with == would treat the two zeros as equal, yet atan2(+0, -1) is pi and
    // atan2(-0, -1) is -pi.
    if (!memo.valid || memo.x != x || memo.y != y) {
        memo.q = turnOf(right);
        memo.angle = angleOf(memo.q);
        memo.x = x;
        memo.y = y;
        memo.valid = true;
    }
    angle = memo.angle;
    return b2Transform(b2Vec2(p.x, p.y), memo.q);
}

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// With the pose at (5, 0), no turn and a scale of 2, local (1, 0) becomes world (7, 0) and then
// body (2, 0): position and turn cancel out, scale stays.
b2Vec2 toBody(const Mat4& world, const b2Transform& pose, Vec2 local) {
    Vec4 w = world * Vec4(local.x, local.y, 0.f, 1.f);
    return b2MulT(pose, b2Vec2(w.x, w.y));
}

// Orders the outline counter-clockwise and checks it is a proper convex polygon Box2D accepts.
bool checkPolygon(std::vector<b2Vec2>& v, std::string& error) {
    const int n = static_cast<int>(v.size());
    // The cross products sum to twice the signed area, negative for a clockwise outline: a unit
    // square gives 2 or -2. A mirroring scale flips the winding, so clockwise input is reversed
    // rather than refused.
    float area2 = 0.f;
    for (int i = 0; i < n; ++i)
        area2 += b2Cross(v[i], v[(i + 1) % n]);
    if (area2 < 0.f) {
        std::reverse(v.begin(), v.end());
        area2 = -area2;
    }
    for (int i = 0; i < n; ++i) {
        // This also ensures that the division by len below never meets a zero length.
        if (b2Distance(v[i], v[(i + 1) % n]) < b2_linearSlop) {
            error = "degenerate shape (an edge shorter than 0.005 units)";
            return false;
        }
    }
    if (area2 < 1e-6f) {
        error = "degenerate shape (no area)";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        b2Vec2 a = v[i];
        b2Vec2 e = v[(i + 1) % n] - a;
        float len = e.Length();
        // Cross divided by length is the signed distance of a vertex from the edge's line,
        // negative on the outside of a counter-clockwise outline. Every vertex is tested against
        // every edge, which catches outlines that cross themselves; the tolerance lets points on a
        // straight side through.
        for (int j = 0; j < n; ++j)
            if (b2Cross(e, v[j] - a) / len < -1e-5f) {
                error = "non-convex polygon";
                return false;
            }
    }
    return true;
}

}  // namespace

bool buildGeometry(const Collider2D& c, ColliderKind kind, const Mat4& world, Vec3 scale,
                   const b2Transform& pose, ShapeGeometry& out, std::string& error) {
    out = ShapeGeometry{};
    out.kind = kind;
    // Written as negated comparisons so that NaN fails as well as zero. Negative scales pass,
    // since only the size of each axis is tested.
    if (!(std::fabs(scale.x) > 1e-6f) || !(std::fabs(scale.y) > 1e-6f)) {
        error = "zero scale axis";
        return false;
    }
    if (!finite(c.offset)) {
        error = "offset is not finite";
        return false;
    }
    switch (kind) {
        case ColliderKind::Box: {
            Vec2 s = static_cast<const BoxCollider2D&>(c).size;
            if (!finite(s) || !(std::fabs(s.x) > 0.f) || !(std::fabs(s.y) > 0.f)) {
                error = "zero size";
                return false;
            }
            // A negative size counts as its absolute value: (-2, 1) gives half extents (1, 0.5).
            Vec2 h = glm::abs(s) * 0.5f;
            for (Vec2 corner : {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)})
                out.vertices.push_back(toBody(world, pose, c.offset + corner));
            return checkPolygon(out.vertices, error);
        }
        case ColliderKind::Circle: {
            float r = static_cast<const CircleCollider2D&>(c).radius;
            if (!std::isfinite(r) || !(r > 0.f)) {
                error = "zero size";
                return false;
            }
            out.center = toBody(world, pose, c.offset);
            // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 with scale
            // (2, 3) gives 1.5.
            out.radius = r * std::max(std::fabs(scale.x), std::fabs(scale.y));
            return true;
        }
        case ColliderKind::Polygon: {
            const auto& pts = static_cast<const PolygonCollider2D&>(c).points;
            if (pts.size() < 3) {
                error = "fewer than 3 points";
                return false;
            }
            if (pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
                error = "more than 8 points";
                return false;
            }
            for (Vec2 p : pts) {
                if (!finite(p)) {
                    error = "a point is not finite";
                    return false;
                }
                out.vertices.push_back(toBody(world, pose, c.offset + p));
            }
            return checkPolygon(out.vertices, error);
        }
        case ColliderKind::Edge: {
            const auto& pts = static_cast<const EdgeCollider2D&>(c).points;
            if (pts.size() < 2) {
                error = "fewer than 2 points";
                return false;
            }
            for (Vec2 p : pts) {
                if (!finite(p)) {
                    error = "a point is not finite";
                    return false;
                }
                // The distance is measured from the last point kept, so short pieces add up:
                // points at 0, 0.003 and 0.006 keep the first and the third.
                b2Vec2 b = toBody(world, pose, c.offset + p);
                // Segments shorter than Box2D's slop are dropped rather than fed to it.
                if (out.vertices.empty() || b2Distance(out.vertices.back(), b) >= b2_linearSlop)
                    out.vertices.push_back(b);
            }
            if (out.vertices.size() < 2) {
                error = "degenerate shape (no segment longer than 0.005 units)";
                return false;
            }
            return true;
        }
    }
    return false;
}

// Vertices are compared index by index, so the same outline starting at another corner counts as
// different.
bool sameGeometry(const ShapeGeometry& a, const ShapeGeometry& b) {
    constexpr float kTol = 1e-5f;
    if (a.kind != b.kind || a.vertices.size() != b.vertices.size()) return false;
    if (std::fabs(a.radius - b.radius) > kTol) return false;
    if (b2Distance(a.center, b.center) > kTol) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i)
        if (b2Distance(a.vertices[i], b.vertices[i]) > kTol) return false;
    return true;
}

}  // namespace engine
