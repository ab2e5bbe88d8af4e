#pragma once
// One headless engine for the template and scene harnesses, with the render and toolkit
// component types registered and a small software screen drawn every tick, kept across
// inputs; after each input every scene object is destroyed and freed.
#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/template.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"

namespace fuzz {

struct World {
    engine::Engine engine;
    engine::RoutineSystem& routines = engine.addSystem<engine::RoutineSystem>();
    engine::SceneManager& scenes = engine.addSystem<engine::SceneManager>();
    engine::RenderSystem& render = engine.addSystem<engine::RenderSystem>(config());
    engine::ToolkitSystem& toolkit = engine.addSystem<engine::ToolkitSystem>();

    World() {
        engine::registerRenderTypes();
        engine::registerToolkitTypes();
        engine.createScene("fuzz");
    }
    static engine::RenderConfig config() {
        engine::RenderConfig c;
        c.width = 32;
        c.height = 32;
        c.renderEveryTick = true;  // drawing is where odd sizes and positions would show
        return c;
    }
    /// A few ticks (particles, animators, starts), then everything goes.
    void runAndClear() {
        engine.runTicks(3);
        engine.unloadAllScenes();
        engine.createScene("fuzz");
        engine.tick();
        engine::TemplateLibrary::global().clear();
    }
};

}  // namespace fuzz
