// The physics world: the system, its settings, the components coming and going, and the order
// of a step (sync, step, write back, contacts). Body sync, collider sync and contacts have their
// own files.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {

namespace {
// A world's return takes hundreds of colliders at once; their records go over a few ticks.
constexpr size_t kGoneCollidersPerSync = 64;

// Closes up the places colliders left, keeping the order of the rest.
void closeEmptyPlaces(PhysicsWorld::Impl& impl) {
    // removeCollider only leaves null holes, so this is the one place where indices shift. Every
    // survivor's slot has to be rewritten, because removal finds its record by slot: with [A,
    // null, C], C moves from 2 to 1 and a slot still saying 2 would point past the end.
    if (impl.emptyPlaces == 0) return;
    auto& v = impl.colliders;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    for (size_t i = 0; i < v.size(); ++i)
        v[i]->slot = i;
    impl.emptyPlaces = 0;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}

// Components may outlive the world, so their back pointers are cleared. A pointer left behind
// would dangle and would also make a later addBody or addCollider return early. The collider list
// can hold null holes; the body list cannot, as removeBody erases its entry.
PhysicsWorld::~PhysicsWorld() {
    for (auto& cp : impl_->colliders)
        if (cp) cp->collider->proxy_ = nullptr;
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

// Both rows are written so the matrix stays symmetric and either layer's row gives the same
// answer. Ignoring (2, 5) sets bit 5 in row 2 (32) and bit 2 in row 5 (4). The range check also
// keeps the shift below 32.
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
    // Nothing is refiltered here. refilterAll stays set through the whole body and collider passes
    // of the next syncTransforms, which then clears it.
    impl_->refilterAll = true;
    impl_->pairsStale = true;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (ignoreMatrix_[a] >> b) & 1u;
}

// The complement of the ignore row, so a set bit means the layers collide: ignoring only layer 5
// gives 0xFFFFFFDF. An invalid layer gets 0 and meets nothing.
uint32_t PhysicsWorld::collisionMask(int layer) const {
    if (layer < 0 || layer >= LayerMask::kLayerCount) return 0;
    return ~ignoreMatrix_[layer];
}

// The world owns the proxy and the component keeps a raw pointer to it. That pointer doubles as
// the "already added" mark, so scan can offer a component that is registered already. No Box2D
// body is made at this point.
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
    // Fixtures go before the body: DestroyBody frees whatever is still attached, which would leave
    // dangling pointers in the collider proxies. The colliders themselves stay registered, marked
    // as having no owner or geometry so that they can be resolved afresh.
    for (auto& cp : impl_->colliders) {
        if (!cp || cp->owner != bp) continue;
        destroyFixtures(*cp);
        cp->owner = nullptr;
        cp->hasGeometry = false;
        cp->resolved = false;
    }
    if (bp->body) {
        // The linear velocity would vanish with the Box2D body, so it is kept on the component.
        b2Vec2 v = bp->body->GetLinearVelocity();
        rb.pendingVelocity_ = {v.x, v.y};
        impl_->world.DestroyBody(bp->body);
    }
    rb.proxy_ = nullptr;
    auto& v = impl_->bodies;
    // Erasing the entry destroys the proxy, so bp must not be used after this.
    v.erase(std::find_if(v.begin(), v.end(), [bp](auto& p) { return p.get() == bp; }));
    ++impl_->bodyGeneration;
}

void PhysicsWorld::addCollider(Collider2D& c) {
    if (c.proxy_) return;
    auto cp = std::make_unique<ColliderProxy>();
    cp->world = impl_.get();
    cp->collider = &c;
    cp->kind = colliderKindOf(c);
    // Serials rise with each add and are not reused on removal, which gives contact pairs a fixed
    // order: the lower serial is side a.
    cp->serial = impl_->nextSerial++;
    cp->layer = c.gameObject().layer();
    c.proxy_ = cp.get();
    // The slot is the size before the push, which is the index the new record is about to take.
    cp->slot = impl_->colliders.size();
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
        // A pair that was never announced ends silently.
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
    // The pairs hold raw proxy pointers, so they must go before the record can be freed. remove_if
    // keeps the order of the rest, and with it the sort by key.
    prev.erase(std::remove_if(prev.begin(), prev.end(),
                              [cp](const ContactPair& p) { return p.a == cp || p.b == cp; }),
               prev.end());
    c.proxy_ = nullptr;
    ENGINE_ASSERT(cp->slot < impl_->colliders.size() && impl_->colliders[cp->slot].get() == cp);
    // Moving the pointer out leaves a null in place instead of shrinking the vector, so the other
    // slots stay right until the next sync closes the gaps. The record itself lives on in
    // goneColliders.
    impl_->goneColliders.add(std::move(impl_->colliders[cp->slot]));
    ++impl_->emptyPlaces;
    // Events go out last, when the pair list, the slot and the component's pointer already agree,
    // so whatever delivery sets off finds a consistent world.
    for (auto& e : exits)
        deliver(e);
}

// Picks up components that were active before this world could be told of them. The flag is set
// first, so the search runs once, even when there is no current engine.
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

