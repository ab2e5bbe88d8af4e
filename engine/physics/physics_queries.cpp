/*
 * Answers ray, circle and point queries against the Box2D fixtures of the world's colliders. A ray
 * is a circle cast of radius zero and a point test an overlap of radius zero, so one cast path and
 * one overlap path serve them. Both take candidates from the broad phase, filter them by layer,
 * depth and trigger, then test the exact shape. A query calls syncTransforms() before it reads
 * fixtures or proxies, which would otherwise be out of date. Lists hold one entry per collider in
 * an order that does not depend on the tree walk.
 */
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/physics/physics_internal.hpp"
#include "engine/physics/shape_sweep.hpp"

namespace engine {
namespace {

// Cleaned-up cast input plus the filters accepts() reads; overlap queries fill in the filters
// alone.
struct CastSpec {
    b2Vec2 p{0, 0};
    b2Vec2 d{0, 0};  // unit, or zero
    bool hasDirection = false;
    float maxT = 0;          // clamped distance
    float fractionBase = 1;  // what fraction divides by
    float r = 0;
    uint32_t mask = LayerMask::kAllLayers;
    float minDepth = -PhysicsWorld::kInfinity;
    float maxDepth = PhysicsWorld::kInfinity;
    bool triggers = true;
};

// Gives odd input a defined meaning: a NaN, infinite or negative radius becomes 0, a NaN or
// negative distance becomes 0, and an infinite distance is cut to kMaxCastDistance.
CastSpec makeSpec(Vec2 origin, float radius, Vec2 direction, float distance) {
    CastSpec s;
    s.p = b2Vec2(origin.x, origin.y);
    s.r = std::isfinite(radius) && radius > 0.f ? radius : 0.f;
    b2Vec2 d(direction.x, direction.y);
    // A direction too short to normalise leaves d at zero, and the cast then reports just what it
    // overlaps at its start.
    if (std::isfinite(d.x) && std::isfinite(d.y) && d.Length() > 1e-6f) {
        d.Normalize();
        s.d = d;
        s.hasDirection = true;
    }
    float dist = std::isnan(distance) || distance < 0.f
                     ? 0.f
                     : std::min(distance, PhysicsWorld::kMaxCastDistance);
    s.maxT = dist;
    // Keeps the later division defined at distance 0. With distance 10, a hit at 2.5 gets fraction
    // 0.25.
    s.fractionBase = dist > 0.f ? dist : 1.f;
    return s;
}

// Depth limits are inclusive. The shift needs a layer in 0..31, one mask bit per layer.
bool accepts(const ColliderProxy& cp, const CastSpec& s) {
    return cp.inWorld() && ((s.mask >> cp.layer) & 1u) && cp.depth >= s.minDepth &&
           cp.depth <= s.maxDepth && (s.triggers || !cp.trigger());
}

// Edges and chains have no interior, so a bare point never counts as inside one; a circle with a
// radius can still touch them.
bool isEdge(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_edge || shape.GetType() == b2Shape::e_chain;
}

// Hit of the cast against one fixture; start-inside hits come at t = 0.
bool castFixture(const b2Fixture& f, const CastSpec& s, RaycastHit2D& hit) {
    const b2Shape& shape = *f.GetShape();
    const b2Transform& xf = f.GetBody()->GetTransform();
    b2Vec2 closest;
    float dist = distanceToShape(shape, 0, xf, s.p, &closest);
    bool inside = s.r > 0.f ? dist <= s.r : (!isEdge(shape) && dist <= 0.f);
    if (inside) {
        hit.distance = 0;
        // An origin within the shape is its own contact point; a circle that merely reaches the
        // shape reports the closest point on it.
        hit.point = dist <= 0.f ? Vec2(s.p.x, s.p.y) : Vec2(closest.x, closest.y);
        hit.centroid = {s.p.x, s.p.y};
        // No surface was crossed, so the normal opposes the cast, and is zero when there is no
        // direction.
        hit.normal = {-s.d.x, -s.d.y};
        return true;
    }
    if (!s.hasDirection) return false;
    SweepHit sh;
    if (!sweepCircle(shape, 0, xf, s.p, s.d, s.maxT, s.r, sh)) return false;
    b2Vec2 c = s.p + sh.t * s.d;
    hit.distance = sh.t;
    hit.point = {sh.point.x, sh.point.y};
    hit.centroid = {c.x, c.y};
    hit.normal = {sh.normal.x, sh.normal.y};
    return true;
}

// Equal distances are settled by instance id, so ties sort the same way each time. Both hits need
// their collider set, which castWorld() does before storing one.
bool earlier(const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider.get()->instanceId() < y.collider.get()->instanceId();
}

}  // namespace

// Clips the path to the world's bounds, then walks it in chunks of broad-phase queries, keeping
// the nearest hit per collider.
static std::vector<RaycastHit2D> castWorld(PhysicsWorld::Impl& impl, const CastSpec& s,
                                           bool firstOnly) {
    std::vector<RaycastHit2D> hits;
    // Bounds of everything in the world: the cast never needs to look beyond them.
    b2AABB world;
    bool any = false;
    auto grow = [&world, &any](const b2AABB& a) {
        // Box2D leaves a new b2AABB uninitialised, so the first box must replace it, not be
        // combined with it.
        if (!any)
            world = a;
        else
            world.Combine(a);
        any = true;
    };
    for (auto& cp : impl.colliders)
        if (cp)
            for (b2Fixture* f : cp->fixtures)
                for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k)
                    grow(f->GetAABB(k));
    if (!any) return hits;
    // The circle's centre can be a radius outside a box and still touch it.
    b2Vec2 margin(s.r + 0.01f, s.r + 0.01f);
    world.lowerBound -= margin;
    world.upperBound += margin;

