#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {
namespace {

constexpr float kRadPerDeg = 0.017453292519943295f;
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

bool samePose(b2Vec2 p, float angle, b2Vec2 q, float angleQ) {
    return std::fabs(p.x - q.x) <= 1e-6f && std::fabs(p.y - q.y) <= 1e-6f &&
           std::fabs(angle - angleQ) <= 1e-6f;
}

std::string describe(const Collider2D& c) {
    return c.type().name + " on '" + c.name() + "'";
}

void destroyFixtures(ColliderProxy& cp) {
    destroyCodeProxies(cp);
    for (b2Fixture* f : cp.fixtures) {
        b2Body* body = f->GetBody();
        body->DestroyFixture(f);
    }
    if (!cp.fixtures.empty() && cp.owner) cp.owner->massDirty = true;
    cp.fixtures.clear();
}

void detachShape(ColliderProxy& cp, b2World& world) {
    destroyFixtures(cp);
    if (cp.ownBody) world.DestroyBody(cp.ownBody);
    cp.ownBody = nullptr;
    cp.hasGeometry = false;
}

void createFixtures(ColliderProxy& cp, b2Body* body) {
    destroyFixtures(cp);
    b2FixtureDef def;
    def.density = 1.f;
    def.friction = cp.materialValues.friction;
    def.restitution = cp.materialValues.bounciness;
    def.isSensor = cp.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&cp);
    const ShapeGeometry& g = cp.geometry;
    switch (g.kind) {
        case ColliderKind::Circle: {
            b2CircleShape s;
            s.m_p = g.center;
            s.m_radius = g.radius;
            def.shape = &s;
            cp.fixtures.push_back(body->CreateFixture(&def));
            break;
        }
        case ColliderKind::Box:
        case ColliderKind::Polygon: {
            b2PolygonShape s;
            s.Set(g.vertices.data(), static_cast<int32>(g.vertices.size()));
            def.shape = &s;
            cp.fixtures.push_back(body->CreateFixture(&def));
            break;
        }
        case ColliderKind::Edge: {
            for (size_t i = 0; i + 1 < g.vertices.size(); ++i) {
                b2EdgeShape s;
                s.SetTwoSided(g.vertices[i], g.vertices[i + 1]);
                def.shape = &s;
                cp.fixtures.push_back(body->CreateFixture(&def));
            }
            break;
        }
    }
    if (cp.owner) cp.owner->massDirty = true;
}

// Compares the fields the fixtures were built from and refreshes the cache; true on change.
bool fieldsChanged(ColliderProxy& cp) {
    const Collider2D& c = *cp.collider;
    bool changed = false;
    auto upd = [&changed](auto& cached, const auto& now) {
        if (!(cached == now)) {
            cached = now;
            changed = true;
        }
    };
    upd(cp.offset, c.offset);
    upd(cp.trigger, c.isTrigger);
    const PhysicsMaterial2D* m = c.sharedMaterial.get();
    upd(cp.material, m);
    PhysicsMaterial2D values = m ? *m : PhysicsMaterial2D{};
    upd(cp.materialValues.friction, values.friction);
    upd(cp.materialValues.bounciness, values.bounciness);
    switch (cp.kind) {
        case ColliderKind::Box:
            upd(cp.size, static_cast<const BoxCollider2D&>(c).size);
            break;
        case ColliderKind::Circle:
            upd(cp.radius, static_cast<const CircleCollider2D&>(c).radius);
            break;
        case ColliderKind::Polygon:
            upd(cp.points, static_cast<const PolygonCollider2D&>(c).points);
            break;
        case ColliderKind::Edge:
            upd(cp.points, static_cast<const EdgeCollider2D&>(c).points);
            break;
    }
    return changed;
}

