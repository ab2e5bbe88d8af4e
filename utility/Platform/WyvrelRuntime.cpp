#include "utility/Platform/WyvrelRuntime.hpp"

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

using Abstract::WyvrelBehaviour;

namespace {
// Scene-load listeners are process-wide so that they outlive engines and behaviours alike.
struct SceneLoadedEvent {
    WyvrelEvent<SceneLoadedEvent, int> event;
    void raise(int scene) { event.Raise(scene); }
};
SceneLoadedEvent& sceneLoaded() {
    static SceneLoadedEvent e;
    return e;
}

// Behaviours as refs, so a hook that destroys another behaviour is harmless.
std::vector<engine::Ref<WyvrelBehaviour>> wyvrelBehaviours(engine::Engine& engine) {
    std::vector<engine::Ref<WyvrelBehaviour>> out;
    engine.forEachBehaviour([&](engine::Behaviour& b) {
        if (auto* w = dynamic_cast<WyvrelBehaviour*>(&b)) out.emplace_back(w);
    });
    return out;
}
}  // namespace

WyvrelRuntime& WyvrelRuntime::install(engine::Engine& engine) {
    if (WyvrelRuntime* existing = engine.system<WyvrelRuntime>()) return *existing;
    WyvrelRuntime& runtime = engine.addSystem<WyvrelRuntime>();
    runtime.lastScene_ = engine.activeScene();
    return runtime;
}

WyvrelRuntime* WyvrelRuntime::current() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->system<WyvrelRuntime>() : nullptr;
}

float WyvrelRuntime::fixedDeltaTime() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->time().deltaTime() : 0.f;
}

Subscription WyvrelRuntime::addSceneLoadedListener(std::function<void(int)> listener) {
    return sceneLoaded().event.Add(std::move(listener));
}

void WyvrelRuntime::onPhysics(engine::Engine& engine) {
    if (!(engine.time().timeScale() > 0.f)) return;
    for (auto& ref : wyvrelBehaviours(engine))
        if (WyvrelBehaviour* b = ref.get(); b && b->started() && b->isActiveAndEnabled()) b->FixedUpdate();
}

void WyvrelRuntime::onAfterFree(engine::Engine& engine) {
    const int scene = engine.activeScene();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    sceneLoaded().raise(scene);
    for (auto& ref : wyvrelBehaviours(engine))
        if (WyvrelBehaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->OnLevelWasLoaded(scene);
}

}  // namespace Wyvrel::WyvrelCommon::Platform