    float tStart = 0.f, tEnd = 0.f;
    bool originInside = world.lowerBound.x <= s.p.x && s.p.x <= world.upperBound.x &&
                        world.lowerBound.y <= s.p.y && s.p.y <= world.upperBound.y;
    if (s.hasDirection) {
        // [lo, hi] is the stretch of path inside the bounds on both axes. With x bounds -5 to 5
        // after the margin, origin x -10, direction (1, 0) and maxT 8, the x axis gives 5 to 15
        // and leaves [5, 8].
        float lo = 0.f, hi = s.maxT;
        for (int axis = 0; axis < 2; ++axis) {
            float p = axis == 0 ? s.p.x : s.p.y;
            float d = axis == 0 ? s.d.x : s.d.y;
            float mn = axis == 0 ? world.lowerBound.x : world.lowerBound.y;
            float mx = axis == 0 ? world.upperBound.x : world.upperBound.y;
            if (std::fabs(d) < 1e-12f) {
                // Parallel to this pair of sides and outside them, the path can never enter; since
                // lo is at least 0, a negative hi marks the stretch empty.
                if (p < mn || p > mx) hi = -1.f;
                continue;
            }
            float t1 = (mn - p) / d, t2 = (mx - p) / d;
            if (t1 > t2) std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
        }
        if (lo > hi) {
            if (!originInside) return hits;
        } else {
            tStart = lo;
            tEnd = hi;
        }
    } else if (!originInside) {
        return hits;
    }

    std::unordered_set<const b2Fixture*> seen;
    std::unordered_map<const ColliderProxy*, size_t> byCollider;
    float best = PhysicsWorld::kInfinity;
    // Short boxes spare a long diagonal cast one huge query box, while the last term holds the
    // walk to about 32 chunks. With r = 0, a span of 320 gives chunks of 10 and a span of 10 gives
    // chunks of 1.
    const float chunk = std::max({4.f * s.r, 1.f, (tEnd - tStart) / 32.f});
    std::vector<b2Fixture*> found;
    auto visit = [&](float t0, float t1) {
        b2Vec2 a = s.p + t0 * s.d, b = s.p + t1 * s.d;
        b2AABB box;
        box.lowerBound = b2Min(a, b) - b2Vec2(s.r + 1e-3f, s.r + 1e-3f);
        box.upperBound = b2Max(a, b) + b2Vec2(s.r + 1e-3f, s.r + 1e-3f);
        found.clear();
        queryFixtures(impl, box, [&found](b2Fixture* f) { found.push_back(f); });
        for (b2Fixture* f : found) {
            // A fixture can turn up in several chunks, but castFixture() tests the whole path, so
            // once is enough.
            if (!seen.insert(f).second) continue;
            const ColliderProxy* cp = proxyOf(f);
            if (!cp || !accepts(*cp, s)) continue;
            RaycastHit2D h;
            if (!castFixture(*f, s, h)) continue;
            h.collider = cp->collider;
            h.fraction = h.distance / s.fractionBase;
            // The index is taken before push_back, so it is the place where a new hit lands.
            auto [it, fresh] = byCollider.try_emplace(cp, hits.size());
            if (fresh)
                hits.push_back(h);
            else if (h.distance < hits[it->second].distance)
                hits[it->second] = h;
            best = std::min(best, h.distance);
        }
    };
    // The origin's own surroundings first (start-inside hits), then the path chunk by chunk;
    // every contact at t <= t1 lies in the boxes visited so far, so the first hit is final.
    if (originInside) visit(0.f, 0.f);
    for (float t0 = tStart; s.hasDirection;) {
        // A fixture found in this chunk may be hit further on. If chunk 0 to 1 yields a hit at 3,
        // the walk goes on to 3, as something nearer may lie between. A start-inside hit has
        // distance 0 and ends it at once.
        if (firstOnly && best <= t0) break;
        float t1 = std::min(t0 + chunk, tEnd);
        visit(t0, t1);
        if (t1 >= tEnd) break;
        t0 = t1;
    }
    std::sort(hits.begin(), hits.end(), earlier);
    if (firstOnly && hits.size() > 1) hits.resize(1);
    return hits;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                   float minDepth, float maxDepth) {
    return circleCast(origin, 0.f, direction, distance, layerMask, minDepth, maxDepth);
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask, float minDepth,
                                                   float maxDepth) {
    return circleCastAll(origin, 0.f, direction, distance, layerMask, minDepth, maxDepth);
}

