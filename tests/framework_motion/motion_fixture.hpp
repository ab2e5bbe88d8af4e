#pragma once
// Shared set-up of the motion tests: a headless engine with the routine scheduler, the content
// folder as the resource root (the real framework templates), a fresh `g` with a small atlas
// registered by hand, the framework host "__zubcall", and the framework's trace captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "engine/testing/log_capture.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_random.hpp"
#include "framework/zubcall.hpp"
#include "state/g.hpp"

namespace motion {

// 100 pixels per unit: "line" is 1 unit wide and anchored at its left end. (The atlas refuses
// pictures of no width, so a missing picture stands for one.)
inline constexpr const char* kAtlas =
    R"({"name": "motion", "pixelsPerUnit": 100, "size": [256, 256],
  "sprites": [{"name": "line", "rect": [0, 0, 100, 10], "pivot": [0, 0.5]},
              {"name": "box", "rect": [0, 16, 50, 50]},
              {"name": "preacherbody1", "rect": [100, 0, 20, 20]},
              {"name": "preacherbody2", "rect": [120, 0, 20, 20]},
              {"name": "popme", "rect": [140, 0, 20, 20]}]})";

class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine::registerPhysicsTypes();
        engine::registerTweenTypes();
        registerFrameworkTypes();
        registerMotionTypes();
        engine::setDebugLogging(true);
        engine::setLogToStderr(false);
        StateRecord::reset();
        engine::SpriteCollection::clearRegistry();
        engine::Resources::setRoot(std::filesystem::path(TEST_FIXTURES_DIR) / ".." / "content");
        engine::Screen::setSize(1280, 720);
        engine::Screen::setDpi(96);
        zub::seedRandom(7);
        engine::random().reseed(7);
        auto c = engine::SpriteCollection::parse(kAtlas, "atlas/motion.json");
        ASSERT_TRUE(c);
        {
            engine::SpriteCollection::add(c);
            g.allatlas[c->name()] = c;
            for (auto& d : c->definitions())
                g.zubpic.emplace(d.name, c->name());
        }
        core.engine->addSystem<engine::TweenSystem>();
        zub::clearsortingorders();
        zubgrid::reset();
        host = engine::GameObject::create("__zubcall")->addComponent<zubcall>();
    }
    void TearDown() override {
        zubgrid::reset();
        engine::SpriteCollection::clearRegistry();
        engine::Screen::setSize(1280, 720);
        engine::Screen::setDpi(96);
        StateRecord::reset();
        engine::setLogToStderr(true);
    }
    void tick(int n = 1) { core.tick(n); }
    engine::Engine& eng() { return *core.engine; }
    float realTime() const {
        return static_cast<float>(core.engine->time().realtimeSinceStartup());
    }
    /// The exact line zub::trace writes for a message.
    static std::string traced(const std::string& m) { return "<color=yellow>" + m + "</color>\n"; }
    bool logged(const std::string& m) const {
        for (auto& l : log.lines)
            if (l == traced(m)) return true;
        return false;
    }
    /// An object whose behaviour T is set up by `fill` before its creation hook runs.
    template <class T, class F>
    T* build(const std::string& name, F&& fill, engine::Vec3 pos = engine::Vec3(0.f)) {
        engine::GameObject* o = engine::GameObject::create(name);
        o->transform().setLocalPosition(pos);
        o->setActive(false);
        T* b = o->addComponent<T>();
        fill(*b);
        o->setActive(true);
        return b;
    }

    engine::testkit::CoreEngine core;
    engine::testkit::LogCapture log;
    zubcall* host = nullptr;
};

}  // namespace motion
