/*
 * Loads a scene in the background from a routine while this object stays alive across the change.
 * The routine holds activation back, polls progress once per frame, then releases the scene and
 * destroys its own object, which it also does on failure.
 */
#include "framework/splashscreen.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/scene/scene_manager.hpp"

ENGINE_DEFINE_TYPE(splashscreen, "splashscreen") {
    t.field("scene", &splashscreen::scene);
}

void splashscreen::start() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    e->dontDestroyOnLoad(&gameObject());
    engine::startRoutine(*this, loadscene());
}

engine::Routine splashscreen::loadscene() {
    engine::Engine* e = engine::Engine::current();
    engine::SceneManager* scenes = e->system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("splashscreen: no scene manager, cannot load scene '" + scene + "'");
        engine::destroy(&gameObject());
        co_return;
    }
    async = scenes->loadSceneAsync(scene);
    // Set before the first wait, so the scene cannot take over until it is released below.
    async->allowSceneActivation = false;
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    while (async->progress() < 0.9f) {
        // Checked inside the wait, since a failed load might never reach 0.9.
        if (async->failed()) {
            engine::logError("splashscreen: scene '" + scene + "' could not be loaded");
            engine::destroy(&gameObject());
            co_return;
        }
        co_await engine::nextFrame();
    }
    async->allowSceneActivation = true;
    engine::destroy(&gameObject());
}
