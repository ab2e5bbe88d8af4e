#pragma once
// Private state of the physics module: the Box2D side of the public components. The invariants
// the code keeps are listed at the top of physics.hpp; checkInvariants() asserts them.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/graveyard.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

inline constexpr float kRadPerDeg = 0.017453292519943295f;

inline bool samePose(b2Vec2 p, float angle, b2Vec2 q, float angleQ) {
    return std::fabs(p.x - q.x) <= 1e-6f && std::fabs(p.y - q.y) <= 1e-6f &&
           std::fabs(angle - angleQ) <= 1e-6f;
}

/// q.GetAngle(), bit for bit, without the arc tangent when q does not turn: atan2(+-0, 1) is +-0.
inline float angleOf(const b2Rot& q) {
    return (q.s == 0.f && q.c == 1.f) ? q.s : q.GetAngle();
}

enum class ColliderKind { Box, Circle, Polygon, Edge };

/// A collider's shape in the frame of the Box2D body it is attached to.
struct ShapeGeometry {
    ColliderKind kind = ColliderKind::Box;
    std::vector<b2Vec2> vertices;  // polygon outline (CCW) or edge strip
    b2Vec2 center{0, 0};           // circle
    float radius = 0;              // circle
};

/// The Box2D side of one enabled Rigidbody2D (body_sync.cpp).
struct BodyProxy {
    // Identity.
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;  // made at the first sync after the component is enabled

    // What Box2D was last given; a difference at the next sync updates it.
    bool synced = false;
    uint32_t syncedVersion = 0;  // transform version last synced or written back
    b2Vec2 lastPosition{0, 0};   // pose last synced or written back
    float lastAngle = 0;
    RigidbodyType2D appliedType = RigidbodyType2D::Dynamic;
    float appliedGravityScale = 1;
    float appliedMass = -1;
    bool massDirty = true;  // fixtures or mass changed: mass data is set again
    bool massWarned = false;

    // Parking: a kinematic body idle for kParkAfterIdleSteps is a static body in Box2D.
    bool parked = false;
    int idleSteps = 0;

    // A movePosition / moveRotation carried out by the current step.
    bool moving = false;
    b2Vec2 moveTarget{0, 0};
    float moveAngle = 0;
    b2Vec2 savedVelocity{0, 0};  // the body's own velocity, given back after the step
    float savedAngularVelocity = 0;
};

/// What the overlap pass read of a collider: any difference since the last pass is a move.
struct PairView {
    bool takesPart = false;  // has fixtures on a non-dynamic body
    bool reporter = false;
    bool trigger = false;
    int layer = 0;
    b2BodyType type = b2_staticBody;
    const b2Body* body = nullptr;
    b2Transform pose{};
    uint32_t shapeVersion = 0;
    bool operator==(const PairView& o) const;
};

/// The last turn a collider's pose was worked out for: one that moves without turning (a float,
/// a slide) skips the trigonometry and gets the same rotation and angle again.
struct TurnMemo {
    uint32_t x = 0, y = 0;  // the bits of the turned unit x axis
    b2Rot q{};
    float angle = 0;  // angleOf(q)
    bool valid = false;
};

/// The Box2D side of one enabled Collider2D (collider_sync.cpp).
struct ColliderProxy {
    // Identity.
    PhysicsWorld::Impl* world = nullptr;
    Collider2D* collider = nullptr;
    ColliderKind kind = ColliderKind::Box;
    uint32_t serial = 0;  // registration order, never reused: orders pairs and hooks
    size_t slot = 0;      // its place in Impl::colliders

    // Attachment: the Box2D body the fixtures live on.
    BodyProxy* owner = nullptr;        // the nearest body; null: static, on ownBody
    b2Body* ownBody = nullptr;         // a static body of its own when it has no Rigidbody2D
    std::vector<b2Fixture*> fixtures;  // empty: out of the world
    bool resolved = false;             // owner looked up for bodyGeneration
    uint32_t bodyGeneration = 0;

    // Transform sync.
    bool versionSynced = false;
    uint32_t syncedVersion = 0;
    float depth = 0;  // world z of the object; casts filter on it
    int layer = 0;    // the object's physics layer the fixtures are filtered by

    // The field values the fixtures were built from; a change rebuilds them.
    struct BuiltFrom {
        Vec2 offset{0.f};
        bool trigger = false;
        const PhysicsMaterial2D* material = nullptr;
        PhysicsMaterial2D materialValues;
        Vec2 size{0.f};
        float radius = 0;
        std::vector<Vec2> points;
    } built;

    // The shape in the body's frame, and the object's place in that frame it was made for.
    ShapeGeometry geometry;
    bool hasGeometry = false;
    float relative[6] = {};  // the object's xy affine map in the body frame
    TurnMemo turn;           // of its own body's pose

    // A refused shape (degenerate or not simulated): no fixtures until fixed.
    bool noShape = false;
    std::string lastError;  // logged once per distinct refusal

    // The overlap pass (contacts.cpp): a reporter that did not move keeps its pairs.
    uint32_t shapeVersion = 0;  // bumped whenever fixtures are made or destroyed
    PairView seen;              // as of the last pass
    bool seenOnce = false;
    bool moved = false;    // this pass: differs from the last one
    bool requery = false;  // this pass: looks for its pairs in the tree again
    bool queried = false;  // this pass: has looked
    // Its fixture met two fixtures of one collider: which pair wins rests on the tree's order,
    // which can change while neither moves, so it looks again every pass.
    bool ordersByTree = false;

