#pragma once
// A headless engine with a tween system, stepped one 1/60 s tick at a time.
#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/tintable.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_system.hpp"

namespace tween_test {

/// Stands in for a sprite: a component that shows a colour.
class FakeSprite final : public engine::Component, public engine::Tintable {
    ENGINE_TYPE(FakeSprite, engine::Component)
    engine::Color color = engine::Color::white();
    engine::Color tintColor() const override { return color; }
    void setTintColor(engine::Color c) override { color = c; }
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { system = &engine.addSystem<engine::TweenSystem>(); }

    engine::GameObject* make(const char* name = "obj") { return engine::GameObject::create(name); }
    void ticks(int n) { engine.runTicks(n); }

    engine::Engine engine;
    engine::TweenSystem* system = nullptr;
};

}  // namespace tween_test
