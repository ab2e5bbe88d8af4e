/*
 * Passes a scene name to the running engine's scene manager, and does nothing when there is no
 * engine or manager.
 */
#include "framework/SceneLoad.hpp"

#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"

ENGINE_DEFINE_TYPE(SceneLoad, "SceneLoad") {
    t.method("LoadScene", &SceneLoad::LoadScene);
}

void SceneLoad::LoadScene(std::string scene) {
    engine::Engine* e = engine::Engine::current();
    if (auto* s = e ? e->system<engine::SceneManager>() : nullptr) s->loadScene(scene);
}
