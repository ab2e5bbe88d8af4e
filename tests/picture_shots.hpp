#pragma once
// Disabled picture tests (pictures for looking at by eye): a 960 x 540 renderer over the booted
// content, and frames saved into the folder an environment variable names (/tmp without it).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"
#include "framework/main.hpp"

namespace shots {

/// Adds the renderer and boots the content synchronously, as the game does before a scene.
inline engine::RenderSystem& bootWithRenderer(engine::Engine& engine) {
    engine::RenderConfig rc;
    rc.width = 960;
    rc.height = 540;
    engine::RenderSystem& render = engine.addSystem<engine::RenderSystem>(rc);
    main::setSynchronousBoot(true);
    engine::GameObject::create("main")->addComponent<main>();
    main::setSynchronousBoot(false);
    return render;
}

/// Draws a frame and saves it as `name` in $`folderVariable` (or /tmp); true when written.
inline bool save(engine::RenderSystem& render, engine::Engine& engine, const char* folderVariable,
                 const std::string& name) {
    const char* dir = std::getenv(folderVariable);
    const std::filesystem::path file = std::filesystem::path(dir ? dir : "/tmp") / name;
    render.renderFrame(engine);
    return render.saveScreenshot(file);
}

}  // namespace shots
