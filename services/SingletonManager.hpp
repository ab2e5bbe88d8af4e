#pragma once
// Base of the scene components that exist once per process and are reachable from anywhere
// (the preference keys helper, the preference controller and its event manager). Instance()
// finds the component in the loaded scenes or, when there is none, makes an object
// "(singleton) <type>" that holds it and survives scene changes.
//
// Once the application quit hook has gone out (or the engine is tearing down) Instance() makes
// nothing and returns null, so no object is born in a dying engine. Main thread only; the lock
// only keeps a re-entrant lookup consistent.
//
// Derived types declare ENGINE_TYPE(Derived, engine::Behaviour) and inherit
// SingletonManager<Derived>.
#include <mutex>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "services/instance_slot.hpp"

template <class T>
class SingletonManager : public engine::Behaviour {
public:
    /// The single instance, found or made on first use; null after the application quit hook
    /// or without an engine. Not safe inside a destroy hook of the engine's teardown (null).
    static T* Instance();

    /// True once nothing may be made any more: the quit hook went out, the engine is being torn
    /// down, or there is none.
    static bool applicationIsQuitting() {
        engine::Engine* e = engine::Engine::current();
        return !e || e->applicationQuitting();
    }

    void onDestroy() override {
        const std::string& n = T::staticType().name;
        engine::logInfo("OnDestroy: [Singleton] " + n + ", '(singleton) " + n +
                        "' was Destroyed within Singleton Manager.");
    }

private:
    // The engine's own slot: a new engine looks its instance up afresh.
    static InstanceSlot<T>& instanceRef() { return engine::engineLocal<InstanceSlot<T>>(); }
    static std::recursive_mutex& lock() {
        static std::recursive_mutex m;
        return m;
    }
};

template <class T>
T* SingletonManager<T>::Instance() {
    const std::string& name = T::staticType().name;
    if (applicationIsQuitting()) {
        engine::logWarning("[Singleton] Instance '" + name +
                           "' already destroyed on application quit. Won't create again - "
                           "returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock());
    InstanceSlot<T>& instance = instanceRef();
    // A destroyed instance reads as null here, so it is looked up (or made) again.
    if (!instance.get()) {
        engine::Engine& e = *engine::Engine::current();
        T* found = nullptr;
        int count = 0;
        for (engine::GameObject* go : e.allObjects())
            for (T* c : go->getComponents<T>()) {
                if (!found) found = c;
                ++count;
            }
        instance.set(found);
        if (count > 1) {
            engine::logError(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopenning the scene might fix it.");
        } else if (!found) {
            engine::GameObject* go = engine::GameObject::create("(singleton) " + name);
            T* made = go->addComponent<T>();
            instance.set(made);
            e.dontDestroyOnLoad(go);
            engine::logInfo("[Singleton] An instance of " + name +
                            " is needed in the scene, so '" + go->name() +
                            "' was created and is kept across scene changes.");
        } else {
            engine::logInfo("[Singleton] Using instance already created: " +
                            found->gameObject().name());
        }
    }
    return instance.get();
}
