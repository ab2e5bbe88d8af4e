#include "framework/fadeloader.hpp"

#include <sstream>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/system.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/fadescreen.hpp"
#include "framework/zub.hpp"
#include "framework/zub_scene.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(fadeloader, "fadeloader") {
    t.field("sceneloaded", &fadeloader::sceneloaded);
}

std::function<float(const engine::AsyncLoad&)> fadeloader::progressProbe;

namespace {
engine::Ref<fadeloader>& guardHolder() {
    static engine::Ref<fadeloader> r;
    return r;
}

// Clears the guard right after the scene manager has activated the loader's scene, in the same
// end of frame, so that the new scene's first frame may change scene again.
struct GuardWatch final : engine::System {
    void onAfterFree(engine::Engine&) override {
        fadeloader* f = guardHolder().get();
        if (f && f->async && f->async->isDone()) {
            guardHolder().reset();
            g.loadingscene = false;
        }
    }
};
std::string percent(float progress) {
    std::ostringstream s;
    s << progress * 100.f;
    return s.str();
}
}  // namespace

void fadeloader::takeGuard() {
    guardHolder() = this;
    g.loadingscene = true;
}

bool fadeloader::busy() {
    fadeloader* f = guardHolder().get();
    return f && !(f->async && f->async->isDone());
}

void fadeloader::releaseGuard() {
    // By handle: during destruction the ref already reads null.
    if (guardHolder().handle() != engine::Ref<fadeloader>(this).handle()) return;
    guardHolder().reset();
    g.loadingscene = false;
}

float fadeloader::progress() const {
    if (!async) return 0.f;
    return progressProbe ? progressProbe(*async) : async->progress();
}

void fadeloader::started() {
    // The engine has no background-priority setting: loads are sliced per frame anyway.
    if (engine::Engine* e = engine::Engine::current()) {
        e->dontDestroyOnLoad(go);
        // Added here, outside the systems' own hooks; after the scene manager, so it runs later.
        if (!e->system<GuardWatch>()) e->addSystem<GuardWatch>();
    }
    if (guardHolder().get() != this) takeGuard();
    engine::startRoutine(*this, loadscene());
}

void fadeloader::removed() {
    releaseGuard();
}

engine::Routine fadeloader::loadscene() {
    const std::string name = g.scene2load;
    zub::trace("fadeloader : Loading scene " + name + " in the background..");
    engine::Ref<fadescreen> cover = zub::fadescreen(-0.04f, "#FFFFFF");
    engine::Engine* e = engine::Engine::current();
    engine::SceneManager* scenes = e ? e->system<engine::SceneManager>() : nullptr;
    if (!scenes) {
        engine::logError("fadeloader: no scene manager, cannot load scene '" + name + "'");
        die();
        co_return;
    }
    async = scenes->loadSceneAsync(name);
    async->allowSceneActivation = false;
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    while (progress() < 0.9f) {
        if (async->failed()) {
            // Nothing to activate: give the old scene back instead of a white screen for good.
            engine::logError("fadeloader: scene '" + name + "' could not be loaded");
            zub::fadescreen(0.04f, "#FFFFFF");
            die();
            co_return;
        }
        zub::trace("Loading " + name + " " + percent(progress()) + "%");
        co_await engine::nextFrame();
    }
    sceneloaded = true;
    zub::trace("fadeloader : " + name + " loaded.");
    // A cover that another fade replaced no longer holds the activation back.
    while (cover && !cover->done)
        co_await engine::nextFrame();
    // Only tweens of objects about to be unloaded: persistent objects keep their motion.
    if (engine::TweenSystem* ts = e->system<engine::TweenSystem>()) ts->killAll(false, true);
    async->allowSceneActivation = true;
    zub::trace(name + " activated.");
    // The new scene becomes active at the end of this frame; the guard holds until then
    // (GuardWatch clears it there; this is the fallback).
    co_await engine::nextFrame();
    releaseGuard();
    die();
}
