#pragma once
// A headless engine with the core systems (routines, scheduler, scenes) for tests that step
// ticks. Modules add their own systems in their fixtures.
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/testing/log_capture.hpp"

namespace engine::testkit {

struct CoreEngine {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    RoutineSystem& routines = engine->addSystem<RoutineSystem>();
    RoutineScheduler& scheduler = engine->addSystem<RoutineScheduler>();
    SceneManager& scenes = engine->addSystem<SceneManager>();

    CoreEngine() { engine->createScene("test"); }
    void tick(int n = 1) { engine->runTicks(n); }
};

}  // namespace engine::testkit
