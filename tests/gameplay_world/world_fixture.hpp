#pragma once
// Shared set-up of the run-world tests: the framework fixture on the generated resources (the
// people, coin and street templates), physics with the game's layer table, tweens, the run
// types, and a fresh run's values in g. Helpers make people, a runner stand (a disabled runner
// whose state, place and speed a test writes; it never starts or loops) and the run camera.
#include <limits>
#include <string>

#include "engine/physics/layer_settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/template.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/companions/companion_types.hpp"
#include "gameplay/run/start.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/scenery/scenery_types.hpp"
#include "gameplay/street/enemy.hpp"
#include "gameplay/street/flyingenemy.hpp"
#include "gameplay/street/street_types.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/framework/fw_fixture.hpp"

namespace world {

inline constexpr float kInf = std::numeric_limits<float>::infinity();

class WorldTest : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        registerRunWorldTypes();
        registerSceneryTypes();
        registerStreetTypes();
        registerCompanionTypes();
        player::staticType();
        physics = &core.engine->addSystem<engine::PhysicsWorld>();
        core.engine->addSystem<engine::TweenSystem>();
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        engine::Screen::setSize(960, 540);
        if (auto table = engine::LayerSettings::load("physics"))
            engine::applyLayerSettings(*table, physics);
        zub::seedRandom(1);
        engine::GameObject* holder = engine::GameObject::create("startvalues");
        holder->setActive(false);
        holder->addComponent<start>()->resetrun();
        engine::destroy(holder);
        g.camxmin = 0;
        g.camxmax = 5.68f;
        g.yland = g.ylandnormal;
    }

    /// A copy of the template at (x, y), as the spawners make them.
    engine::GameObject* make(const std::string& key, float x, float y = 0.1f) {
        return zub::make(key, x, y, nullptr, "all", 0);
    }
    /// A person of the kind at x, registered (its first frame has run).
    enemy* person(const std::string& kind, float x, bool inlined = false, int linenum = 0) {
        engine::GameObject* go = make(kind, x);
        if (!go) return nullptr;
        enemy* e = go->getComponent<enemy>();
        e->inline_ = inlined;
        e->linenum = linenum;
        tick();
        return e;
    }
    /// The runner as other actors read it (g.p): state and vertical speed.
    player* runner(int state = runningstate, float ys = 0, float x = 0, float y = 0.1f) {
        if (!runner_) {
            engine::GameObject* go = engine::GameObject::create("runner");
            runner_ = go->addComponent<player>();
            runner_->setEnabled(false);
            g.p = runner_;
        }
        runner_->state = state;
        runner_->ys = ys;
        runner_->transform().setLocalPosition({x, y, 0});
        return runner_;
    }
    /// The run camera (corner origin) with its view's left edge at x.
    engine::ToolkitCamera* camera(float x, float zoom = 1) {
        if (!camera_) {
            engine::GameObject* go = engine::GameObject::create("ToolkitCamera");
            go->addComponent<engine::Camera>();
            camera_ = go->addComponent<engine::ToolkitCamera>();
            camera_->targetResolution = {1136, 640};
            camera_->pixelsPerUnit = 200;
            camera_->origin = engine::CameraOrigin::Corner;
            g.camera = camera_;
        }
        camera_->zoom = zoom;
        camera_->transform().setLocalPosition({x, 0, -10});
        camera_->apply();
        return camera_;
    }
    /// Stands in for a template of another part of the game (a trap, the duck, a pop-up).
    static void fakeTemplate(const std::string& key) {
        g.prefabs[key] = engine::Template::fromText("{\"name\": \"" + key + "\"}", "test", key);
    }
    /// A flying enemy in play, as far as the people rules ask (g.enfly not empty): a flyer
    /// on an inactive object, so it never moves or registers itself.
    void flyerinplay() {
        engine::GameObject* go = engine::GameObject::create("flyer");
        go->setActive(false);
        g.enfly.emplace_back(go->addComponent<flyingenemy>());
    }
    /// Lines the framework traced that contain the text.
    int traces(const std::string& text) const { return log.count(text); }

    engine::PhysicsWorld* physics = nullptr;
    player* runner_ = nullptr;
    engine::ToolkitCamera* camera_ = nullptr;
};

}  // namespace world
