// Pairs of non-dynamic colliders (triggers, kinematic bodies) are kept while neither collider
// moves; these check that what is kept is what a full look at the tree finds.
#include <algorithm>
#include <cstdio>
#include <random>

#include "physics_fixture.hpp"

namespace phys_test {
using namespace engine;
using Events = std::vector<std::string>;

/// Logs hooks with the first contact point, so a different fixture pair shows.
class PointRecorder final : public Behaviour {
    ENGINE_TYPE(PointRecorder, Behaviour)
    Events* out = nullptr;
    void onCollisionEnter2D(const Collision2D& c) override { add("cEnter", c); }
    void onCollisionStay2D(const Collision2D& c) override { add("cStay", c); }
    void onCollisionExit2D(const Collision2D& c) override { add("cExit", c); }
    void onTriggerEnter2D(Collider2D& o) override { addTrigger("tEnter", o); }
    void onTriggerStay2D(Collider2D& o) override { addTrigger("tStay", o); }
    void onTriggerExit2D(Collider2D& o) override { addTrigger("tExit", o); }

private:
    void add(const char* hook, const Collision2D& c) {
        char buf[160];
        const Vec2 p = c.contactCount > 0 ? c.contacts[0].point : Vec2(0.f);
        const Vec2 n = c.contactCount > 0 ? c.contacts[0].normal : Vec2(0.f);
        std::snprintf(buf, sizeof buf, " %d %.6g %.6g %.6g %.6g", c.contactCount, p.x, p.y, n.x,
                      n.y);
        out->push_back(name() + " " + hook + " " + c.gameObject->name() + buf);
    }
    void addTrigger(const char* hook, Collider2D& o) {
        out->push_back(name() + " " + hook + " " + o.gameObject().name());
    }
};

}  // namespace phys_test

ENGINE_DEFINE_TYPE(phys_test::PointRecorder, "PhysicsTestPointRecorder") {}

