#pragma once
// Engine with a physics world, plus a behaviour that records every contact hook it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"

namespace phys_test {

/// Records hooks as "<receiver> <hook> <other object>" into a shared log.
class Recorder final : public engine::Behaviour {
    ENGINE_TYPE(Recorder, engine::Behaviour)
    std::vector<std::string>* out = nullptr;
    void onCollisionEnter2D(const engine::Collision2D& c) override {
        add("collisionEnter", *c.gameObject);
    }
    void onCollisionStay2D(const engine::Collision2D& c) override {
        add("collisionStay", *c.gameObject);
    }
    void onCollisionExit2D(const engine::Collision2D& c) override {
        add("collisionExit", *c.gameObject);
    }
    void onTriggerEnter2D(engine::Collider2D& o) override { add("triggerEnter", o.gameObject()); }
    void onTriggerStay2D(engine::Collider2D& o) override { add("triggerStay", o.gameObject()); }
    void onTriggerExit2D(engine::Collider2D& o) override { add("triggerExit", o.gameObject()); }

private:
    void add(const char* hook, engine::GameObject& other) {
        if (out) out->push_back(name() + " " + hook + " " + other.name());
    }
};

enum class Body { None, Static, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    /// A root object at (x, y) with an optional body, recording its hooks into `events`.
    engine::GameObject* make(const std::string& name, engine::Vec2 pos, Body body = Body::None);
    /// Adds a box collider of `size`.
    engine::BoxCollider2D* box(engine::GameObject* go, engine::Vec2 size = {1, 1},
                               bool trigger = false);
    engine::CircleCollider2D* circle(engine::GameObject* go, float radius, bool trigger = false);
    void moveTo(engine::GameObject* go, engine::Vec2 p);
    /// Returns the recorded events and clears them.
    std::vector<std::string> take();

    std::unique_ptr<engine::Engine> engine_;
    engine::PhysicsWorld* world = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> logLines;
    engine::Connection logSub;
};

}  // namespace phys_test