// A disabled kinematic body is not solved by Box2D; it moves the way Box2D would move it.
void integrateKinematic(b2Body& body, float dt) {
    b2Vec2 v = body.GetLinearVelocity();
    float w = body.GetAngularVelocity();
    b2Vec2 move = dt * v;
    if (b2Dot(move, move) > b2_maxTranslationSquared) {
        v *= b2_maxTranslation / move.Length();
        body.SetLinearVelocity(v);
    }
    float turn = dt * w;
    if (turn * turn > b2_maxRotationSquared) {
        w *= b2_maxRotation / std::fabs(turn);
        body.SetAngularVelocity(w);
    }
    if (v.x == 0.f && v.y == 0.f && w == 0.f) return;
    body.SetTransform(body.GetPosition() + dt * v, body.GetAngle() + dt * w);
}

Vec2 bodyVelocity(const ColliderProxy* cp) {
    if (!cp || cp->fixtures.empty()) return Vec2(0.f);
    b2Vec2 v = cp->fixtures.front()->GetBody()->GetLinearVelocity();
    return {v.x, v.y};
}

}  // namespace

// Edge-edge never touches.
bool collideShapes(b2Fixture* fa, b2Fixture* fb, b2Manifold& m, bool& flipped) {
    const b2Shape* sa = fa->GetShape();
    const b2Shape* sb = fb->GetShape();
    flipped = false;
    // Box2D's collide functions take the "higher" shape type first: polygon > edge > circle.
    auto rank = [](b2Shape::Type t) {
        return t == b2Shape::e_polygon ? 2 : t == b2Shape::e_edge ? 1 : 0;
    };
    if (rank(sa->GetType()) < rank(sb->GetType())) {
        std::swap(sa, sb);
        std::swap(fa, fb);
        flipped = true;
    }
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    m.pointCount = 0;
    auto ta = sa->GetType();
    auto tb = sb->GetType();
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa,
                         static_cast<const b2CircleShape*>(sb), xb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                  static_cast<const b2CircleShape*>(sb), xb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                          static_cast<const b2PolygonShape*>(sb), xb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_edge)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(sb), xb,
                                static_cast<const b2PolygonShape*>(sa), xa),
            flipped = !flipped;
    else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(sa), xa,
                               static_cast<const b2CircleShape*>(sb), xb);
    return m.pointCount > 0;
}

bool PhysicsWorld::registered(const Collider2D* c, uint32_t serial) const {
    return c->isAlive() && c->proxy_ && c->proxy_->serial == serial;
}

b2Body* ColliderProxy::b2body() const {
    return owner ? owner->body : ownBody;
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderProxy* a = proxyOf(fa);
    ColliderProxy* b = proxyOf(fb);
    if (!a || !b) return true;
    return !ignores(a->layer, b->layer);
}

