// Body sync: Rigidbody2D components to Box2D bodies and back. A kinematic body idle for
// kParkAfterIdleSteps steps is parked as a static Box2D body (see physics.hpp).
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {
namespace {

constexpr int kParkAfterIdleSteps = 30;  // half a second without velocity or moves

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

// The first call creates the Box2D body and returns. Later calls push only what differs from the
// values kept in the proxy: type or parking, gravity scale, mass and pose. Pose goes by the
// transform's version, which writeBack also records, so the solver's own results are not sent back
// as outside moves.
void PhysicsWorld::syncBody(BodyProxy& bp) {
    Rigidbody2D& rb = *bp.rb;
    Transform& t = rb.transform();
    if (!bp.body) {
        b2Transform pose = poseOf(t);
        b2BodyDef def;
        // A kinematic body with nothing to do starts parked at once, without waiting out the idle
        // steps.
        bp.parked = rb.bodyType == RigidbodyType2D::Kinematic && !kinematicActive(rb);
        def.type = bp.parked ? b2_staticBody : toB2(rb.bodyType);
        def.position = pose.p;
        def.angle = angleOf(pose.q);
        def.allowSleep = false;  // a sleeping body would stop raising stay and exit
        def.gravityScale = std::isfinite(rb.gravityScale) ? rb.gravityScale : 1.f;
        def.linearVelocity = b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
        def.angularVelocity = rb.pendingAngularVelocity_ * kRadPerDeg;
        // Box2D keeps this raw address, so the proxy must not move in memory while the body lives.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&bp);
        bp.body = impl_->world.CreateBody(&def);
        bp.appliedType = rb.bodyType;
        bp.appliedGravityScale = def.gravityScale;
        bp.massDirty = true;
        bp.synced = true;
        bp.syncedVersion = t.version();
        bp.lastPosition = pose.p;
        bp.lastAngle = def.angle;
        ++impl_->bodyGeneration;
        return;
    }
    // Between the two limits the state stays as it was: an unparked body idle for 12 steps stays
    // kinematic, one at 30 is parked, and any velocity or move target unparks it on the next sync.
    bool park = bp.parked;
    if (rb.bodyType != RigidbodyType2D::Kinematic)
        park = false;
    else if (kinematicActive(rb))
        park = false;
    else if (bp.idleSteps >= kParkAfterIdleSteps)
        park = true;
    if (rb.bodyType != bp.appliedType || park != bp.parked) {
        bp.body->SetType(park ? b2_staticBody : toB2(rb.bodyType));
        // Box2D ignores velocities set on a static body, so those set while parked exist only in
        // the pending fields and must be applied after SetType.
        if (bp.parked && !park) {
            bp.body->SetLinearVelocity(b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y));
            bp.body->SetAngularVelocity(rb.pendingAngularVelocity_ * kRadPerDeg);
        }
        if (rb.bodyType != bp.appliedType) ++impl_->bodyGeneration;  // colliders re-sort
        bp.appliedType = rb.bodyType;
        bp.parked = park;
        bp.idleSteps = 0;
        // SetType recomputes the mass from the fixtures, which discards the value applyMass had
        // set.
        bp.massDirty = true;
    }
    if (rb.gravityScale != bp.appliedGravityScale && std::isfinite(rb.gravityScale)) {
        bp.body->SetGravityScale(rb.gravityScale);
        bp.appliedGravityScale = rb.gravityScale;
    }
    if (rb.mass != bp.appliedMass) bp.massDirty = true;
    if (!bp.synced || t.version() != bp.syncedVersion) {
        b2Transform pose = poseOf(t);
        float angle = angleOf(pose.q);
        if (!samePose(pose.p, angle, bp.body->GetPosition(), bp.body->GetAngle()))
            bp.body->SetTransform(pose.p, angle);
        bp.lastPosition = bp.body->GetPosition();
        bp.lastAngle = bp.body->GetAngle();
        bp.synced = true;
        bp.syncedVersion = t.version();
    }
}

bool PhysicsWorld::kinematicActive(const Rigidbody2D& rb) {
    return rb.pendingVelocity_ != Vec2(0.f) || rb.pendingAngularVelocity_ != 0.f ||
           rb.hasMoveTarget_ || rb.hasMoveRotation_;
}

// Fixtures have density 1, so ResetMassData yields the shapes' own mass, centre and inertia, which
// are then scaled to the requested mass. A 2 by 1 box weighs 2; for a mass of 5 its inertia is
// multiplied by 2.5 and the centre stays.
void PhysicsWorld::applyMass(BodyProxy& bp) {
    bp.massDirty = false;
    Rigidbody2D& rb = *bp.rb;
    bp.appliedMass = rb.mass;
    if (bp.body->GetType() != b2_dynamicBody) return;
    float m = rb.mass;
    if (!std::isfinite(m) || m <= 0.f) {
        if (!bp.massWarned)
            logWarning(LogModule::Physics, "Rigidbody2D '" + rb.name() + "': mass " +
                                               std::to_string(m) + " is not positive; using 1");
        bp.massWarned = true;
        m = 1.f;
    }
    bp.body->ResetMassData();
    b2MassData md;
    bp.body->GetMassData(&md);
    if (md.mass > 0.f) {
        md.I *= m / md.mass;
    } else {
        // With no shape area there is nothing to scale, so the mass sits at the body's origin,
        // without inertia.
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = m;
    bp.body->SetMassData(&md);
}

void PhysicsWorld::writeBack(BodyProxy& bp) {
    if (bp.body->GetType() == b2_staticBody) return;
    b2Vec2 p = bp.body->GetPosition();
    float angle = bp.body->GetAngle();
    if (samePose(p, angle, bp.lastPosition, bp.lastAngle)) return;
    Transform& t = bp.rb->transform();
    // Only the change of angle is applied, about world Z, so a tilt around the other axes
    // survives: from 0.5 to 0.7 radians the transform turns by 0.2.
    float turn = angle - bp.lastAngle;
    Vec3 old = t.position();
    t.setPosition(Vec3(p.x, p.y, old.z));
    if (turn != 0.f) t.setRotation(glm::angleAxis(turn, Vec3(0.f, 0.f, 1.f)) * t.rotation());
    bp.lastPosition = p;
    bp.lastAngle = angle;
    // Read after both setters, since each may raise the version; an older value would make
    // syncBody take this write for an outside move.
    bp.syncedVersion = t.version();
}

}  // namespace engine
