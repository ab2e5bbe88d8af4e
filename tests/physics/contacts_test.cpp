/*
 * Checks which contact hooks fire, on which objects and at what moment, by comparing the text
 * events collected through the fixture's recorders. A test sets up a layout, ticks, changes one
 * thing and reads the result with take, which also empties the list, so a comparison covers just
 * what happened since the last one. Enter and stay come with a step, and so does the exit of
 * colliders that move apart. Removing, disabling or deactivating a collider raises its exit inside
 * that very call.
 */
#include <algorithm>
#include <string>

#include "physics_fixture.hpp"

namespace phys_test {
using namespace engine;
using Events = std::vector<std::string>;

namespace {
// Sorts its own copy, so a comparison does not depend on which side of a pair is told first.
Events sorted(Events e) {
    std::sort(e.begin(), e.end());
    return e;
}
}  // namespace

// Copies the collision out of the callback, so that its normal, bodies and contact count can be
// checked after the tick has ended.
class Probe final : public Behaviour {
    ENGINE_TYPE(Probe, Behaviour)
    Collision2D seen;
    int calls = 0;
    void onCollisionEnter2D(const Collision2D& c) override {
        seen = c;
        ++calls;
    }
};
ENGINE_DEFINE_TYPE(Probe, "PhysicsTestProbe") {}

// hook is the stem of the event text: "trigger" becomes "A triggerEnter B", then the Stay and Exit
// forms.
struct PairCase {
    const char* name;
    Body bodyA;
    bool triggerA;
    Body bodyB;
    bool triggerB;
    const char* hook;  // "collision", "trigger" or "" for no hooks at all
};

// Both objects are moved by code (transforms) into overlap, held, then moved apart.
TEST_F(PhysicsTest, Contacts_PairsMovedByCode) {
    // One trigger in a pair is enough to make its events trigger events, even when neither object
    // has a body. Two solid colliders need a kinematic or dynamic body on at least one side;
    // bodyless and static pairs stay silent.
    const PairCase cases[] = {
        {"kinematic-kinematic solid", Body::Kinematic, false, Body::Kinematic, false, "collision"},
        {"kinematic-kinematic trigger", Body::Kinematic, true, Body::Kinematic, false, "trigger"},
        {"kinematic-bodyless solid", Body::Kinematic, false, Body::None, false, "collision"},
        {"kinematic-static trigger", Body::Kinematic, false, Body::Static, true, "trigger"},
        {"bodyless trigger-bodyless", Body::None, true, Body::None, false, "trigger"},
        {"dynamic-bodyless solid", Body::Dynamic, false, Body::None, false, "collision"},
        {"dynamic-kinematic trigger", Body::Dynamic, true, Body::Kinematic, false, "trigger"},
        {"bodyless-bodyless solid", Body::None, false, Body::None, false, ""},
        {"static-static solid", Body::Static, false, Body::Static, false, ""},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = make("A", {-5, 0}, c.bodyA);
        GameObject* b = make("B", {5, 0}, c.bodyB);
        box(a, {1, 1}, c.triggerA);
        box(b, {1, 1}, c.triggerB);
        // The objects are 10 apart in this tick, so the later Enter can come from nothing but the
        // move.
        engine_->tick();
        EXPECT_TRUE(take().empty());

        moveTo(a, {0, 0});
        // The unit boxes now overlap by 0.5 in x and 0.8 in y.
        moveTo(b, {0.5f, 0.2f});
        engine_->tick();
        std::string h = c.hook;
        if (h.empty()) {
            EXPECT_TRUE(take().empty());
        } else {
            EXPECT_EQ(sorted(take()), (Events{"A " + h + "Enter B", "B " + h + "Enter A"}));
            engine_->tick();
            EXPECT_EQ(sorted(take()), (Events{"A " + h + "Stay B", "B " + h + "Stay A"}));
            moveTo(b, {5, 0});
            engine_->tick();
            EXPECT_EQ(sorted(take()), (Events{"A " + h + "Exit B", "B " + h + "Exit A"}));
            // A further tick shows that the exit is raised once and not repeated.
            engine_->tick();
            EXPECT_TRUE(take().empty());
        }
        destroy(a);
        destroy(b);
        engine_->tick();
        take();
    }
}

TEST_F(PhysicsTest, Contacts_EnableOverExistingOverlapRaisesEnterNextStep) {
    GameObject* a = make("A", {0, 0}, Body::Kinematic);
    GameObject* b = make("B", {0.3f, 0}, Body::Kinematic);
    box(a);
    BoxCollider2D* cb = box(b, {1, 1}, true);
    // Disabled before the first tick, so no step has seen the overlap when the collider is
    // switched on.
    cb->setEnabled(false);
    engine_->runTicks(2);
    EXPECT_TRUE(take().empty());
    cb->setEnabled(true);
    EXPECT_TRUE(take().empty());  // nothing until the step
    engine_->tick();
    EXPECT_EQ(sorted(take()), (Events{"A triggerEnter B", "B triggerEnter A"}));
}

struct RemovalCase {
    const char* name;
    void (*remove)(GameObject* b);
    Events expected;  // raised at once
};

TEST_F(PhysicsTest, Contacts_RemovingAColliderRaisesExitAtOnceAndCastsStopSeeingIt) {
    // When the whole object is destroyed or deactivated, B hears nothing and A alone gets the
    // exit. When just the collider goes, B is still active and both sides are told.
    const RemovalCase cases[] = {
        {"destroy object", [](GameObject* b) { destroy(b); }, {"A triggerExit B"}},
        {"destroy collider",
         [](GameObject* b) { destroy(b->getComponent<Collider2D>()); },
         {"A triggerExit B", "B triggerExit A"}},
        {"disable collider",
         [](GameObject* b) { b->getComponent<Collider2D>()->setEnabled(false); },
         {"A triggerExit B", "B triggerExit A"}},
        {"deactivate object", [](GameObject* b) { b->setActive(false); }, {"A triggerExit B"}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = make("A", {0, 0}, Body::Kinematic);
        GameObject* b = make("B", {10.3f, 0});
        box(a, {1, 1}, true);
        box(b);
        engine_->tick();
        moveTo(b, {0.3f, 0});
        engine_->tick();
        ASSERT_EQ(take().size(), 2u);
        // B covers x from -0.2 to 0.8 and A ends at 0.5, so the point 0.6 belongs to B alone and
        // shows whether casts still see it.
        ASSERT_EQ(world->overlapPointAll({0.6f, 0}).size(), 1u);
        // The raw pointer must not be used after remove, since one case destroys the object; the
        // cleanup below goes through this reference instead.
        Ref<GameObject> bRef(b);
        c.remove(b);
        EXPECT_EQ(sorted(take()), c.expected);
        EXPECT_EQ(world->overlapPoint({0.6f, 0}), nullptr);
        engine_->tick();
        EXPECT_TRUE(take().empty());  // no second exit
        engine_->tick();
        destroy(a);
        destroy(bRef.get());
        engine_->tick();
        take();
    }
}

// Colliders that go in bulk leave places that close up at the next step; between the two, casts,
// new colliders and colliders that come back see only the live ones.
TEST_F(PhysicsTest, Contacts_CollidersGoingInBulkLeaveTheRestWorkingBeforeAndAfterTheNextStep) {
    GameObject* sensor = make("S", {0, 0}, Body::Kinematic);
    // The sensor spans x from -6 to 6, wide enough for the five boxes at -5, -2.5, 0, 2.5 and 5.
    // They start at y = 10, clear of it.
    box(sensor, {12, 1}, true);
    std::vector<GameObject*> c;
    for (int i = 0; i < 5; ++i) {
        c.push_back(make("C" + std::to_string(i), {-5.f + 2.5f * i, 10}));
        box(c.back());
    }
    engine_->tick();
    for (GameObject* o : c)
        moveTo(o, {o->transform().position().x, 0});
    engine_->tick();
    // Five pairs with two events each.
    ASSERT_EQ(take().size(), 10u);

    destroy(c[1]);
    destroy(c[3]->getComponent<Collider2D>());
    // Off and on again with no step between: this collider must leave its contact and come back as
    // a new one.
    c[0]->getComponent<Collider2D>()->setEnabled(false);
    c[0]->getComponent<Collider2D>()->setEnabled(true);
    // Spans 1 to 1.5, in the gap between C2, which ends at 0.5, and C3's old place, which began at
    // 2.
    GameObject* late = make("C5", {1.25f, 0});
    box(late, {0.5f, 0.5f});
    // C1 is destroyed as an object and so gets no exit of its own. C5 already overlaps the sensor
    // but has to wait for the step.
    EXPECT_EQ(sorted(take()), (Events{"C0 triggerExit S", "C3 triggerExit S", "S triggerExit C0",
                                      "S triggerExit C1", "S triggerExit C3"}));
    for (int i : {1, 3})
        EXPECT_TRUE(world->overlapPointAll({-5.f + 2.5f * i, 0}).size() == 1u)  // the sensor only
            << "C" << i;
    for (int i : {0, 2, 4})
        EXPECT_EQ(world->overlapPointAll({-5.f + 2.5f * i, 0}).size(), 2u) << "C" << i;

    engine_->tick();
    // C0 gets an Enter, not a Stay, because disabling it ended the earlier contact. C2 and C4 were
    // untouched and carry on.
    EXPECT_EQ(sorted(take()), (Events{"C0 triggerEnter S", "C2 triggerStay S", "C4 triggerStay S",
                                      "C5 triggerEnter S", "S triggerEnter C0", "S triggerEnter C5",
                                      "S triggerStay C2", "S triggerStay C4"}));
    engine_->tick();
    EXPECT_EQ(sorted(take()), (Events{"C0 triggerStay S", "C2 triggerStay S", "C4 triggerStay S",
                                      "C5 triggerStay S", "S triggerStay C0", "S triggerStay C2",
                                      "S triggerStay C4", "S triggerStay C5"}));
    destroy(c[2]);
    EXPECT_EQ(take(), (Events{"S triggerExit C2"}));
    EXPECT_EQ(world->overlapPointAll({1.25f, 0}).size(), 2u);  // C5 and the sensor
}

TEST_F(PhysicsTest, Contacts_ChildColliderReportsToItsObjectAndTheBodyObject) {
    GameObject* runner = make("Runner", {0, 0}, Body::Kinematic);
    GameObject* feet = make("Feet", {0, 0});
    feet->transform().setParent(&runner->transform(), false);
    feet->transform().setLocalPosition({0, -1, 0});
    circle(feet, 0.25f);
    GameObject* head = make("Head", {0, -5});
    box(head, {1, 0.2f}, true);
    engine_->tick();
    moveTo(head, {0, -1.1f});
    engine_->tick();
    // Feet has no body of its own, so Runner's body owns the circle and both objects are told.
    // Head gets a single event, and it names Feet, not Runner. The circle spans y from -1.25 to
    // -0.75 and the head from -1.2 to -1.0.
    EXPECT_EQ(sorted(take()), (Events{"Feet triggerEnter Head", "Head triggerEnter Feet",
                                      "Runner triggerEnter Head"}));
}

TEST_F(PhysicsTest, Contacts_CollisionCarriesNormalTowardReceiverAndOtherBody) {
    GameObject* a = make("A", {0, 0}, Body::Kinematic);
    // The boxes overlap by 0.1 in x but fully in y, so the shortest way apart is horizontal and
    // the normal lies along x.
    GameObject* b = make("B", {0.9f, 0});
    box(a);
    box(b);
    auto* probe = static_cast<Probe*>(a->addComponent(Probe::staticType()));
    engine_->tick();
    ASSERT_EQ(probe->calls, 1);
    // gameObject and rigidbody describe the other side, while ownCollider is the receiver's. B has
    // no body, hence the null.
    EXPECT_EQ(probe->seen.gameObject, b);
    EXPECT_EQ(probe->seen.ownCollider, a->getComponent<Collider2D>());
    EXPECT_EQ(probe->seen.rigidbody, nullptr);
    ASSERT_GE(probe->seen.contactCount, 1);
    // B lies to the right of A, so the normal A receives points left (from B toward A).
    EXPECT_NEAR(probe->seen.contacts[0].normal.x, -1.f, 1e-4f);
}

TEST_F(PhysicsTest, Contacts_LayerMatrixIgnoresPairsAndReportsMask) {
    world->ignoreLayerCollision(3, 4);
    // The matrix is symmetric: ignoring 3 with 4 also ignores 4 with 3, and both masks lose a bit.
    // A layer outside the range has an empty mask.
    EXPECT_TRUE(world->getIgnoreLayerCollision(4, 3));
    EXPECT_EQ(world->collisionMask(3), ~(1u << 4));
    EXPECT_EQ(world->collisionMask(4), ~(1u << 3));
    EXPECT_EQ(world->collisionMask(40), 0u);

    GameObject* a = make("A", {0, 0}, Body::Kinematic);
    GameObject* b = make("B", {0.2f, 0}, Body::Dynamic);
    GameObject* c = make("C", {-0.2f, 0}, Body::Kinematic);
    a->setLayer(3);
    b->setLayer(4);
    c->setLayer(4);
    box(a, {1, 1}, true);
    box(b);
    box(c);
    engine_->tick();
    // A is in layer 3 and overlaps both others, but they are in layer 4, so B with C is the one
    // pair left.
    EXPECT_EQ(sorted(take()), (Events{"B collisionEnter C", "C collisionEnter B"}));

    // Re-allowing the pair (a settings change at run time) takes effect at the next step.
    world->ignoreLayerCollision(3, 4, false);
    engine_->tick();
    Events e = take();
    // These checks look for single events because the list also holds those of the B and C pair.
    EXPECT_NE(std::find(e.begin(), e.end(), "A triggerEnter B"), e.end());
    EXPECT_NE(std::find(e.begin(), e.end(), "A triggerEnter C"), e.end());

    // Moving an object to an ignored layer ends its contacts.
    world->ignoreLayerCollision(3, 5);
    c->setLayer(5);
    engine_->tick();
    e = take();
    EXPECT_NE(std::find(e.begin(), e.end(), "A triggerExit C"), e.end());
}

TEST_F(PhysicsTest, Contacts_NoStepAndNoHooksWhileTimeIsStopped) {
    GameObject* a = make("A", {0, 0}, Body::Dynamic);
    box(a, {1, 1}, true);
    a->getComponent<Rigidbody2D>()->setVelocity({1, 0});
    GameObject* b = make("B", {0.5f, 0});
    box(b);
    engine_->time().setTimeScale(0);
    engine_->runTicks(3);
    EXPECT_TRUE(take().empty());
    EXPECT_FLOAT_EQ(a->transform().position().x, 0.f);
    engine_->time().setTimeScale(1);
    engine_->tick();
    // The overlap existed from the start, yet its Enter waits for the first real step.
    EXPECT_EQ(take().size(), 2u);
    // One step of movement at speed 1: the three stopped ticks are not made up for later.
    EXPECT_NEAR(a->transform().position().x, 1.f / 60.f, 1e-5f);
}

}  // namespace phys_test