namespace phys_test {
namespace {

Events sorted(Events e) {
    std::sort(e.begin(), e.end());
    return e;
}

// A seeded scene of bodyless, static and kinematic colliders (edges give several fixtures),
// moved, retyped, relayered, switched and replaced at random. `full` makes every step look at the
// whole tree again (a layer matrix change does), which is what the kept pairs must agree with.
Events playRandomScene(unsigned seed, bool full) {
    Events events;
    auto engine = std::make_unique<Engine>();
    PhysicsWorld& world = engine->addSystem<PhysicsWorld>();
    world.setGravity({0, 0});
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto coord = [&] { return static_cast<float>(pick(121) - 60) / 10.f; };
    std::vector<GameObject*> objects;
    int made = 0;
    auto makeOne = [&] {
        std::string name = "o";
        name += std::to_string(made++);  // GCC 12 warns falsely on "o" + std::string
        GameObject* go = GameObject::create(name);
        go->transform().setPosition({coord(), coord(), 0});
        go->addComponent<PointRecorder>()->out = &events;
        const int body = pick(3);
        if (body > 0) {
            auto* rb = go->addComponent<Rigidbody2D>();
            rb->bodyType = body == 1 ? RigidbodyType2D::Static : RigidbodyType2D::Kinematic;
        }
        Collider2D* c = nullptr;
        switch (pick(3)) {
            case 0: {
                auto* b = go->addComponent<BoxCollider2D>();
                b->size = {0.5f + static_cast<float>(pick(4)) * 0.5f, 1.f};
                c = b;
                break;
            }
            case 1:
                c = go->addComponent<CircleCollider2D>();
                break;
            default: {
                auto* e = go->addComponent<EdgeCollider2D>();
                e->points = {{-1.5f, 0.f}, {-0.5f, 0.3f}, {0.5f, 0.f}, {1.5f, 0.4f}};
                c = e;
                break;
            }
        }
        c->isTrigger = pick(3) == 0;
        go->setLayer(pick(3) == 0 ? 9 : 8);
        objects.push_back(go);
    };
    for (int i = 0; i < 40; ++i)
        makeOne();
    for (int t = 0; t < 240; ++t) {
        for (int op = 0; op < 3; ++op) {
            GameObject* go = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
            auto* rb = go->getComponent<Rigidbody2D>();
            auto* c = go->getComponent<Collider2D>();
            switch (pick(12)) {
                case 0:
                case 1:
                case 2:
                    go->transform().setPosition({coord(), coord(), 0});
                    break;
                case 3:
                    if (rb) rb->setVelocity(pick(2) ? Vec2(coord(), coord()) : Vec2(0.f));
                    break;
                case 4:
                    if (rb)
                        rb->bodyType = rb->bodyType == RigidbodyType2D::Kinematic
                                           ? RigidbodyType2D::Static
                                           : RigidbodyType2D::Kinematic;
                    break;
                case 5:
                    c->isTrigger = !c->isTrigger;
                    break;
                case 6:
                    go->setLayer(go->layer() == 8 ? 9 : 8);
                    break;
                case 7:
                    world.ignoreLayerCollision(8, 9, !world.getIgnoreLayerCollision(8, 9));
                    break;
                case 8:
                    c->setEnabled(!c->enabled());
                    break;
                case 9:
                    destroy(go);
                    objects.erase(std::find(objects.begin(), objects.end(), go));
                    makeOne();
                    break;
                default:
                    break;  // most steps leave most colliders where they are
            }
        }
        if (full) world.ignoreLayerCollision(31, 31, false);
        events.push_back("tick " + std::to_string(t));
        engine->tick();
    }
    return events;
}

}  // namespace

TEST(ReporterPairs, KeptPairsMatchAFullLookOverRandomScenes) {
    registerPhysicsTypes();
    setLogToStderr(false);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        const Events kept = playRandomScene(seed, false);
        const Events full = playRandomScene(seed, true);
        ASSERT_EQ(kept.size(), full.size());
        for (size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(kept[i], full[i]) << "event " << i;
        const auto hooks = std::count_if(kept.begin(), kept.end(),
                                         [](const std::string& e) { return e[0] != 't'; });
        EXPECT_GT(hooks, 2000);  // the scenes do touch
    }
    setLogToStderr(true);
}

struct RestCase {
    const char* name;
    void (*act)(PhysicsWorld& w, GameObject* a, GameObject* b);
    Events after;  // hooks of the step after `act`
};

// A trigger A rests on a bodyless solid B for several steps (its pairs kept), then something
// happens to one of them while the other stays put.
TEST_F(PhysicsTest, ReporterPairs_RestingPairReactsToEveryKindOfMove) {
    const Events stay{"A triggerStay B", "B triggerStay A"};
    const Events exit{"A triggerExit B", "B triggerExit A"};
    const RestCase cases[] = {
        {"nothing", [](PhysicsWorld&, GameObject*, GameObject*) {}, stay},
        {"static moved out", [](PhysicsWorld&, GameObject*, GameObject* b) {
             b->transform().setPosition({9, 0, 0});
         }, exit},
        {"static moved within", [](PhysicsWorld&, GameObject*, GameObject* b) {
             b->transform().setPosition({0.2f, 0.1f, 0});
         }, stay},
        {"layer change", [](PhysicsWorld&, GameObject*, GameObject* b) {
             b->setLayer(8);
         }, exit},
        {"layer matrix", [](PhysicsWorld& w, GameObject*, GameObject*) {
             w.ignoreLayerCollision(0, 0);
         }, exit},
        {"trigger off", [](PhysicsWorld&, GameObject* a, GameObject*) {
             a->getComponent<Collider2D>()->isTrigger = false;  // kinematic solid on a static
         }, {"A collisionStay B", "B collisionStay A"}},
        {"kinematic flies out by velocity", [](PhysicsWorld&, GameObject* a, GameObject*) {
             a->getComponent<Rigidbody2D>()->setVelocity({300, 0});
         }, exit},
        {"kinematic turned dynamic", [](PhysicsWorld&, GameObject* a, GameObject*) {
             a->getComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
         }, exit},  // Box2D makes its own pair at the next step
        {"shape shrunk", [](PhysicsWorld&, GameObject*, GameObject* b) {
             b->getComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
         }, exit},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        world->ignoreLayerCollision(0, 0, false);
        world->ignoreLayerCollision(0, 8, true);
        GameObject* a = make("A", {0, 0}, Body::Kinematic);
        GameObject* b = make("B", {0.9f, 0}, Body::None);
        box(a, {1, 1}, true);
        box(b);
        engine_->tick();
        take();
        engine_->runTicks(40);  // long enough for A's body to park
        take();
        c.act(*world, a, b);
        engine_->tick();
        EXPECT_EQ(sorted(take()), c.after);
        destroy(a);
        destroy(b);
        engine_->tick();
        take();
    }
}

struct ArrivalCase {
    const char* name;
    // Brings B, a solid on another layer at A's place, onto the layer A's layer meets; none: B
    // is made there.
    void (*arrive)(PhysicsWorld& w, GameObject* b);
};

// Triggers that move every step, on a layer that meets only a layer nobody is on (balls floating
// where no one walks), still meet the first collider to come onto that layer, however it comes.
// B is a bodyless solid, so A alone can report the pair.
TEST_F(PhysicsTest, ReporterPairs_MovingTriggersMeetTheFirstColliderOnTheLayerTheyMeet) {
    const ArrivalCase cases[] = {
        {"made", nullptr},
        {"relayered", [](PhysicsWorld&, GameObject* b) { b->setLayer(11); }},
        {"matrix opened", [](PhysicsWorld& w, GameObject*) {
             w.ignoreLayerCollision(10, 12, false);
         }},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int l : {10, 11, 12})
            for (int m : {0, 10, 11, 12})
                world->ignoreLayerCollision(l, m, true);
        world->ignoreLayerCollision(10, 11, false);
        GameObject* a = make("A", {0, 0}, Body::None);
        GameObject* other = make("C", {5, 0}, Body::None);
        for (GameObject* t : {a, other}) {
            t->setLayer(10);
            circle(t, 0.5f, true);
        }
        auto makeB = [&](int layer) {
            GameObject* b = make("B", {0.3f, 0}, Body::None);
            b->setLayer(layer);
            box(b);
            return b;
        };
        GameObject* b = c.arrive ? makeB(12) : nullptr;
        float y = 0;
        auto floatOn = [&] {
            y += 0.01f;
            moveTo(a, {0, y});
            moveTo(other, {5, y});
            engine_->tick();
        };
        for (int step = 0; step < 3; ++step)
            floatOn();
        EXPECT_TRUE(take().empty());
        if (c.arrive)
            c.arrive(*world, b);
        else
            b = makeB(11);
        floatOn();
        EXPECT_EQ(sorted(take()), (Events{"A triggerEnter B", "B triggerEnter A"}));
        floatOn();
        EXPECT_EQ(sorted(take()), (Events{"A triggerStay B", "B triggerStay A"}));
        b->setLayer(0);  // a layer A's layer ignores
        floatOn();
        EXPECT_EQ(sorted(take()), (Events{"A triggerExit B", "B triggerExit A"}));
        for (GameObject* go : {a, other, b})
            destroy(go);
        engine_->tick();
        take();
    }
}

