#pragma once
// 2D physics on Box2D: bodies, colliders, materials, contacts and triggers, casts, layers. It
// owns one b2World per PhysicsWorld system; it does not do joints, sleeping or continuous
// collision between code-moved objects.
//
// Invariants (checked by ENGINE_ASSERT after every sync and step):
// - Every enabled Rigidbody2D on an active object has one Box2D body, made at the first sync
//   after it is enabled and destroyed when it is disabled. Every enabled collider on an active
//   object has its fixtures on the Box2D body of its nearest Rigidbody2D (self or ancestor), or,
//   without one, on a static Box2D body of its own. A collider whose nearest body is disabled
//   has no fixtures.
// - Every Box2D body is enabled, so every fixture is in Box2D's broad phase: casts, overlap
//   queries and Box2D's own contacts see exactly the colliders that have a shape.
// - Box2D's body type is the component's as of the last sync, except that an idle kinematic
//   body (no velocity and no move: when made, or after 30 steps without either) is parked:
//   Box2D holds it as a static body (it moves the same, not at all, and the solver skips it)
//   until a velocity, a move or a type change wakes it. A parked body raises every hook a
//   kinematic one does.
// - Who finds a touching pair: Box2D's contact list when either body is dynamic; our overlap
//   pass over Box2D's broad phase when neither is (Box2D makes no such contacts) and at least
//   one collider is a trigger or on a kinematic body. Two static solid colliders never touch.
// - Hooks are raised by the world only: after the step (never inside it) for the pairs found
//   there, in the order exits, enters, stays, each by serial order; and at once, as exits, for
//   the pairs of a collider that leaves the world. Inside a hook every call is safe: casts,
//   destroy, enabling or disabling colliders and bodies, moving objects (picked up at the next
//   sync).
//
// Ownership and timing:
// - A collider belongs to the nearest Rigidbody2D on its object or an ancestor; without one it
//   is static. A collider whose nearest body is disabled has no shape (the body is not simulated).
// - Transforms moved by code are synced into Box2D before each step and before each cast; the
//   collider's shape uses the object's world position, rotation about z and lossy scale.
//   Public fields (size, radius, points, offset, isTrigger, sharedMaterial, body settings) are
//   read at that sync too, so changing them takes effect at the next step or cast.
// - Hooks (onCollisionEnter2D ... onTriggerExit2D) are delivered after the step to the enabled
//   behaviours of both colliders' objects, and of the body's object when the collider sits on
//   a child. Pairs where neither body is dynamic (code-moved heads, traps, sensors) get their
//   contacts from our own overlap pass, so they raise the same hooks.
// - Disabling, destroying or deactivating a collider takes it out of the world at once (the
//   next cast no longer sees it) and raises the exit hooks right then, while the collider's
//   memory is still valid; its own object's behaviours get them only when still enabled.
// - A trigger pair is one where either collider is a trigger; it raises only trigger hooks.
// - Degenerate shapes (zero size, fewer than 3 polygon points, more than 8, non-convex or
//   collinear polygons, a zero scale axis) are refused with one log line and leave the
//   collider without a shape until fixed.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
struct ColliderProxy;
struct BodyProxy;
struct ContactPair;
struct ContactEvent;

/// Surface values shared by colliders: friction (combined as sqrt(a*b)) and bounciness
/// (combined as max). Edits are picked up at the next sync.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Behaviour {
    ENGINE_TYPE(Rigidbody2D, Behaviour)

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Kilograms; the collider shapes only give the centre and the spread of the mass.
    float mass = 1.f;
    float gravityScale = 1.f;

    /// World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    /// World position of the body (the object's x, y).
    Vec2 position() const;
    /// Teleports the body and its object; contacts follow at the next step.
    void setPosition(Vec2 p);
    /// Rotation about z in degrees.
    float rotation() const;
    void setRotation(float degrees);
    /// Moves to `target` during the next step (kinematic motion that sweeps and makes
    /// contacts); a later call before the step replaces the target. Kept while time is stopped.
    void movePosition(Vec2 target);
    /// Turns to `degrees` during the next step, like movePosition.
    void moveRotation(float degrees);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    BodyProxy* proxy_ = nullptr;
    Vec2 pendingVelocity_{0.f};
    float pendingAngularVelocity_ = 0.f;
    bool hasMoveTarget_ = false;
    bool hasMoveRotation_ = false;
    Vec2 moveTarget_{0.f};
    float moveRotationTarget_ = 0.f;
};

/// Base of the four collider kinds. Its enabled flag (Behaviour::setEnabled) puts the collider
/// in the world or takes it out.
class Collider2D : public Behaviour {
    ENGINE_TYPE(Collider2D, Behaviour)

    /// Shape offset in the object's local space (scaled with it).
    Vec2 offset{0.f};
    bool isTrigger = false;
    /// Null uses the default material (friction 0.4, bounciness 0).
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    /// The body this collider belongs to (nearest on self or ancestors); null when static.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider is in the world with a valid shape.
    bool hasShape() const;
    /// True when the world point lies inside the shape (edges contain no point).
    bool overlapPoint(Vec2 point) const;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider2D() = default;

private:
    friend class PhysicsWorld;
    friend struct ColliderProxy;
    ColliderProxy* proxy_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
    ENGINE_TYPE(BoxCollider2D, Collider2D)
    /// Full width and height in local units.
    Vec2 size{1.f, 1.f};
};

class CircleCollider2D final : public Collider2D {
    ENGINE_TYPE(CircleCollider2D, Collider2D)
    /// Local units; scaled by the larger of |scale.x| and |scale.y|.
    float radius = 0.5f;
};