RaycastHit2D PhysicsWorld::circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      uint32_t layerMask, float minDepth, float maxDepth) {
    syncTransforms();
    CastSpec s = makeSpec(origin, radius, direction, distance);
    s.mask = layerMask;
    s.minDepth = minDepth;
    s.maxDepth = maxDepth;
    s.triggers = queriesHitTriggers_;
    auto hits = castWorld(*impl_, s, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                      float distance, uint32_t layerMask,
                                                      float minDepth, float maxDepth) {
    syncTransforms();
    CastSpec s = makeSpec(origin, radius, direction, distance);
    s.mask = layerMask;
    s.minDepth = minDepth;
    s.maxDepth = maxDepth;
    s.triggers = queriesHitTriggers_;
    return castWorld(*impl_, s, false);
}

// Tests one collider's fixtures directly, without the layer, depth and trigger filters. No proxy
// or no fixtures gives an empty hit.
RaycastHit2D PhysicsWorld::raycastCollider(const Collider2D& collider, Vec2 origin, Vec2 direction,
                                           float distance) {
    syncTransforms();
    RaycastHit2D best;
    const ColliderProxy* cp = collider.proxy_;
    if (!cp) return best;
    CastSpec s = makeSpec(origin, 0.f, direction, distance);
    for (b2Fixture* f : cp->fixtures) {
        RaycastHit2D h;
        if (!castFixture(*f, s, h)) continue;
        if (!best || h.distance < best.distance) {
            best = h;
            best.collider = cp->collider;
            best.fraction = h.distance / s.fractionBase;
        }
    }
    return best;
}

static std::vector<Collider2D*> overlapWorld(PhysicsWorld::Impl& impl, b2Vec2 c, float r,
                                             const CastSpec& s) {
    std::vector<b2Fixture*> found;
    b2AABB box;
    box.lowerBound = c - b2Vec2(r + 1e-4f, r + 1e-4f);
    box.upperBound = c + b2Vec2(r + 1e-4f, r + 1e-4f);
    queryFixtures(impl, box, [&found](b2Fixture* f) { found.push_back(f); });
    std::vector<Collider2D*> out;
    for (b2Fixture* f : found) {
        const ColliderProxy* cp = proxyOf(f);
        if (!cp || !accepts(*cp, s)) continue;
        const b2Shape& shape = *f->GetShape();
        // The tree compares fat boxes, so a candidate may still be clear of the circle; the exact
        // distance decides.
        float dist = distanceToShape(shape, 0, f->GetBody()->GetTransform(), c, nullptr);
        bool touches = r > 0.f ? dist <= r : (!isEdge(shape) && dist <= 0.f);
        if (touches && std::find(out.begin(), out.end(), cp->collider) == out.end())
            out.push_back(cp->collider);
    }
    // Callers that return front() therefore give the lowest instance id, not the collider nearest
    // the centre.
    std::sort(out.begin(), out.end(),
              [](Collider2D* a, Collider2D* b) { return a->instanceId() < b->instanceId(); });
    return out;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t layerMask,
                                                       float minDepth, float maxDepth) {
    return overlapCircleAll(point, 0.f, layerMask, minDepth, maxDepth);
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask, float minDepth,
                                       float maxDepth) {
    auto all = overlapPointAll(point, layerMask, minDepth, maxDepth);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius,
                                                        uint32_t layerMask, float minDepth,
                                                        float maxDepth) {
    syncTransforms();
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return {};
    CastSpec s;
    s.mask = layerMask;
    s.minDepth = minDepth;
    s.maxDepth = maxDepth;
    s.triggers = queriesHitTriggers_;
    // An infinite radius falls back to a point test and does not match everything.
    float r = std::isfinite(radius) && radius > 0.f ? radius : 0.f;
    return overlapWorld(*impl_, b2Vec2(center.x, center.y), r, s);
}

Collider2D* PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t layerMask,
                                        float minDepth, float maxDepth) {
    auto all = overlapCircleAll(center, radius, layerMask, minDepth, maxDepth);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
