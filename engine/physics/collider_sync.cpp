// Collider sync: Collider2D components to Box2D fixtures. A collider's fixtures live on the
// Box2D body of its nearest Rigidbody2D, or on a static body of its own; they are rebuilt when a
// field or the object's place in that body's frame changes, and left alone when the collider
// only moves with its body.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {
namespace {

std::string describe(const Collider2D& c) {
    return c.type().name + " on '" + c.name() + "'";
}

// Expects cp.geometry in the body's frame and cp.built up to date. The shapes can be locals
// because CreateFixture clones them. Replacing fixtures raises shapeVersion twice, once in
// destroyFixtures and once here, so it marks a change and does not count rebuilds.
void createFixtures(ColliderProxy& cp, b2Body* body) {
    destroyFixtures(cp);
    b2FixtureDef def;
    def.density = 1.f;
    def.friction = cp.built.materialValues.friction;
    def.restitution = cp.built.materialValues.bounciness;
    def.isSensor = cp.built.trigger;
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
            // Each neighbouring pair of points becomes its own fixture, so 4 points give 3.
            // Writing i + 1 on the left keeps an empty list from wrapping the unsigned size.
            for (size_t i = 0; i + 1 < g.vertices.size(); ++i) {
                b2EdgeShape s;
                s.SetTwoSided(g.vertices[i], g.vertices[i + 1]);
                def.shape = &s;
                cp.fixtures.push_back(body->CreateFixture(&def));
            }
            break;
        }
    }
    // The new fixtures alter the owner's computed mass, so applyMass has to scale it again.
    if (cp.owner) cp.owner->massDirty = true;
    ++cp.shapeVersion;
}

// Compares the fields the fixtures were built from and refreshes the cache; true on change.
bool fieldsChanged(ColliderProxy& cp) {
    const Collider2D& c = *cp.collider;
    bool changed = false;
    // Each field goes through this without an early exit: a field skipped after the first
    // difference would stay stale in the cache and force another rebuild on the next sync.
    auto upd = [&changed](auto& cached, const auto& now) {
        if (!(cached == now)) {
            cached = now;
            changed = true;
        }
    };
    upd(cp.built.offset, c.offset);
    upd(cp.built.trigger, c.isTrigger);
    const PhysicsMaterial2D* m = c.sharedMaterial.get();
    upd(cp.built.material, m);
    // The values are compared as well as the pointer, so editing a shared material in place also
    // rebuilds the fixtures. No material counts as a default-constructed one.
    PhysicsMaterial2D values = m ? *m : PhysicsMaterial2D{};
    upd(cp.built.materialValues.friction, values.friction);
    upd(cp.built.materialValues.bounciness, values.bounciness);
    // The casts rely on cp.kind matching the collider's real class.
    switch (cp.kind) {
        case ColliderKind::Box:
            upd(cp.built.size, static_cast<const BoxCollider2D&>(c).size);
            break;
        case ColliderKind::Circle:
            upd(cp.built.radius, static_cast<const CircleCollider2D&>(c).radius);
            break;
        case ColliderKind::Polygon:
            upd(cp.built.points, static_cast<const PolygonCollider2D&>(c).points);
            break;
        case ColliderKind::Edge:
            upd(cp.built.points, static_cast<const EdgeCollider2D&>(c).points);
            break;
    }
    return changed;
}

}  // namespace

// The body is taken from each fixture, not from cp.owner. An empty list changes nothing, neither
// the owner's mass flag nor shapeVersion.
void destroyFixtures(ColliderProxy& cp) {
    for (b2Fixture* f : cp.fixtures) {
        b2Body* body = f->GetBody();
        body->DestroyFixture(f);
    }
    if (!cp.fixtures.empty() && cp.owner) cp.owner->massDirty = true;
    if (!cp.fixtures.empty()) ++cp.shapeVersion;
    cp.fixtures.clear();
}

// Leaves the proxy without fixtures, own body or geometry, but does not touch cp.owner. Callers
// change the owner afterwards, so that the old one is still there to have its mass marked dirty.
// The fixture list is emptied before DestroyBody, which frees whatever is still attached.
void detachShape(ColliderProxy& cp, b2World& world) {
    if (cp.ownBody && cp.fixtures.size() == 1) {
        // The body's one fixture goes with the body, as DestroyFixture would take it (its
        // contacts, its proxies, itself), without the unlinking and mass reset before.
        ++cp.shapeVersion;
        cp.fixtures.clear();
    } else {
        destroyFixtures(cp);
    }
    if (cp.ownBody) world.DestroyBody(cp.ownBody);
    cp.ownBody = nullptr;
    cp.hasGeometry = false;
}

