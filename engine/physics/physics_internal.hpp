#pragma once
// Private state of the physics module: Box2D objects behind the public components.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/physics/physics.hpp"

namespace engine {

enum class ColliderKind { Box, Circle, Polygon, Edge };

/// A collider's shape in the frame of the Box2D body it is attached to.
struct ShapeGeometry {
    ColliderKind kind = ColliderKind::Box;
    std::vector<b2Vec2> vertices;  // polygon outline (CCW) or edge strip
    b2Vec2 center{0, 0};           // circle
    float radius = 0;              // circle
};

struct BodyProxy {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    uint32_t syncedVersion = 0;
    bool synced = false;
    RigidbodyType2D appliedType = RigidbodyType2D::Dynamic;
    // An idle kinematic body is parked as static in Box2D: it acts the same (it never moves
    // by itself) and Box2D skips it when solving, which a scene of code-moved heads needs.
    bool parked = false;
    int idleSteps = 0;
    float appliedMass = -1;
    float appliedGravityScale = 1;
    bool massDirty = true;
    b2Vec2 lastPosition{0, 0};  // pose last synced or written back
    float lastAngle = 0;
    bool massWarned = false;
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
    bool moving = false;  // a move target was applied for this step
    b2Vec2 moveTarget{0, 0};
    float moveAngle = 0;
    int nearUntil = -1;  // non-dynamic: kept in Box2D's broad phase up to this step
};

struct ColliderProxy {
    PhysicsWorld::Impl* world = nullptr;
    Collider2D* collider = nullptr;
    ColliderKind kind = ColliderKind::Box;
    uint32_t serial = 0;         // registration order, never reused
    BodyProxy* owner = nullptr;  // null: static, on ownBody
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    bool resolved = false;  // owner looked up for the current body generation
    uint32_t bodyGeneration = 0;
    bool versionSynced = false;
    uint32_t syncedVersion = 0;
    bool noShape = false;   // refused or not simulated
    std::string lastError;  // logged once per distinct refusal
    float depth = 0;        // world z of the object
    int layer = 0;
    // Field values the current fixtures were built from.
    Vec2 offset{0.f};
    bool trigger = false;
    const PhysicsMaterial2D* material = nullptr;
    PhysicsMaterial2D materialValues;
    Vec2 size{0.f};
    float radius = 0;
    std::vector<Vec2> points;
    ShapeGeometry geometry;
    bool hasGeometry = false;
    float relative[6] = {};  // object's xy affine map in the body frame the geometry used
    // Non-dynamic colliders: one proxy per fixture in the world's code tree.
    std::vector<int32> codeIds;
    b2Transform codeXf;  // body pose the proxies' boxes were computed at
    bool codeReporter = false;
    int nearUntil = -1;  // own static body: kept in Box2D's broad phase up to this step

    b2Body* b2body() const;
    bool inWorld() const { return !fixtures.empty(); }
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

/// A fixture of a non-dynamic collider in the code tree (indexed by tree proxy id).
struct CodeProxy {
    ColliderProxy* cp = nullptr;  // null: free slot
    b2Fixture* fixture = nullptr;
    b2AABB aabb{};          // exact box
    bool moved = false;     // fat box changed since the last pair search
    bool reporter = false;  // kinematic or trigger: raises hooks with other non-dynamic ones
};

/// Two code proxies whose fat boxes overlap (a < b, tree ids).
struct CodePair {
    int32 a = 0, b = 0;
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
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<ContactPair> previous;  // sorted by key
    std::vector<ContactPair> current;   // scratch of collectContacts, kept for its capacity
    // Code-moved non-dynamic colliders live in a tree of our own; their Box2D bodies are
    // disabled (out of Box2D's broad phase) unless a dynamic body comes near.
    b2DynamicTree codeTree;
    std::vector<CodeProxy> codeProxies;  // by tree id
    std::vector<int32> codeMoved;
    std::vector<CodePair> codePairs;
    std::unordered_set<uint64_t> codePairIds;
    int stepCount = 0;
    uint32_t nextSerial = 1;
    uint32_t bodyGeneration = 1;
    bool scanned = false;
    bool refilterAll = false;
    bool newPairs = false;
};

inline ColliderProxy* proxyOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderProxy*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The code tree (code_broadphase.cpp).
/// Drops the collider's code proxies and the candidate pairs they were in.
void destroyCodeProxies(ColliderProxy& cp);
/// Brings the collider's code proxies up to date with its fixtures and body pose; to be
/// called whenever either may have changed.
void syncCodeProxies(PhysicsWorld::Impl& impl, ColliderProxy& cp);
/// syncCodeProxies for every collider (after the step moved bodies).
void syncCodeTree(PhysicsWorld::Impl& impl);
/// Keeps Box2D bodies of non-dynamic colliders in Box2D's broad phase only near dynamic bodies.
void updateHosts(PhysicsWorld::Impl& impl);
/// Appends the touching pairs of two non-dynamic colliders (their hooks come from us).
void collectCodePairs(PhysicsWorld::Impl& impl, std::vector<ContactPair>& out);
/// Calls fn(b2Fixture*) for every fixture whose box overlaps `box`, once each.
template <class Fn>
void queryFixtures(PhysicsWorld::Impl& impl, const b2AABB& box, Fn&& fn);
/// Manifold of two solid shapes, as Box2D's contact would compute it.
bool collideShapes(b2Fixture* fa, b2Fixture* fb, b2Manifold& m, bool& flipped);
/// Key of a pair of colliders (a has the smaller serial).
inline uint64_t pairKey(const ColliderProxy* a, const ColliderProxy* b) {
    return (static_cast<uint64_t>(a->serial) << 32) | b->serial;
}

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

template <class Fn>
void queryFixtures(PhysicsWorld::Impl& impl, const b2AABB& box, Fn&& fn) {
    struct Wrap final : b2QueryCallback {
        Fn* fn;
        bool ReportFixture(b2Fixture* f) override {
            // Non-dynamic fixtures come from the code tree (a nearby one is in both).
            const ColliderProxy* cp = proxyOf(f);
            if (cp && !cp->codeIds.empty()) return true;
            (*fn)(f);
            return true;
        }
    } w;
    w.fn = &fn;
    impl.world.QueryAABB(&w, box);
    struct TreeWrap {
        PhysicsWorld::Impl* impl;
        Fn* fn;
        bool QueryCallback(int32 id) {
            const CodeProxy& p = impl->codeProxies[static_cast<size_t>(id)];
            if (b2TestOverlap(p.aabb, box)) (*fn)(p.fixture);
            return true;
        }
        b2AABB box;
    } t{&impl, &fn, box};
    impl.codeTree.Query(&t, box);
}

}  // namespace engine
