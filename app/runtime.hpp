#pragma once
// Assembles the engine the game runs on: every system in tick order, every type registered.
#include <string>

#include "app/options.hpp"

namespace engine {
class Engine;
class SceneManager;
}

/// Registers every component type, engine and game (a seed given reseeds as registration
/// draws).
void registerGameTypes(const AppOptions& options);
/// Registers every component type and adds every system to the engine.
void assembleRuntime(engine::Engine& engine, const AppOptions& options);
/// Writes the screenshot asked for on the command line; false when it could not.
bool writeScreenshot(engine::Engine& engine, const std::string& file);
/// Boots synchronously through the scene "main", as a scene opened directly needs first (the
/// registries, the host, the sound source, the shuffle bags, the saved progress); false when
/// "main" cannot be loaded.
bool bootDirectly(engine::SceneManager& scenes);
/// Opens `name` at once, its first pictures asked for as a player's way there asks for them
/// (commonclass::loadscene); false when it cannot be loaded.
bool openSceneNow(engine::SceneManager& scenes, const std::string& name);