// Floating balls and the runner: triggers on a layer that meets only the runner's. The runner,
// older than the balls, reports their pairs while everyone moves; a ball must still report, or
// wake the runner, when the runner rests (among a few or many resting triggers) or a newer
// trigger comes onto its layer.
TEST_F(PhysicsTest, ReporterPairs_MovingTriggersAndAnOlderMovingTrigger) {
    for (int l : {10, 11})
        for (int m : {0, 10, 11})
            world->ignoreLayerCollision(l, m, true);
    world->ignoreLayerCollision(10, 11, false);
    for (int resting : {0, 12}) {
        SCOPED_TRACE(resting);
        std::vector<GameObject*> all;
        auto trigger = [&](const char* name, Vec2 at, int layer, Body body) {
            GameObject* go = make(name, at, body);
            go->setLayer(layer);
            if (layer == 10)
                circle(go, 0.5f, true);
            else
                box(go, {1, 1}, true);
            all.push_back(go);
            return go;
        };
        for (int i = 0; i < resting; ++i)
            trigger("S", {-20.f - 3.f * static_cast<float>(i), 0}, 11, Body::None);
        GameObject* runner = trigger("R", {0, 0}, 11, Body::Kinematic);
        GameObject* ball = trigger("A", {0.3f, 0}, 10, Body::None);
        GameObject* far = trigger("F", {9, 0}, 10, Body::None);
        float y = 0;
        auto step = [&](bool runnerMoves) {
            y += 0.01f;
            moveTo(ball, {0.3f, y});
            moveTo(far, {9, y});
            if (runnerMoves) moveTo(runner, {0, y});
            engine_->tick();
            return sorted(take());
        };
        const Events stay{"A triggerStay R", "R triggerStay A"};
        EXPECT_EQ(step(true), (Events{"A triggerEnter R", "R triggerEnter A"}));
        EXPECT_EQ(step(true), stay);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(step(false), stay) << "runner resting, step " << i;
        EXPECT_EQ(step(true), stay);

        // A newer trigger on the runner's layer, at the ball: the ball reports that pair.
        GameObject* late = trigger("N", {0.3f, 0}, 11, Body::None);
        Events e = step(true);
        EXPECT_NE(std::find(e.begin(), e.end(), "A triggerEnter N"), e.end());
        EXPECT_NE(std::find(e.begin(), e.end(), "A triggerStay R"), e.end());
        moveTo(late, {30, 0});
        step(true);

        moveTo(runner, {-9, 0});
        engine_->tick();
        EXPECT_EQ(sorted(take()), (Events{"A triggerExit R", "R triggerExit A"}));
        for (GameObject* go : all)
            destroy(go);
        engine_->tick();
        take();
    }
}

// A static collider moved onto a trigger that has rested alone for a while is met; the trigger
// itself never moves.
TEST_F(PhysicsTest, ReporterPairs_StaticMovedIntoARestingTrigger) {
    GameObject* t = make("T", {0, 0}, Body::None);
    GameObject* s = make("S", {6, 0}, Body::Static);
    box(t, {2, 2}, true);
    box(s);
    engine_->runTicks(5);
    EXPECT_TRUE(take().empty());
    moveTo(s, {0.5f, 0});
    engine_->tick();
    EXPECT_EQ(sorted(take()), (Events{"S triggerEnter T", "T triggerEnter S"}));
    engine_->runTicks(3);
    EXPECT_EQ(take().size(), 6u);
    moveTo(s, {6, 0});
    engine_->tick();
    EXPECT_EQ(sorted(take()), (Events{"S triggerExit T", "T triggerExit S"}));
}

}  // namespace phys_test
