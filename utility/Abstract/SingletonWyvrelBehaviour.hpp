#pragma once
// The one live behaviour of type T: found among the loaded scenes, or made on an object named
// "T(Singleton)" that survives scene loads. Destroying it marks the application as quitting
// for T, and lookups give none until the next scene load clears the mark (through a listener
// that outlives the instance, so the clearing happens even though the instance is gone). A new
// engine starts afresh. T registers with the engine type registry under its class name. Needs
// the WyvrelRuntime for scene loads.
#include <mutex>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"
#include "utility/Platform/CheckedRef.hpp"
#include "utility/Platform/WyvrelRuntime.hpp"

namespace Wyvrel::WyvrelCommon::Abstract {

template <class T>
class SingletonWyvrelBehaviour : public WyvrelBehaviour {
public:
    static T* instance() { return Instantiate(); }

    /// The one T, or none while quitting. Several live Ts log an error and give the first.
    static T* Instantiate();

    /// The base hook, then the quitting mark.
    void OnDestroy() override {
        WyvrelBehaviour::OnDestroy();
        listenForSceneLoads();
        s_ApplicationIsQuitting = true;
    }
    /// The base hook, then the mark cleared.
    void OnLevelWasLoaded(int level) override {
        WyvrelBehaviour::OnLevelWasLoaded(level);
        s_ApplicationIsQuitting = false;
    }

protected:
    SingletonWyvrelBehaviour() = default;

private:
    static void listenForSceneLoads() {
        static Subscription listener =
            Platform::WyvrelRuntime::addSceneLoadedListener([](int) { s_ApplicationIsQuitting = false; });
    }
    // The quitting mark belongs to one engine's life.
    static void forgetOtherEngines() {
        engine::Engine* e = engine::Engine::current();
        const int epoch = Platform::WyvrelRuntime::epoch();
        if (e == s_Engine && epoch == s_Epoch) return;
        s_Engine = e;
        s_Epoch = epoch;
        s_Instance.reset();
        s_ApplicationIsQuitting = false;
    }

    static inline Platform::CheckedRef<T> s_Instance;
    static inline std::mutex s_Lock;
    static inline bool s_ApplicationIsQuitting = false;
    static inline engine::Engine* s_Engine = nullptr;
    static inline int s_Epoch = -1;
};

template <class T>
T* SingletonWyvrelBehaviour<T>::Instantiate() {
    std::lock_guard<std::mutex> guard(s_Lock);
    forgetOtherEngines();
    listenForSceneLoads();
    if (s_ApplicationIsQuitting) return nullptr;
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    if (T* live = s_Instance.get()) return live;
    std::vector<T*> found;
    for (engine::GameObject* go : e->allObjects())
        if (go->isAlive() && go->activeInHierarchy())
            for (T* t : go->getComponents<T>())
                found.push_back(t);
    s_Instance = found.empty() ? nullptr : found.front();
    if (found.size() > 1) {
        engine::logError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        return s_Instance.get();
    }
    if (T* live = s_Instance.get()) return live;
    engine::GameObject* go = engine::GameObject::create(T::staticType().name + "(Singleton)");
    s_Instance = go->addComponent<T>();
    e->dontDestroyOnLoad(go);
    return s_Instance.get();
}

}  // namespace Wyvrel::WyvrelCommon::Abstract
