// Broad phase of the non-dynamic colliders (static, kinematic, bodyless), kept outside Box2D.
//
// Box2D makes no contacts between two non-dynamic bodies, yet their pairs raise hooks, and
// scenes move hundreds of them by code every tick. So each of their fixtures has a proxy in a
// tree of our own, moved with a fat box (cheap while the shape stays inside it); only proxies
// whose fat box changed look for new candidate pairs, and every candidate gets the exact test
// each step. Their Box2D bodies stay disabled, out of Box2D's broad phase, unless a dynamic
// body comes within a step's reach; Box2D then sees them as before.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_internal.hpp"

namespace engine {
namespace {

// A dynamic body moves at most b2_maxTranslation per step; keeping everything within that
// (plus the fat margin) in Box2D's broad phase gives it every contact it would have made.
constexpr float kNearMargin = b2_maxTranslation + 2.f * b2_aabbExtension;
// The tree grows a moved box by b2_aabbMultiplier times the motion it is given.
constexpr float kPredictSteps = 3.f;
constexpr float kMaxPrediction = 0.5f;
// Steps a body stays in Box2D's broad phase after the last dynamic body left its reach.
constexpr int kKeepNearSteps = 30;

uint64_t idKey(int32 a, int32 b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

bool isReporter(const ColliderProxy& cp) {
    return cp.trigger || (cp.owner && cp.owner->rb->bodyType == RigidbodyType2D::Kinematic);
}

b2AABB fixtureBox(const b2Fixture& f, const b2Transform& xf) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, xf, 0);
    return box;
}

bool sameXf(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Static properties of a pair, fixed for the proxies' lifetime.
bool mayPair(const CodeProxy& x, const CodeProxy& y) {
    if (!x.reporter && !y.reporter) return false;
    if (x.fixture->GetBody() == y.fixture->GetBody()) return false;
    return x.cp->owner || y.cp->owner ||
           &x.cp->collider->gameObject() != &y.cp->collider->gameObject();
}

void createCodeProxies(PhysicsWorld::Impl& impl, ColliderProxy& cp, const b2Transform& xf) {
    cp.codeXf = xf;
    cp.codeReporter = isReporter(cp);
    cp.codeIds.reserve(cp.fixtures.size());
    for (b2Fixture* f : cp.fixtures) {
        b2AABB box = fixtureBox(*f, xf);
        int32 id = impl.codeTree.CreateProxy(box, nullptr);
        auto slot = static_cast<size_t>(id);
        if (slot >= impl.codeProxies.size()) impl.codeProxies.resize(slot + 1);
        impl.codeProxies[slot] = CodeProxy{&cp, f, box, true, cp.codeReporter};
        impl.codeMoved.push_back(id);
        cp.codeIds.push_back(id);
    }
}

void enable(b2Body* body, bool on, bool& enabledAny) {
    if (body->IsEnabled() == on) return;
    body->SetEnabled(on);
    enabledAny = enabledAny || on;
}

struct NearQuery {
    PhysicsWorld::Impl* impl;
    bool QueryCallback(int32 id) {
        ColliderProxy* cp = impl->codeProxies[static_cast<size_t>(id)].cp;
        int until = impl->stepCount + kKeepNearSteps;
        if (cp->owner)
            cp->owner->nearUntil = until;
        else
            cp->nearUntil = until;
        return true;
    }
};

struct PairQuery {
    PhysicsWorld::Impl* impl;
    int32 self;
    bool QueryCallback(int32 other) {
        if (other == self) return true;
        const CodeProxy& o = impl->codeProxies[static_cast<size_t>(other)];
        if (o.moved) return true;  // it looks for its own pairs
        if (!mayPair(impl->codeProxies[static_cast<size_t>(self)], o)) return true;
        if (impl->codePairIds.insert(idKey(self, other)).second)
            impl->codePairs.push_back({std::min(self, other), std::max(self, other)});
        return true;
    }
};

}  // namespace

void destroyCodeProxies(ColliderProxy& cp) {
    if (cp.codeIds.empty()) return;
    PhysicsWorld::Impl& impl = *cp.world;
    for (int32 id : cp.codeIds) {
        impl.codeTree.DestroyProxy(id);
        impl.codeProxies[static_cast<size_t>(id)] = CodeProxy{};
    }
    auto gone = [&impl](const CodePair& p) {
        if (impl.codeProxies[static_cast<size_t>(p.a)].cp &&
            impl.codeProxies[static_cast<size_t>(p.b)].cp)
            return false;
        impl.codePairIds.erase(idKey(p.a, p.b));
        return true;
    };
    impl.codePairs.erase(std::remove_if(impl.codePairs.begin(), impl.codePairs.end(), gone),
                         impl.codePairs.end());
    cp.codeIds.clear();
}

void syncCodeProxies(PhysicsWorld::Impl& impl, ColliderProxy& cp) {
    b2Body* body = cp.fixtures.empty() ? nullptr : cp.fixtures.front()->GetBody();
    if (!body || body->GetType() == b2_dynamicBody) {
        destroyCodeProxies(cp);
        return;
    }
    const b2Transform& xf = body->GetTransform();
    if (cp.codeIds.size() != cp.fixtures.size() || cp.codeReporter != isReporter(cp)) {
        destroyCodeProxies(cp);
        createCodeProxies(impl, cp, xf);
        return;
    }
    if (sameXf(xf, cp.codeXf)) return;
    cp.codeXf = xf;
    for (int32 id : cp.codeIds) {
        CodeProxy& p = impl.codeProxies[static_cast<size_t>(id)];
        b2AABB box = fixtureBox(*p.fixture, xf);
        // Scenery scrolls steadily, so the fat box reaches further along the motion than
        // Box2D's own guess; a teleport is capped so it does not leave a huge box behind.
        b2Vec2 shift = kPredictSteps * (box.GetCenter() - p.aabb.GetCenter());
        float len = shift.Length();
        if (len > kMaxPrediction) shift *= kMaxPrediction / len;
        p.aabb = box;
        if (impl.codeTree.MoveProxy(id, box, shift) && !p.moved) {
            p.moved = true;
            impl.codeMoved.push_back(id);
        }
    }
}

void syncCodeTree(PhysicsWorld::Impl& impl) {
    for (auto& cp : impl.colliders)
        syncCodeProxies(impl, *cp);
}

void updateHosts(PhysicsWorld::Impl& impl) {
    NearQuery q{&impl};
    for (auto& bp : impl.bodies) {
        b2Body* body = bp->body;
        if (!body || body->GetType() != b2_dynamicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box = fixtureBox(*f, body->GetTransform());
            box.lowerBound -= b2Vec2(kNearMargin, kNearMargin);
            box.upperBound += b2Vec2(kNearMargin, kNearMargin);
            impl.codeTree.Query(&q, box);
        }
    }
    bool enabledAny = false;
    for (auto& bp : impl.bodies)
        if (bp->body)
            enable(bp->body,
                   bp->body->GetType() == b2_dynamicBody || bp->nearUntil >= impl.stepCount,
                   enabledAny);
    for (auto& cp : impl.colliders)
        if (cp->ownBody) enable(cp->ownBody, cp->nearUntil >= impl.stepCount, enabledAny);
    // The contacts of a body back in the broad phase must exist before this step's collide.
    if (enabledAny) const_cast<b2ContactManager&>(impl.world.GetContactManager()).FindNewContacts();
}

void collectCodePairs(PhysicsWorld::Impl& impl, std::vector<ContactPair>& out) {
    for (size_t k = 0; k < impl.codeMoved.size(); ++k) {
        int32 id = impl.codeMoved[k];
        CodeProxy& p = impl.codeProxies[static_cast<size_t>(id)];
        if (!p.cp || !p.moved) continue;  // destroyed, or a stale entry of a reused id
        p.moved = false;
        PairQuery q{&impl, id};
        impl.codeTree.Query(&q, impl.codeTree.GetFatAABB(id));
    }
    impl.codeMoved.clear();
    size_t kept = 0;
    for (size_t k = 0; k < impl.codePairs.size(); ++k) {
        CodePair cand = impl.codePairs[k];
        if (!b2TestOverlap(impl.codeTree.GetFatAABB(cand.a), impl.codeTree.GetFatAABB(cand.b))) {
            impl.codePairIds.erase(idKey(cand.a, cand.b));
            continue;
        }
        impl.codePairs[kept++] = cand;
        const CodeProxy& x = impl.codeProxies[static_cast<size_t>(cand.a)];
        const CodeProxy& y = impl.codeProxies[static_cast<size_t>(cand.b)];
        if (impl.ignores(x.cp->layer, y.cp->layer) || !b2TestOverlap(x.aabb, y.aabb)) continue;
        ContactPair p;
        bool xFirst = x.cp->serial < y.cp->serial;
        p.a = xFirst ? x.cp : y.cp;
        p.b = xFirst ? y.cp : x.cp;
        p.fa = xFirst ? x.fixture : y.fixture;
        p.fb = xFirst ? y.fixture : x.fixture;
        p.key = pairKey(p.a, p.b);
        p.trigger = p.a->trigger || p.b->trigger;
        if (p.trigger) {
            if (!b2TestOverlap(p.fa->GetShape(), 0, p.fb->GetShape(), 0,
                               p.fa->GetBody()->GetTransform(), p.fb->GetBody()->GetTransform()))
                continue;
        } else if (!collideShapes(p.fa, p.fb, p.manifold, p.flipped)) {
            continue;
        }
        out.push_back(p);
    }
    impl.codePairs.resize(kept);
}

}  // namespace engine
