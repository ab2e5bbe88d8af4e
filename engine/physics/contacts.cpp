// Contacts: the pairs touching after a step, from Box2D's contact list and, for pairs Box2D
// does not make (neither body dynamic), from an overlap pass over Box2D's broad phase; then the
// enter, stay and exit hooks, delivered once the step is over. The overlap pass keeps the pair
// of two colliders neither of which changed since the last step (pose, shape, layer, trigger,
// body type; a layer matrix change counts for all): only moved reporters that may meet a pair
// of their own, and the reporters a moved collider reaches, look in the tree again.
#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {
namespace {

Vec2 bodyVelocity(const ColliderProxy* cp) {
    if (!cp || cp->fixtures.empty()) return Vec2(0.f);
    b2Vec2 v = cp->fixtures.front()->GetBody()->GetLinearVelocity();
    return {v.x, v.y};
}

// Raises hooks with other non-dynamic colliders: a trigger, or a collider on a kinematic body.
bool isReporter(const ColliderProxy& cp) {
    return cp.built.trigger || (cp.owner && cp.owner->rb->bodyType == RigidbodyType2D::Kinematic);
}

b2AABB fixtureBox(const b2Fixture& f) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    return box;
}

// Of a collider with fixtures: a box around them all.
b2AABB unionBox(const ColliderProxy& cp) {
    b2AABB box = fixtureBox(*cp.fixtures.front());
    for (size_t i = 1; i < cp.fixtures.size(); ++i)
        box.Combine(fixtureBox(*cp.fixtures[i]));
    return box;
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

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    ColliderProxy* a = proxyOf(fa);
    ColliderProxy* b = proxyOf(fb);
    if (!a || !b) return true;
    return !ignores(a->layer, b->layer);
}

bool PairView::operator==(const PairView& o) const {
    // Poses compare bit for bit: the pass must see exactly what it saw.
    return takesPart == o.takesPart && reporter == o.reporter && trigger == o.trigger &&
           layer == o.layer && type == o.type && body == o.body &&
           shapeVersion == o.shapeVersion && std::memcmp(&pose, &o.pose, sizeof pose) == 0;
}

namespace {

PairView viewOf(const ColliderProxy& cp) {
    PairView v;
    if (cp.fixtures.empty()) return v;
    const b2Body* body = cp.fixtures.front()->GetBody();
    if (body->GetType() == b2_dynamicBody) return v;
    v.takesPart = true;
    v.reporter = isReporter(cp);
    v.trigger = cp.built.trigger;
    v.layer = cp.layer;
    v.type = body->GetType();
    v.body = body;
    v.pose = body->GetTransform();
    v.shapeVersion = cp.shapeVersion;
    return v;
}

// The pairs one reporter reports, in fixture order and the tree's order within a fixture. A
// pass of the kept pairs (`keep`) notes on `cp` whether that order decided a winner, and a
// moved reporter wakes the reporters it reaches that report their pair.
void queryReporter(PhysicsWorld::Impl& impl, ColliderProxy& cp, std::vector<ContactPair>& out,
                   bool keep) {
    std::vector<b2Fixture*>& found = impl.found;
    b2Body* body = cp.fixtures.front()->GetBody();
    const bool wake = keep && cp.moved;
    const size_t first = out.size();
    for (b2Fixture* fx : cp.fixtures) {
        const b2AABB box = fixtureBox(*fx);
        found.clear();
        queryFixtures(impl, box, [&found](b2Fixture* f) { found.push_back(f); });
        for (b2Fixture* fy : found) {
            ColliderProxy* other = proxyOf(fy);
            b2Body* otherBody = fy->GetBody();
            if (!other || other == &cp || otherBody == body) continue;
            if (otherBody->GetType() == b2_dynamicBody) continue;  // Box2D's own pair
            // Two reporters meet once: the one registered first reports.
            if (isReporter(*other) && other->serial < cp.serial) {
                if (wake) other->requery = true;
                continue;
            }
            // Two bodyless colliders on one object move together and never meet.
            if (!cp.owner && !other->owner &&
                &cp.collider->gameObject() == &other->collider->gameObject())
                continue;
            if (impl.ignores(cp.layer, other->layer)) continue;
            if (!b2TestOverlap(box, fixtureBox(*fy))) continue;
            ContactPair p;
            const bool selfFirst = cp.serial < other->serial;
            p.a = selfFirst ? &cp : other;
            p.b = selfFirst ? other : &cp;
            p.fa = selfFirst ? fx : fy;
            p.fb = selfFirst ? fy : fx;
            p.key = pairKey(p.a, p.b);
            p.trigger = p.a->trigger() || p.b->trigger();
            if (p.trigger) {
                if (!b2TestOverlap(p.fa->GetShape(), 0, p.fb->GetShape(), 0,
                                   p.fa->GetBody()->GetTransform(),
                                   p.fb->GetBody()->GetTransform()))
                    continue;
            } else if (!collideShapes(p.fa, p.fb, p.manifold, p.flipped)) {
                continue;
            }
            out.push_back(p);
        }
    }
    if (!keep) return;
    cp.ordersByTree = false;
    if (out.size() - first < 2) return;
    // The first pair of each key wins. When its fixture met two fixtures of the other, the
    // tree's order picked one, and that order can change while neither collider moves.
    auto& keys = impl.keyScratch;
    keys.clear();
    for (size_t i = first; i < out.size(); ++i)
        keys.emplace_back(out[i].key, i);
    std::sort(keys.begin(), keys.end());
    auto own = [&cp](const ContactPair& p) { return p.a == &cp ? p.fa : p.fb; };
    for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        const ContactPair& winner = out[keys[i].second];
        for (; j < keys.size() && keys[j].first == keys[i].first; ++j)
            if (own(out[keys[j].second]) == own(winner)) cp.ordersByTree = true;
        i = j;
    }
}

