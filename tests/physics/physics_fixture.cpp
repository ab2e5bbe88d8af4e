/*
 * Gives a test its own engine and physics world, with helpers that build objects and colliders.
 * Objects from make carry a Recorder that points at the fixture's event list, and take empties
 * that list between checks.
 */
#include "physics_fixture.hpp"

ENGINE_DEFINE_TYPE(phys_test::Recorder, "PhysicsTestRecorder") {}

namespace phys_test {
using namespace engine;

PhysicsTest::PhysicsTest() {
    registerPhysicsTypes();
    setLogToStderr(false);
    engine_ = std::make_unique<Engine>();  // with the built-in layer names only
    world = &engine_->addSystem<PhysicsWorld>();
    // Dynamic bodies stay where they are put unless a test sets gravity or a velocity.
    world->setGravity({0, 0});
    logSub = subscribeLog([this](LogLevel, std::string_view m) { logLines.emplace_back(m); });
}

PhysicsTest::~PhysicsTest() {
    // Tears the engine down while the event list and log lines still exist, because recorders hold
    // a pointer to the list.
    engine_.reset();
    setLogToStderr(true);
}

GameObject* PhysicsTest::make(const std::string& name, Vec2 pos, Body body) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition({pos.x, pos.y, 0});
    go->addComponent<Recorder>()->out = &events;
    // None adds no Rigidbody2D at all, which is a different case from a Static body.
    if (body != Body::None) {
        auto* rb = go->addComponent<Rigidbody2D>();
        rb->bodyType = body == Body::Static      ? RigidbodyType2D::Static
                       : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                 : RigidbodyType2D::Dynamic;
    }
    return go;
}

BoxCollider2D* PhysicsTest::box(GameObject* go, Vec2 size, bool trigger) {
    auto* c = go->addComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

CircleCollider2D* PhysicsTest::circle(GameObject* go, float radius, bool trigger) {
    auto* c = go->addComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}

void PhysicsTest::moveTo(GameObject* go, Vec2 p) {
    // Keeps z, so a move in the plane does not change the object's depth.
    Vec3 old = go->transform().position();
    go->transform().setPosition({p.x, p.y, old.z});
}

std::vector<std::string> PhysicsTest::take() {
    std::vector<std::string> out;
    // Swapping empties the list in place, so the recorders' pointers to it stay valid.
    out.swap(events);
    return out;
}

}  // namespace phys_test