    b2Body* b2body() const { return owner ? owner->body : ownBody; }
    bool inWorld() const { return !fixtures.empty(); }
    bool trigger() const { return built.trigger; }
};

/// A touching pair, keyed by the two registration serials (a has the smaller one).
struct ContactPair {
    uint64_t key = 0;
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    b2Fixture* fa = nullptr;
    b2Fixture* fb = nullptr;
    b2Contact* contact = nullptr;  // Box2D's own contact, when it made one
    b2Manifold manifold{};         // our overlap pass, solid pairs
    bool flipped = false;          // contact / manifold has b's shape first
    bool trigger = false;
    bool announced = false;  // enter was delivered
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
    EventKind kind = EventKind::Enter;
    bool trigger = false;
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint32_t serialA = 0, serialB = 0;
    Collision2D forA, forB;
};

struct PhysicsWorld::Impl final : b2ContactFilter {
    explicit Impl(PhysicsWorld* s) : self(s), world(b2Vec2(0.f, -9.81f)) {
        world.SetContactFilter(this);
        world.SetAllowSleeping(false);
    }
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    bool ignores(int la, int lb) const { return (self->ignoreMatrix_[la] >> lb) & 1u; }

    PhysicsWorld* self;
    b2World world;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    // In registration order. A collider that goes leaves an empty place (a world's return
    // removes hundreds in one tick), closed up at the next sync; walks skip empty places.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    size_t emptyPlaces = 0;
    Graveyard<ColliderProxy> goneColliders;  // deleted a few a sync
    std::vector<ContactPair> previous;  // sorted by key
    std::vector<ContactPair> current;   // scratch of collectContacts, kept for its capacity
    std::vector<b2Fixture*> found;      // scratch of the overlap pass
    std::vector<ColliderProxy*> movedScratch;
    std::vector<ColliderProxy*> restingScratch;  // a few reporters that did not move
    std::vector<std::pair<uint64_t, size_t>> keyScratch;
    std::vector<ContactPair> fullScratch;  // debug check of the overlap pass
    bool pairsStale = true;  // the layer matrix changed: every collider counts as moved
    uint32_t nextSerial = 1;
    uint32_t bodyGeneration = 1;  // bumped when a body comes, goes or changes type
    bool scanned = false;
    bool refilterAll = false;
    bool newPairs = false;  // refiltered fixtures: Box2D must look for pairs again
};

inline ColliderProxy* proxyOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderProxy*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Key of a pair of colliders (a has the smaller serial).
inline uint64_t pairKey(const ColliderProxy* a, const ColliderProxy* b) {
    return (static_cast<uint64_t>(a->serial) << 32) | b->serial;
}

// Collider sync (collider_sync.cpp).
/// Removes the collider's fixtures (the body's mass is set again).
void destroyFixtures(ColliderProxy& cp);
/// Removes the fixtures and the collider's own static body.
void detachShape(ColliderProxy& cp, b2World& world);

// Contacts (contacts.cpp).
/// Manifold of two solid shapes, as Box2D's contact would compute it.
bool collideShapes(b2Fixture* fa, b2Fixture* fb, b2Manifold& m, bool& flipped);
/// Appends the touching pairs Box2D does not make: both bodies non-dynamic, and at least one
/// collider a trigger or on a kinematic body. Pairs of two colliders that have not moved since
/// the last call are taken from `impl.previous`; only reporters that moved, or that a moved
/// collider reaches, are looked up in the tree.
void collectReporterPairs(PhysicsWorld::Impl& impl, std::vector<ContactPair>& out);
/// The same pairs, every reporter looked up in the tree, in the order they are met.
void collectAllReporterPairs(PhysicsWorld::Impl& impl, std::vector<ContactPair>& out);

/// Calls fn(b2Fixture*) for every fixture whose fat box overlaps `box`.
template <class Fn>
void queryFixtures(PhysicsWorld::Impl& impl, const b2AABB& box, Fn&& fn) {
    // What b2World::QueryAABB does (the same walk of the same tree, so the same order), with
    // the callback inlined rather than called through two indirections per find.
    struct Wrap {
        const b2BroadPhase* broadPhase;
        std::remove_reference_t<Fn>* fn;
        bool QueryCallback(int32 proxyId) {
            (*fn)(static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture);
            return true;
        }
    };
    const b2BroadPhase& broadPhase = impl.world.GetContactManager().m_broadPhase;
    Wrap w{&broadPhase, &fn};
    broadPhase.Query(&w, box);
}

// Shapes (shape_geometry.cpp).
/// Collider kind of a component type.
ColliderKind colliderKindOf(const Collider2D& c);
/// Builds the shape of `c` (fields and world matrix) in the frame `pose`; false with a reason
/// when the shape is degenerate.
bool buildGeometry(const Collider2D& c, ColliderKind kind, const Mat4& world, Vec3 lossyScale,
                   const b2Transform& pose, ShapeGeometry& out, std::string& error);
/// Equal within a small tolerance.
bool sameGeometry(const ShapeGeometry& a, const ShapeGeometry& b);
/// The 2D pose (x, y, angle about z) of a transform.
b2Transform poseOf(const Transform& t);
/// poseOf(t), with angleOf of its rotation in `angle`.
b2Transform poseOf(const Transform& t, TurnMemo& memo, float& angle);

}  // namespace engine