// Keeps the first pair of each key, sorted by key.
void winners(std::vector<ContactPair>& v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    v.erase(std::unique(v.begin(), v.end(),
                        [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
            v.end());
}

[[maybe_unused]] bool samePair(const ContactPair& x, const ContactPair& y) {
    return x.key == y.key && x.fa == y.fa && x.fb == y.fb && x.trigger == y.trigger &&
           x.flipped == y.flipped &&
           std::memcmp(&x.manifold, &y.manifold, sizeof x.manifold) == 0;
}

// What a moved reporter could meet, by layer (bit masks, and the newest reporter's serial). A
// few reporters that did not move are listed; `crowded` has the layers of any others.
struct Reach {
    uint32_t solids = 0;  // colliders that report nothing
    uint32_t reporting = 0;
    uint32_t resting = 0;  // reporters that did not move
    uint32_t crowded = 0;
    uint32_t newest[LayerMask::kLayerCount] = {};
    std::vector<ColliderProxy*>& few;
    static constexpr size_t kFew = 8;
    b2AABB fewBox[kFew];  // each of the few's fixtures in one box: they stay put this pass

    explicit Reach(std::vector<ColliderProxy*>& scratch) : few(scratch) { few.clear(); }

    void add(ColliderProxy& cp) {
        const PairView& v = cp.seen;
        const uint32_t bit = 1u << v.layer;
        if (!v.reporter) {
            solids |= bit;
            return;
        }
        reporting |= bit;
        newest[v.layer] = std::max(newest[v.layer], cp.serial);
        if (cp.moved) return;
        resting |= bit;
        if (few.size() < kFew) {
            fewBox[few.size()] = unionBox(cp);
            few.push_back(&cp);
        } else {
            crowded |= bit;
        }
    }
};

bool boxesMeet(const ColliderProxy& a, const ColliderProxy& b) {
    for (const b2Fixture* fa : a.fixtures)
        for (const b2Fixture* fb : b.fixtures)
            if (b2TestOverlap(fixtureBox(*fa), fixtureBox(*fb))) return true;
    return false;
}

// A moved reporter that can meet only older reporters (floating balls, and the runner among
// them) has no pair of its own to look for: the older ones report theirs. Those that moved look
// again anyway, and the few that did not are woken here where the reporter now overlaps them.
// False then; true when it has to look in the tree.
bool looksInTree(const PhysicsWorld::Impl& impl, const ColliderProxy& cp, const Reach& r) {
    const uint32_t meets = impl.self->collisionMask(cp.layer);
    if (meets & (r.solids | r.crowded)) return true;
    for (uint32_t m = meets & r.reporting; m; m &= m - 1)
        if (r.newest[std::countr_zero(m)] > cp.serial) return true;
    if (meets & r.resting) {
        // Hundreds of floating balls move every tick: one box each rules most of the few out.
        const b2AABB box = unionBox(cp);
        for (size_t i = 0; i < r.few.size(); ++i) {
            ColliderProxy* other = r.few[i];
            if (((meets >> other->seen.layer) & 1u) && b2TestOverlap(box, r.fewBox[i]) &&
                boxesMeet(cp, *other))
                other->requery = true;
        }
    }
    return false;
}

}  // namespace

void collectAllReporterPairs(PhysicsWorld::Impl& impl, std::vector<ContactPair>& out) {
    for (auto& up : impl.colliders) {
        if (!up) continue;
        ColliderProxy& cp = *up;
        if (cp.fixtures.empty()) continue;
        if (cp.fixtures.front()->GetBody()->GetType() == b2_dynamicBody || !isReporter(cp))
            continue;
        queryReporter(impl, cp, out, false);
    }
}

void collectReporterPairs(PhysicsWorld::Impl& impl, std::vector<ContactPair>& out) {
    const size_t first = out.size();
    const bool all = impl.pairsStale;
    impl.pairsStale = false;
    auto& moved = impl.movedScratch;
    moved.clear();
    Reach reach(impl.restingScratch);
    for (auto& up : impl.colliders) {
        if (!up) continue;
        ColliderProxy& cp = *up;
        const PairView now = viewOf(cp);
        cp.moved = all || !cp.seenOnce || !(now == cp.seen);
        cp.seen = now;
        cp.seenOnce = true;
        cp.queried = false;
        cp.requery = cp.ordersByTree && now.takesPart && now.reporter;
        if (cp.moved && now.takesPart) moved.push_back(&cp);
        if (now.takesPart) reach.add(cp);
    }
    // A moved reporter looks again, and wakes the reporters it reaches that report their pair;
    // a moved non-reporter (a static or a parked body moved into a resting trigger) wakes every
    // reporter it reaches.
    for (ColliderProxy* cp : moved) {
        if (cp->seen.reporter) {
            if (looksInTree(impl, *cp, reach))
                queryReporter(impl, *cp, out, true);
            else
                cp->ordersByTree = false;
            cp->queried = true;
            continue;
        }
        for (b2Fixture* fx : cp->fixtures)
            queryFixtures(impl, fixtureBox(*fx), [cp](b2Fixture* f) {
                ColliderProxy* other = proxyOf(f);
                if (other && other != cp && other->seen.takesPart && other->seen.reporter)
                    other->requery = true;
            });
    }
    // Pairs whose colliders both stayed where they were, and whose reporter does not look again.
    for (const ContactPair& p : impl.previous) {
        if (p.contact || p.a->moved || p.b->moved) continue;
        const ColliderProxy* reporter = p.a->seen.reporter ? p.a : p.b;
        if (!reporter->requery) out.push_back(p);
    }
    for (auto& up : impl.colliders)
        if (up && up->requery && !up->queried && up->seen.takesPart && up->seen.reporter)
            queryReporter(impl, *up, out, true);
#ifndef NDEBUG
    // Debug builds check the kept pairs against a full pass.
    auto& full = impl.fullScratch;
    full.clear();
    collectAllReporterPairs(impl, full);
    std::vector<ContactPair> mine(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    winners(full);
    winners(mine);
    ENGINE_ASSERT(full.size() == mine.size());
    for (size_t i = 0; i < full.size() && i < mine.size(); ++i)
        ENGINE_ASSERT(samePair(full[i], mine[i]));
#else
    (void)first;
#endif
}

bool PhysicsWorld::registered(const Collider2D* c, uint32_t serial) const {
    return c->isAlive() && c->proxy_ && c->proxy_->serial == serial;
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
        p.trigger = pa->trigger() || pb->trigger();
        p.contact = k;
        cur.push_back(p);
    }
    collectReporterPairs(*impl_, cur);
    winners(cur);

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
                if (comp->isAlive() && comp->isBehaviour())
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
