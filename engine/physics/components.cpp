/*
 * Registers the physics components' fields and implements the calls that game code makes on
 * Rigidbody2D and Collider2D. Enabling a component adds it to the PhysicsWorld, and its proxy then
 * links it to its Box2D objects. Velocities are kept in pending fields as well as on the body, so
 * they can be set before a body exists, while move targets are only stored for later. Angles are
 * in degrees here and in radians in Box2D.
 */
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_internal.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/shape_sweep.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(Rigidbody2D, "Rigidbody2D") {
    t.field("bodyType", &Rigidbody2D::bodyType);
    t.field("mass", &Rigidbody2D::mass);
    t.field("gravityScale", &Rigidbody2D::gravityScale);
}
ENGINE_DEFINE_TYPE(Collider2D, "Collider2D") {
    t.field("offset", &Collider2D::offset);
    t.field("isTrigger", &Collider2D::isTrigger);
}
ENGINE_DEFINE_TYPE(BoxCollider2D, "BoxCollider2D") {
    t.field("size", &BoxCollider2D::size);
}
ENGINE_DEFINE_TYPE(CircleCollider2D, "CircleCollider2D") {
    t.field("radius", &CircleCollider2D::radius);
}
ENGINE_DEFINE_TYPE(PolygonCollider2D, "PolygonCollider2D") {
    t.field("points", &PolygonCollider2D::points);
}
ENGINE_DEFINE_TYPE(EdgeCollider2D, "EdgeCollider2D") {
    t.field("points", &EdgeCollider2D::points);
}

void registerPhysicsTypes() {
    Rigidbody2D::staticType();
    Collider2D::staticType();
    BoxCollider2D::staticType();
    CircleCollider2D::staticType();
    PolygonCollider2D::staticType();
    EdgeCollider2D::staticType();
}

namespace {
// Multiplying turns radians into degrees and dividing goes back: 90 / 57.2958 is about 1.5708.
constexpr float kDegPerRad = 57.29577951308232f;

// Gives null both without a proxy and for a proxy whose body is not created yet, so callers need a
// single test.
b2Body* bodyOf(const BodyProxy* p) {
    return p ? p->body : nullptr;
}
}  // namespace

// Rigidbody2D ---------------------------------------------------------------------------

void Rigidbody2D::onEnable() {
    if (PhysicsWorld* w = findSystem<PhysicsWorld>()) w->addBody(*this);
}

void Rigidbody2D::onDisable() {
    // Goes through the proxy, so the component leaves the very world it joined; without a proxy
    // there is nothing to undo.
    if (proxy_) proxy_->world->self->removeBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
    // A kinematic body's velocity only changes when set, so the set value is the answer.
    if (bodyType == RigidbodyType2D::Kinematic) return pendingVelocity_;
    if (b2Body* b = bodyOf(proxy_)) {
        // While the proxy is marked as moving, the saved velocity is the answer, not what the body
        // holds at that moment.
        b2Vec2 v = proxy_->moving ? proxy_->savedVelocity : b->GetLinearVelocity();
        return {v.x, v.y};
    }
    return pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        logWarning(LogModule::Physics,
                   "Rigidbody2D '" + name() + "': velocity is not finite; ignored");
        return;
    }
    // Stored even when a body exists: syncBody starts a new body with it and applies it again when
    // a parked one wakes, since the call below has no effect on a static body.
    pendingVelocity_ = v;
    if (b2Body* b = bodyOf(proxy_)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    // A parked body is static in Box2D and would report zero, so the set value is returned.
    if (bodyType == RigidbodyType2D::Kinematic) return pendingAngularVelocity_;
    if (b2Body* b = bodyOf(proxy_)) return b->GetAngularVelocity() * kDegPerRad;
    return pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    pendingAngularVelocity_ = degreesPerSecond;
    if (b2Body* b = bodyOf(proxy_)) b->SetAngularVelocity(degreesPerSecond / kDegPerRad);
}

// The body's pose wins over the transform, so a transform moved directly shows here only after the
// next sync.
Vec2 Rigidbody2D::position() const {
    if (b2Body* b = bodyOf(proxy_)) return {b->GetPosition().x, b->GetPosition().y};
    Vec3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    Vec3 old = transform().position();
    transform().setPosition(Vec3(p.x, p.y, old.z));
    if (b2Body* b = bodyOf(proxy_)) {
        b->SetTransform(b2Vec2(p.x, p.y), b->GetAngle());
        proxy_->syncedVersion = transform().version();
        proxy_->synced = true;
    }
}

// Box2D's angle accumulates, so a body that has spun twice can read 720. Without a body the angle
// comes from a sine and cosine, which cannot hold whole turns.
float Rigidbody2D::rotation() const {
    if (b2Body* b = bodyOf(proxy_)) return b->GetAngle() * kDegPerRad;
    return angleOf(poseOf(transform()).q) * kDegPerRad;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    float current = rotation();
    // Turning by the difference about world Z keeps any tilt around the other axes: from 30 to 90
    // degrees the transform turns by 60.
    Quat turn = glm::angleAxis((degrees - current) / kDegPerRad, Vec3(0.f, 0.f, 1.f));
    transform().setRotation(turn * transform().rotation());
    if (b2Body* b = bodyOf(proxy_)) {
        b->SetTransform(b->GetPosition(), degrees / kDegPerRad);
        proxy_->syncedVersion = transform().version();
        proxy_->synced = true;
    }
}

// Moves nothing yet: the flag makes kinematicActive true, which keeps the body from being parked
// or unparks it. A second call before the target is used replaces the first.
void Rigidbody2D::movePosition(Vec2 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    hasMoveRotation_ = true;
    moveRotationTarget_ = degrees;
}

// Collider2D ----------------------------------------------------------------------------

void Collider2D::onEnable() {
    if (PhysicsWorld* w = findSystem<PhysicsWorld>()) w->addCollider(*this);
}

void Collider2D::onDisable() {
    if (proxy_) proxy_->world->self->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::hasShape() const {
    return proxy_ && proxy_->inWorld();
}

bool Collider2D::overlapPoint(Vec2 point) const {
    if (!proxy_) return false;
    // Transforms changed since the last sync have to reach the fixtures before they are tested.
    proxy_->world->self->syncTransforms();
    // The proxy is checked again because the sync ran in between. An edge has no inside, so no
    // point overlaps it.
    if (!proxy_ || proxy_->kind == ColliderKind::Edge) return false;
    // A distance of zero counts, so a point exactly on the outline overlaps; one matching fixture
    // is enough.
    for (b2Fixture* f : proxy_->fixtures)
        if (distanceToShape(*f->GetShape(), 0, f->GetBody()->GetTransform(),
                            b2Vec2(point.x, point.y), nullptr) <= 0.f)
            return true;
    return false;
}

}  // namespace engine