// Gaps are closed before anything walks the colliders. Bodies go before colliders, and mass waits
// until the collider pass has settled which fixtures each body carries.
void PhysicsWorld::syncTransforms() {
    if (!impl_->scanned) scan();
    closeEmptyPlaces(*impl_);
    impl_->goneColliders.free(kGoneCollidersPerSync);
    for (auto& bp : impl_->bodies)
        syncBody(*bp);
    for (auto& cp : impl_->colliders)
        if (cp) syncCollider(*cp);
    if (impl_->newPairs) {
        // Refilter touches proxies but does not ask Box2D to look for the new pairs.
        const_cast<b2ContactManager&>(impl_->world.GetContactManager()).FindNewContacts();
        impl_->newPairs = false;
    }
    for (auto& bp : impl_->bodies)
        if (bp->body && bp->massDirty) applyMass(*bp);
    impl_->refilterAll = false;
    checkInvariants();
}

void PhysicsWorld::onPhysics(Engine& engine) {
    step(engine.time().deltaTime());
}

void PhysicsWorld::step(float dt) {
    syncTransforms();
    // Transforms are synced even for a zero step, so queries can see current poses. The negated
    // test also rejects NaN, and the second one infinity; dt is a divisor below.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    for (auto& bp : impl_->bodies) {
        Rigidbody2D& rb = *bp->rb;
        // A request on a component without a Box2D body is skipped before its flags are cleared,
        // so it stays pending for a later step.
        if (!bp->body || (!rb.hasMoveTarget_ && !rb.hasMoveRotation_)) continue;
        bp->savedVelocity = bp->body->GetLinearVelocity();
        bp->savedAngularVelocity = bp->body->GetAngularVelocity();
        bp->moveTarget = bp->body->GetPosition();
        bp->moveAngle = bp->body->GetAngle();
        if (rb.hasMoveTarget_) {
            bp->moveTarget = b2Vec2(rb.moveTarget_.x, rb.moveTarget_.y);
            // The move becomes the velocity that covers the distance in one step, so the body
            // sweeps there and meets contacts on the way: 0.5 units at dt 0.02 gives 25 units per
            // second.
            bp->body->SetLinearVelocity((1.f / dt) * (bp->moveTarget - bp->body->GetPosition()));
        }
        if (rb.hasMoveRotation_) {
            bp->moveAngle = rb.moveRotationTarget_ * kRadPerDeg;
            bp->body->SetAngularVelocity((bp->moveAngle - bp->body->GetAngle()) / dt);
        }
        rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
        bp->moving = true;
    }
    impl_->world.Step(dt, 8, 3);
    for (auto& bp : impl_->bodies) {
        if (!bp->body) continue;
        bool movedThisStep = bp->moving;
        if (bp->moving) {
            // The borrowed velocity must not live on as momentum, so the one saved before the step
            // returns.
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
        // Runs after the velocity is restored and the pose corrected, so it sees the final state
        // of the step.
        writeBack(*bp);
        // Counts steps in a row without motion for kinematic bodies that are not parked; a move or
        // other activity sets it back to 0.
        if (bp->rb->bodyType == RigidbodyType2D::Kinematic && !bp->parked)
            bp->idleSteps = (movedThisStep || kinematicActive(*bp->rb)) ? 0 : bp->idleSteps + 1;
    }
    collectContacts();
    checkInvariants();
}

void PhysicsWorld::checkInvariants() const {
#ifndef NDEBUG
    for (const auto& bp : impl_->bodies) {
        if (!bp->body) continue;
        ENGINE_ASSERT(bp->body->IsEnabled());
        ENGINE_ASSERT(!bp->parked || bp->appliedType == RigidbodyType2D::Kinematic);
        // A parked body is a kinematic one held in Box2D as static, so the expected type depends
        // on parked before appliedType.
        const b2BodyType expected = bp->parked                                    ? b2_staticBody
                                    : bp->appliedType == RigidbodyType2D::Dynamic ? b2_dynamicBody
                                    : bp->appliedType == RigidbodyType2D::Kinematic
                                        ? b2_kinematicBody
                                        : b2_staticBody;
        ENGINE_ASSERT(bp->body->GetType() == expected);
    }
    for (const auto& cp : impl_->colliders) {
        if (!cp) continue;
        ENGINE_ASSERT(cp->slot < impl_->colliders.size() && impl_->colliders[cp->slot] == cp);
        // A collider's fixtures sit either on a rigidbody's body or on a body of its own, never on
        // both.
        ENGINE_ASSERT(!(cp->owner && cp->ownBody));
        ENGINE_ASSERT(!cp->ownBody || cp->ownBody->IsEnabled());
        for (b2Fixture* f : cp->fixtures)
            ENGINE_ASSERT(f->GetBody() == cp->b2body() && proxyOf(f) == cp.get());
    }
    const auto& pairs = impl_->previous;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The pairs are strictly ascending by key, which also rules out duplicates.
        ENGINE_ASSERT(pairs[i].a->serial < pairs[i].b->serial);
        ENGINE_ASSERT(i == 0 || pairs[i - 1].key < pairs[i].key);
    }
#endif
}

}  // namespace engine
