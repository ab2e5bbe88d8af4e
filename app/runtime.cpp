#include "app/runtime.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/scene/scene_manager.hpp"

void assembleRuntime(engine::Engine& engine, const AppOptions&) {
    engine.addSystem<engine::RoutineSystem>();
    engine.addSystem<engine::RoutineScheduler>();
    engine.addSystem<engine::SceneManager>();
}

bool writeScreenshot(engine::Engine&, const std::string& file) {
    engine::logWarning("--screenshot " + file + ": not available in this build");
    return false;
}