// Works in stages: find the owning body, compare the fields, place the collider's own static body
// if it has no owner, then decide whether the fixtures can stay. Shapes are built relative to the
// body's current pose, so the owner has to be synced first.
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
        // The second condition covers a collider that never had an owner: null equals null, yet it
        // still needs a body of its own.
        if (owner != cp.owner || (!owner && !cp.ownBody)) {
            detachShape(cp, impl_->world);
            cp.owner = owner;
            rebuild = true;
        }
    }
    // Called even when a rebuild is already due, because it also refreshes cp.built, which
    // createFixtures reads.
    if (fieldsChanged(cp)) rebuild = true;
    int layer = c.gameObject().layer();
    bool refilter = layer != cp.layer || impl_->refilterAll;
    cp.layer = layer;
    b2Body* body = cp.owner ? cp.owner->body : cp.ownBody;
    if (!cp.owner && (moved || !cp.ownBody)) {
        float angle = 0;
        const b2Transform pose = poseOf(t, cp.turn, angle);
        if (!cp.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.p;
            def.angle = angle;
            cp.ownBody = impl_->world.CreateBody(&def);
            rebuild = true;
        } else if (!samePose(pose.p, angle, cp.ownBody->GetPosition(), cp.ownBody->GetAngle())) {
            cp.ownBody->SetTransform(pose.p, angle);
        }
    }
    // The own body may have been created just above, after this pointer was first read.
    if (!cp.owner) body = cp.ownBody;
    if (moved && !rebuild && cp.hasGeometry && !cp.fixtures.empty()) {
        // Moving with its body (or, static, with its own body) leaves the shape as it is.
        const Mat4& m = t.localToWorldMatrix();
        b2Transform pose = body->GetTransform();
        // The matrix's X axis, Y axis and origin expressed in the body's frame. With an unrotated
        // body at (10, 0) and an unscaled collider at (12, 0) they are (1, 0), (0, 1) and (2, 0).
        // Moving both by (5, 3) gives the same six numbers, so the fixtures stay.
        b2Vec2 cx = b2MulT(pose.q, b2Vec2(m[0][0], m[0][1]));
        b2Vec2 cy = b2MulT(pose.q, b2Vec2(m[1][0], m[1][1]));
        b2Vec2 o = b2MulT(pose, b2Vec2(m[3][0], m[3][1]));
        const float rel[6] = {cx.x, cx.y, cy.x, cy.y, o.x, o.y};
        bool same = true;
        for (int k = 0; k < 6; ++k)
            same = same && std::fabs(rel[k] - cp.relative[k]) <= 1e-6f;
        // cp.relative is left as it was at the last full pass, so tiny differences cannot add up
        // unnoticed over many moves. Depth is refreshed separately because Z is not among the six
        // numbers.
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
            // A collider that stays broken logs each new message once, not on every attempt.
            // Success clears the text, so the same error is reported again if it returns.
            if (error != cp.lastError)
                logWarning(LogModule::Physics, "" + describe(c) + " has no shape: " + error);
            cp.lastError = error;
            destroyFixtures(cp);
            cp.hasGeometry = false;
            cp.noShape = true;
        } else {
            cp.lastError.clear();
            cp.noShape = false;
            // A changed frame can still give the same geometry; the fixtures, and with them their
            // contacts, are then kept.
            if (rebuild || !cp.hasGeometry || cp.fixtures.empty() ||
                !sameGeometry(g, cp.geometry)) {
                cp.geometry = std::move(g);
                cp.hasGeometry = true;
                createFixtures(cp, body);
                // Fresh fixtures are filtered with the new layer when their contacts are made.
                refilter = false;
            }
        }
        // Recorded after a failure too, so a collider without a shape is not rebuilt until it
        // moves or something it depends on changes.
        cp.versionSynced = true;
        cp.syncedVersion = version;
    }
    // A layer change leaves the shape alone, but existing contacts must be filtered again and
    // pairs that were rejected before may now be allowed.
    if (refilter && !cp.fixtures.empty()) {
        for (b2Fixture* f : cp.fixtures)
            f->Refilter();
        impl_->newPairs = true;
    }
}

}  // namespace engine