class PolygonCollider2D final : public Collider2D {
    ENGINE_TYPE(PolygonCollider2D, Collider2D)
    /// One convex outline of 3 to 8 local points, either winding.
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

class EdgeCollider2D final : public Collider2D {
    ENGINE_TYPE(EdgeCollider2D, Collider2D)
    /// Two-sided line strip of at least 2 local points.
    std::vector<Vec2> points{{-0.5f, 0.f}, {0.5f, 0.f}};
};

struct ContactPoint2D {
    Vec2 point{0.f};
    /// Unit normal pointing from the other collider toward the receiving one.
    Vec2 normal{0.f};
};

/// A contact as a receiver sees it. Pointers are valid only during the hook.
struct Collision2D {
    Collider2D* collider = nullptr;     // the other collider
    Collider2D* ownCollider = nullptr;  // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;   // the other collider's body, if any
    GameObject* gameObject = nullptr;   // the other collider's object
    Vec2 relativeVelocity{0.f};         // other body's velocity minus own (units/s)
    int contactCount = 0;               // 0 to 2
    ContactPoint2D contacts[2];
};

/// Result of a cast. `collider` is a ref, so a stored hit is safe after its target dies.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point{0.f};     // where the shape was met (the origin for a start-inside hit)
    Vec2 centroid{0.f};  // centre of the cast circle at contact (= point for rays)
    Vec2 normal{0.f};    // surface normal; minus the direction for a start-inside hit
    float distance = 0;  // travelled from the origin
    float fraction = 0;  // distance / the cast's (clamped) maximum distance
    explicit operator bool() const { return collider.get() != nullptr; }
};

/// The 2D physics world: an engine system (tick step 2).
class PhysicsWorld final : public System {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Longer (or infinite) cast distances are clamped to this many units.
    static constexpr float kMaxCastDistance = 100000.f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const { return gravity_; }
    /// World units per second squared; default (0, -9.81).
    void setGravity(Vec2 g);
    /// Whether casts and overlap queries see triggers (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Collision matrix ----------------------------------------------------------------
    /// Makes layers a and b ignore (or again meet) each other in contacts; casts are not
    /// affected. Indices outside 0..31 are logged and ignored.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    /// Bit n set when `layer` and n collide; 0 for an index outside 0..31.
    uint32_t collisionMask(int layer) const;

    // Queries (each first syncs moved transforms) ----------------------------------------
    // Directions need not be unit length; with a zero direction only start-inside hits are
    // found. minDepth/maxDepth bound the z of the colliders' objects. A negative or NaN
    // distance is 0; an infinite one is kMaxCastDistance.
    /// Nearest hit along the ray; a collider containing the origin is hit at fraction 0.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         uint32_t layerMask = LayerMask::kAllLayers, float minDepth = -kInfinity,
                         float maxDepth = kInfinity);
    /// Every collider along the ray, nearest first (start-inside ones first, at fraction 0).
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         uint32_t layerMask = LayerMask::kAllLayers,
                                         float minDepth = -kInfinity, float maxDepth = kInfinity);
    /// Nearest hit of a circle of `radius` swept along the direction (exact at any length).
    RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                            uint32_t layerMask = LayerMask::kAllLayers, float minDepth = -kInfinity,
                            float maxDepth = kInfinity);
    std::vector<RaycastHit2D> circleCastAll(Vec2 origin, float radius, Vec2 direction,
                                            float distance = kInfinity,
                                            uint32_t layerMask = LayerMask::kAllLayers,
                                            float minDepth = -kInfinity,
                                            float maxDepth = kInfinity);
    /// A ray that can only hit `collider` (layers and the trigger setting do not apply).
    RaycastHit2D raycastCollider(const Collider2D& collider, Vec2 origin, Vec2 direction,
                                 float distance = kInfinity);
    /// First collider (in creation order) containing the point; null when none.
    Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = LayerMask::kAllLayers,
                             float minDepth = -kInfinity, float maxDepth = kInfinity);
    /// Every collider containing the point, in creation order.
    std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = LayerMask::kAllLayers,
                                             float minDepth = -kInfinity,
                                             float maxDepth = kInfinity);
    /// First collider (in creation order) touching the circle; null when none.
    Collider2D* overlapCircle(Vec2 center, float radius, uint32_t layerMask = LayerMask::kAllLayers,
                              float minDepth = -kInfinity, float maxDepth = kInfinity);
    std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = LayerMask::kAllLayers,
                                              float minDepth = -kInfinity,
                                              float maxDepth = kInfinity);

    /// Brings Box2D up to date with moved transforms and edited fields (casts call it).
    void syncTransforms();
    /// Steps by `dt` seconds and delivers the hooks; onPhysics calls it with the scaled delta.
    void step(float dt);

    void onPhysics(Engine& engine) override;

    // Called by the components.
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& b);
    void removeBody(Rigidbody2D& b);

    struct Impl;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    void scan();
    void syncBody(BodyProxy& bp);
    void applyMass(BodyProxy& bp);
    static bool kinematicActive(const Rigidbody2D& rb);
    void syncCollider(ColliderProxy& cp);
    void writeBack(BodyProxy& bp);
    void collectContacts();
    void fillCollisions(const ContactPair& p, Collision2D& forA, Collision2D& forB);
    void deliver(const ContactEvent& e);
    bool registered(const Collider2D* c, uint32_t serial) const;
    /// Asserts the invariants listed at the top of this header.
    void checkInvariants() const;

    std::unique_ptr<Impl> impl_;
    Vec2 gravity_{0.f, -9.81f};
    bool queriesHitTriggers_ = true;
    uint32_t ignoreMatrix_[LayerMask::kLayerCount] = {};
};

}  // namespace engine
