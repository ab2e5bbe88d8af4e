#pragma once
// Private state of the physics module: Box2D objects behind the public components.
#include <box2d/box2d.h>

#include <memory>
#include <string>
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
    uint32_t nextSerial = 1;
    uint32_t bodyGeneration = 1;
    bool scanned = false;
    bool refilterAll = false;
    bool newPairs = false;
};

inline ColliderProxy* proxyOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderProxy*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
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

}  // namespace engine