// PhysicsWorld --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld::~PhysicsWorld() {
    for (auto& cp : impl_->colliders)
        cp->collider->proxy_ = nullptr;
    for (auto& bp : impl_->bodies)
        bp->rb->proxy_ = nullptr;
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        logWarning(LogModule::Physics, "PhysicsWorld: gravity is not finite; ignored");
        return;
    }
    gravity_ = g;
    impl_->world.SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
        logWarning(LogModule::Physics, "PhysicsWorld: ignoreLayerCollision(" + std::to_string(a) +
                                           ", " + std::to_string(b) +
                                           ") outside layers 0..31; ignored");
        return;
    }
    if (ignore) {
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
    impl_->refilterAll = true;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (ignoreMatrix_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::collisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return 0;
    return ~ignoreMatrix_[layer];
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    if (rb.proxy_) return;
    auto bp = std::make_unique<BodyProxy>();
    bp->world = impl_.get();
    bp->rb = &rb;
    rb.proxy_ = bp.get();
    impl_->bodies.push_back(std::move(bp));
    ++impl_->bodyGeneration;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    BodyProxy* bp = rb.proxy_;
    if (!bp) return;
    for (auto& cp : impl_->colliders) {
        if (cp->owner != bp) continue;
        destroyFixtures(*cp);
        cp->owner = nullptr;
        cp->hasGeometry = false;
        cp->resolved = false;
    }
    if (bp->body) {
        b2Vec2 v = bp->body->GetLinearVelocity();
        rb.pendingVelocity_ = {v.x, v.y};
        impl_->world.DestroyBody(bp->body);
    }
    rb.proxy_ = nullptr;
    auto& v = impl_->bodies;
    v.erase(std::find_if(v.begin(), v.end(), [bp](auto& p) { return p.get() == bp; }));
    ++impl_->bodyGeneration;
}

void PhysicsWorld::addCollider(Collider2D& c) {
    if (c.proxy_) return;
    auto cp = std::make_unique<ColliderProxy>();
    cp->world = impl_.get();
    cp->collider = &c;
    cp->kind = colliderKindOf(c);
    cp->serial = impl_->nextSerial++;
    cp->layer = c.gameObject().layer();
    c.proxy_ = cp.get();
    impl_->colliders.push_back(std::move(cp));
}

void PhysicsWorld::removeCollider(Collider2D& c) {
    ColliderProxy* cp = c.proxy_;
    if (!cp) return;
    detachShape(*cp, impl_->world);
    // Pairs it was in end now; exits go out while every collider's memory is still valid.
    std::vector<ContactEvent> exits;
    auto& prev = impl_->previous;
    for (auto& p : prev) {
        if (p.a != cp && p.b != cp) continue;
        if (!p.announced) continue;
        ContactEvent e;
        e.kind = EventKind::Exit;
        e.trigger = p.trigger;
        e.a = p.a->collider;
        e.b = p.b->collider;
        e.serialA = p.a->serial;
        e.serialB = p.b->serial;
        exits.push_back(e);
    }
    prev.erase(std::remove_if(prev.begin(), prev.end(),
                              [cp](const ContactPair& p) { return p.a == cp || p.b == cp; }),
               prev.end());
    c.proxy_ = nullptr;
    auto& v = impl_->colliders;
    v.erase(std::find_if(v.begin(), v.end(), [cp](auto& p) { return p.get() == cp; }));
    for (auto& e : exits)
        deliver(e);
}

void PhysicsWorld::scan() {
    impl_->scanned = true;
    Engine* e = Engine::current();
    if (!e) return;
    for (GameObject* go : e->allObjects()) {
        if (!go->isAlive() || !go->activeInHierarchy()) continue;
        for (auto& comp : go->components()) {
            if (!comp->isAlive()) continue;
            if (comp->type().isA(Rigidbody2D::staticType())) {
                auto* rb = static_cast<Rigidbody2D*>(comp.get());
                if (rb->isActiveAndEnabled()) addBody(*rb);
            } else if (comp->type().isA(Collider2D::staticType())) {
                auto* c = static_cast<Collider2D*>(comp.get());
                if (c->isActiveAndEnabled()) addCollider(*c);
            }
        }
    }
}

void PhysicsWorld::syncBody(BodyProxy& bp) {
    Rigidbody2D& rb = *bp.rb;
    Transform& t = rb.transform();
    if (!bp.body) {
        b2Transform pose = poseOf(t);
        b2BodyDef def;
        bp.parked = rb.bodyType == RigidbodyType2D::Kinematic && !kinematicActive(rb);
        def.type = bp.parked ? b2_staticBody : toB2(rb.bodyType);
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        def.allowSleep = false;  // a sleeping body would stop raising stay and exit
        def.gravityScale = std::isfinite(rb.gravityScale) ? rb.gravityScale : 1.f;
        def.linearVelocity = b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
        def.angularVelocity = rb.pendingAngularVelocity_ * kRadPerDeg;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&bp);
        def.enabled = rb.bodyType == RigidbodyType2D::Dynamic;  // see updateHosts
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
    bool park = bp.parked;
    if (rb.bodyType != RigidbodyType2D::Kinematic)
        park = false;
    else if (kinematicActive(rb))
        park = false;
    else if (bp.idleSteps >= kParkAfterIdleSteps)
        park = true;
    if (rb.bodyType != bp.appliedType || park != bp.parked) {
        bp.body->SetType(park ? b2_staticBody : toB2(rb.bodyType));
        if (bp.parked && !park) {
            bp.body->SetLinearVelocity(b2Vec2(rb.pendingVelocity_.x, rb.pendingVelocity_.y));
            bp.body->SetAngularVelocity(rb.pendingAngularVelocity_ * kRadPerDeg);
        }
        if (rb.bodyType != bp.appliedType) ++impl_->bodyGeneration;  // colliders re-sort
        bp.appliedType = rb.bodyType;
        bp.parked = park;
        if (rb.bodyType == RigidbodyType2D::Dynamic && !bp.body->IsEnabled()) {
            bp.body->SetEnabled(true);
            impl_->newPairs = true;
        }
        bp.idleSteps = 0;
        bp.massDirty = true;
    }
    if (rb.gravityScale != bp.appliedGravityScale && std::isfinite(rb.gravityScale)) {
        bp.body->SetGravityScale(rb.gravityScale);
        bp.appliedGravityScale = rb.gravityScale;
    }
    if (rb.mass != bp.appliedMass) bp.massDirty = true;
    if (!bp.synced || t.version() != bp.syncedVersion) {
        b2Transform pose = poseOf(t);
        float angle = pose.q.GetAngle();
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
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = m;
    bp.body->SetMassData(&md);
}

void PhysicsWorld::syncCollider(ColliderProxy& cp) {
    Collider2D& c = *cp.collider;
    Transform& t = c.transform();
    uint32_t version = t.version();
    bool moved = !cp.versionSynced || version != cp.syncedVersion;
    bool rebuild = false;
    // Every way a body or a shape moves outside the step changes this transform's version.
    bool recheck = moved || !cp.resolved || cp.bodyGeneration != impl_->bodyGeneration;
    if (recheck) {
        Rigidbody2D* rb = c.attachedRigidbody();
        BodyProxy* owner = rb ? rb->proxy_ : nullptr;
        cp.resolved = true;
        cp.bodyGeneration = impl_->bodyGeneration;
        if (rb && !(owner && owner->body)) {
            // The body is disabled: not simulated, no shape.
            detachShape(cp, impl_->world);
            cp.owner = nullptr;
            cp.noShape = true;
            cp.versionSynced = true;
            cp.syncedVersion = version;
            return;
        }
        if (owner != cp.owner || (!owner && !cp.ownBody)) {
            detachShape(cp, impl_->world);
            cp.owner = owner;
            rebuild = true;
        }
    }
    if (fieldsChanged(cp)) rebuild = true;
    int layer = c.gameObject().layer();
    bool refilter = layer != cp.layer || impl_->refilterAll;
    cp.layer = layer;
    b2Body* body = cp.owner ? cp.owner->body : cp.ownBody;
    if (!cp.owner && (moved || !cp.ownBody)) {
        b2Transform pose = poseOf(t);
        if (!cp.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.p;
            def.angle = pose.q.GetAngle();
            def.enabled = false;  // see updateHosts
            cp.ownBody = impl_->world.CreateBody(&def);
            rebuild = true;
        } else if (!samePose(pose.p, pose.q.GetAngle(), cp.ownBody->GetPosition(),
                             cp.ownBody->GetAngle())) {
            cp.ownBody->SetTransform(pose.p, pose.q.GetAngle());
        }
    }
    if (!cp.owner) body = cp.ownBody;
    if (moved && !rebuild && cp.hasGeometry && !cp.fixtures.empty()) {
        // Moving with its body (or, static, with its own body) leaves the shape as it is.
        const Mat4& m = t.localToWorldMatrix();
        b2Transform pose = body->GetTransform();
        b2Vec2 cx = b2MulT(pose.q, b2Vec2(m[0][0], m[0][1]));
        b2Vec2 cy = b2MulT(pose.q, b2Vec2(m[1][0], m[1][1]));
        b2Vec2 o = b2MulT(pose, b2Vec2(m[3][0], m[3][1]));
        const float rel[6] = {cx.x, cx.y, cy.x, cy.y, o.x, o.y};
        bool same = true;
        for (int k = 0; k < 6; ++k)
            same = same && std::fabs(rel[k] - cp.relative[k]) <= 1e-6f;
        if (same) {
            cp.depth = m[3][2];
            cp.versionSynced = true;
            cp.syncedVersion = version;
            moved = false;
        }
    }
    if (moved || rebuild) {
        cp.depth = t.position().z;
        const Mat4& m = t.localToWorldMatrix();
        b2Transform pose = body->GetTransform();
        b2Vec2 cx = b2MulT(pose.q, b2Vec2(m[0][0], m[0][1]));
        b2Vec2 cy = b2MulT(pose.q, b2Vec2(m[1][0], m[1][1]));
        b2Vec2 o = b2MulT(pose, b2Vec2(m[3][0], m[3][1]));
        const float rel[6] = {cx.x, cx.y, cy.x, cy.y, o.x, o.y};
        std::copy(rel, rel + 6, cp.relative);
        ShapeGeometry g;
        std::string error;
        if (!buildGeometry(c, cp.kind, t.localToWorldMatrix(), t.lossyScale(), body->GetTransform(),
                           g, error)) {
            if (error != cp.lastError)
                logWarning(LogModule::Physics, "" + describe(c) + " has no shape: " + error);
            cp.lastError = error;
            destroyFixtures(cp);
            cp.hasGeometry = false;
            cp.noShape = true;
        } else {
            cp.lastError.clear();
            cp.noShape = false;
            if (rebuild || !cp.hasGeometry || cp.fixtures.empty() ||
                !sameGeometry(g, cp.geometry)) {
                cp.geometry = std::move(g);
                cp.hasGeometry = true;
                createFixtures(cp, body);
                refilter = false;
            }
        }
        cp.versionSynced = true;
        cp.syncedVersion = version;
    }
    if (refilter && !cp.fixtures.empty()) {
        for (b2Fixture* f : cp.fixtures)
            f->Refilter();
        impl_->newPairs = true;
    }
    if (recheck || rebuild) syncCodeProxies(*impl_, cp);
}

void PhysicsWorld::syncTransforms() {
    if (!impl_->scanned) scan();
    for (auto& bp : impl_->bodies)
        syncBody(*bp);
    for (auto& cp : impl_->colliders)
        syncCollider(*cp);
    if (impl_->newPairs) {
        // Refilter touches proxies but does not ask Box2D to look for the new pairs.
        const_cast<b2ContactManager&>(impl_->world.GetContactManager()).FindNewContacts();
        impl_->newPairs = false;
    }
    for (auto& bp : impl_->bodies)
        if (bp->body && bp->massDirty) applyMass(*bp);
    impl_->refilterAll = false;
}

void PhysicsWorld::onPhysics(Engine& engine) {
    step(engine.time().deltaTime());
}

void PhysicsWorld::step(float dt) {
    syncTransforms();
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    for (auto& bp : impl_->bodies) {
        Rigidbody2D& rb = *bp->rb;
        if (!bp->body || (!rb.hasMoveTarget_ && !rb.hasMoveRotation_)) continue;
        bp->savedVelocity = bp->body->GetLinearVelocity();
        bp->savedAngularVelocity = bp->body->GetAngularVelocity();
        bp->moveTarget = bp->body->GetPosition();
        bp->moveAngle = bp->body->GetAngle();
        if (rb.hasMoveTarget_) {
            bp->moveTarget = b2Vec2(rb.moveTarget_.x, rb.moveTarget_.y);
            bp->body->SetLinearVelocity((1.f / dt) * (bp->moveTarget - bp->body->GetPosition()));
        }
        if (rb.hasMoveRotation_) {
            bp->moveAngle = rb.moveRotationTarget_ * kRadPerDeg;
            bp->body->SetAngularVelocity((bp->moveAngle - bp->body->GetAngle()) / dt);
        }
        rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
        bp->moving = true;
    }
    ++impl_->stepCount;
    updateHosts(*impl_);
    impl_->world.Step(dt, 8, 3);
    for (auto& bp : impl_->bodies) {
        if (!bp->body) continue;
        if (!bp->body->IsEnabled() && bp->body->GetType() == b2_kinematicBody)
            integrateKinematic(*bp->body, dt);
        bool movedThisStep = bp->moving;
        if (bp->moving) {
            bp->body->SetLinearVelocity(bp->savedVelocity);
            bp->body->SetAngularVelocity(bp->savedAngularVelocity);
            bp->moving = false;
            // Box2D caps motion at 2 units and a quarter turn per step; a kinematic move
            // still ends on its target.
            if (bp->body->GetType() == b2_kinematicBody &&
                !samePose(bp->body->GetPosition(), bp->body->GetAngle(), bp->moveTarget,
                          bp->moveAngle))
                bp->body->SetTransform(bp->moveTarget, bp->moveAngle);
        }
        writeBack(*bp);
        if (bp->rb->bodyType == RigidbodyType2D::Kinematic && !bp->parked)
            bp->idleSteps = (movedThisStep || kinematicActive(*bp->rb)) ? 0 : bp->idleSteps + 1;
    }
    syncCodeTree(*impl_);
    collectContacts();
}

void PhysicsWorld::writeBack(BodyProxy& bp) {
    if (bp.body->GetType() == b2_staticBody) return;
    b2Vec2 p = bp.body->GetPosition();
    float angle = bp.body->GetAngle();
    if (samePose(p, angle, bp.lastPosition, bp.lastAngle)) return;
    Transform& t = bp.rb->transform();
    float turn = angle - bp.lastAngle;
    Vec3 old = t.position();
    t.setPosition(Vec3(p.x, p.y, old.z));
    if (turn != 0.f) t.setRotation(glm::angleAxis(turn, Vec3(0.f, 0.f, 1.f)) * t.rotation());
    bp.lastPosition = p;
    bp.lastAngle = angle;
    bp.syncedVersion = t.version();
}

void PhysicsWorld::collectContacts() {
    std::vector<ContactPair>& cur = impl_->current;
    cur.clear();
    for (b2Contact* k = impl_->world.GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        ColliderProxy* pa = proxyOf(k->GetFixtureA());
        ColliderProxy* pb = proxyOf(k->GetFixtureB());
        if (!pa || !pb || pa == pb) continue;
        ContactPair p;
        p.flipped = pa->serial > pb->serial;
        p.a = p.flipped ? pb : pa;
        p.b = p.flipped ? pa : pb;
        p.fa = p.flipped ? k->GetFixtureB() : k->GetFixtureA();
        p.fb = p.flipped ? k->GetFixtureA() : k->GetFixtureB();
        p.key = pairKey(p.a, p.b);
        p.trigger = pa->trigger || pb->trigger;
        p.contact = k;
        cur.push_back(p);
    }
    collectCodePairs(*impl_, cur);
    std::stable_sort(cur.begin(), cur.end(),
                     [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    cur.erase(
        std::unique(cur.begin(), cur.end(),
                    [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
        cur.end());

    std::vector<ContactEvent> exits, enters, stays;
    auto makeEvent = [this](EventKind kind, const ContactPair& p) {
        ContactEvent e;
        e.kind = kind;
        e.trigger = p.trigger;
        e.key = p.key;
        e.a = p.a->collider;
        e.b = p.b->collider;
        e.serialA = p.a->serial;
        e.serialB = p.b->serial;
        if (kind != EventKind::Exit && !p.trigger) fillCollisions(p, e.forA, e.forB);
        return e;
    };
    auto& prev = impl_->previous;
    size_t i = 0, j = 0;
    while (i < prev.size() || j < cur.size()) {
        if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
            if (prev[i].announced) exits.push_back(makeEvent(EventKind::Exit, prev[i]));
            ++i;
        } else if (i == prev.size() || cur[j].key < prev[i].key) {
            enters.push_back(makeEvent(EventKind::Enter, cur[j]));
            ++j;
        } else {
            cur[j].announced = prev[i].announced;
            if (cur[j].announced)
                stays.push_back(makeEvent(EventKind::Stay, cur[j]));
            else
                enters.push_back(makeEvent(EventKind::Enter, cur[j]));
            ++i;
            ++j;
        }
    }
    std::swap(prev, cur);
    for (auto& e : exits)
        deliver(e);
    for (auto& e : enters)
        deliver(e);
    for (auto& e : stays)
        deliver(e);
}

void PhysicsWorld::fillCollisions(const ContactPair& p, Collision2D& forA, Collision2D& forB) {
    b2WorldManifold wm;
    int count = 0;
    if (p.contact) {
        p.contact->GetWorldManifold(&wm);
        count = p.contact->GetManifold()->pointCount;
    } else {
        b2Fixture* first = p.flipped ? p.fb : p.fa;
        b2Fixture* second = p.flipped ? p.fa : p.fb;
        wm.Initialize(&p.manifold, first->GetBody()->GetTransform(), first->GetShape()->m_radius,
                      second->GetBody()->GetTransform(), second->GetShape()->m_radius);
        count = p.manifold.pointCount;
    }
    // The manifold normal points from its first shape to its second.
    b2Vec2 aToB = p.flipped ? -wm.normal : wm.normal;
    count = std::min(count, 2);
    Vec2 va = bodyVelocity(p.a), vb = bodyVelocity(p.b);
    auto fill = [&](Collision2D& c, ColliderProxy* own, ColliderProxy* other, b2Vec2 normal,
                    Vec2 rel) {
        c.collider = other->collider;
        c.ownCollider = own->collider;
        c.rigidbody = other->owner ? other->owner->rb : nullptr;
        c.gameObject = &other->collider->gameObject();
        c.relativeVelocity = rel;
        c.contactCount = count;
        for (int k = 0; k < count; ++k) {
            c.contacts[k].point = {wm.points[k].x, wm.points[k].y};
            c.contacts[k].normal = {normal.x, normal.y};
        }
    };
    fill(forA, p.a, p.b, -aToB, vb - va);
    fill(forB, p.b, p.a, aToB, va - vb);
}

void PhysicsWorld::deliver(const ContactEvent& e) {
    if (e.kind != EventKind::Exit) {
        if (!registered(e.a, e.serialA) || !registered(e.b, e.serialB)) return;
        if (e.kind == EventKind::Enter) {
            auto& prev = impl_->previous;
            auto it = std::lower_bound(prev.begin(), prev.end(), e.key,
                                       [](const ContactPair& p, uint64_t k) { return p.key < k; });
            if (it == prev.end() || it->key != e.key) return;
            it->announced = true;
        }
    }
    Collision2D minimalA, minimalB;
    const Collision2D* ca = &e.forA;
    const Collision2D* cb = &e.forB;
    if (!e.trigger && e.kind == EventKind::Exit) {
        minimalA.collider = minimalB.ownCollider = e.b;
        minimalA.ownCollider = minimalB.collider = e.a;
        minimalA.gameObject = &e.b->gameObject();
        minimalB.gameObject = &e.a->gameObject();
        ca = &minimalA;
        cb = &minimalB;
    }
    // A removed collider's own object still hears its exits while that object lives.
    auto send = [&](Collider2D* own, Collider2D* other, const Collision2D& col) {
        std::vector<Ref<Behaviour>> receivers;
        auto collect = [&receivers](GameObject& go) {
            for (auto& comp : go.components())
                if (comp->isAlive() && comp->type().isA(Behaviour::staticType()))
                    receivers.emplace_back(static_cast<Behaviour*>(comp.get()));
        };
        GameObject& go = own->gameObject();
        collect(go);
        if (Rigidbody2D* rb = own->attachedRigidbody(); rb && &rb->gameObject() != &go)
            collect(rb->gameObject());
        for (auto& r : receivers) {
            Behaviour* b = r.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            if (!other->isAlive() && e.kind != EventKind::Exit) return;
            if (e.trigger) {
                if (e.kind == EventKind::Enter)
                    b->onTriggerEnter2D(*other);
                else if (e.kind == EventKind::Stay)
                    b->onTriggerStay2D(*other);
                else
                    b->onTriggerExit2D(*other);
            } else {
                if (e.kind == EventKind::Enter)
                    b->onCollisionEnter2D(col);
                else if (e.kind == EventKind::Stay)
                    b->onCollisionStay2D(col);
                else
                    b->onCollisionExit2D(col);
            }
        }
    };
    send(e.a, e.b, *ca);
    send(e.b, e.a, *cb);
}

}  // namespace engine
