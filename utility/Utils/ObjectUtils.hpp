#pragma once
// Copies of templates and destruction of scene objects. The game never runs inside an editor,
// so every destroy is the engine's deferred one: the object is dead at once (refs read null)
// and its memory goes at the end of the tick.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene/template.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class ObjectUtils {
public:
    /// A copy of the template at the root of the active scene, named after it + "(Clone)"; T is
    /// GameObject (the copy's root) or a component type on the root. Throws
    /// std::invalid_argument for no template or a root without a T (the copy is destroyed).
    template <class T>
    static T* Instantiate(const std::shared_ptr<engine::Template>& prefab);
    /// False when instance is live; else instance = a copy of prefab, true.
    template <class T>
    static bool LazyInstantiate(const std::shared_ptr<engine::Template>& prefab, engine::Ref<T>& instance);
    /// False when instance is live; else the first live T on an active object (true), or a copy
    /// of prefab (true).
    template <class T>
    static bool LazyInstantiateOrFind(const std::shared_ptr<engine::Template>& prefab,
                                      engine::Ref<T>& instance);
    /// Destroys obj (deferred; null is harmless) and returns null for the caller to store.
    template <class T>
    static T* SafeDestroy(T* obj, bool waitForEndOfFrame = false);
    /// SafeDestroy of the component's object when the component is live; returns null.
    template <class T>
    static T* SafeDestroySceneObject(T* component, bool waitForEndOfFrame = false);
    /// The first live T on an object active in the hierarchy, in creation order; null when none.
    template <class T>
    static T* FindFirst();

    ObjectUtils() = delete;
};

template <class T>
T* ObjectUtils::Instantiate(const std::shared_ptr<engine::Template>& prefab) {
    if (!prefab) throw std::invalid_argument("The template to copy is missing");
    const std::string name = prefab->rootName() + "(Clone)";
    engine::GameObject* root = prefab->instantiate(nullptr, &name);
    if (!root) throw std::invalid_argument("The template '" + prefab->key() + "' made no object");
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return root;
    } else {
        T* found = root->getComponent<T>();
        if (!found) {
            engine::destroy(root);
            throw std::invalid_argument("The template '" + prefab->key() + "' has no " +
                                        T::staticType().name + " on its root");
        }
        return found;
    }
}

template <class T>
bool ObjectUtils::LazyInstantiate(const std::shared_ptr<engine::Template>& prefab, engine::Ref<T>& instance) {
    if (instance) return false;
    instance = Instantiate<T>(prefab);
    return true;
}

template <class T>
bool ObjectUtils::LazyInstantiateOrFind(const std::shared_ptr<engine::Template>& prefab,
                                        engine::Ref<T>& instance) {
    if (instance) return false;
    if (T* found = FindFirst<T>()) {
        instance = found;
        return true;
    }
    return LazyInstantiate(prefab, instance);
}

template <class T>
T* ObjectUtils::SafeDestroy(T* obj, bool) {
    if (obj) engine::destroy(obj);
    return nullptr;
}

template <class T>
T* ObjectUtils::SafeDestroySceneObject(T* component, bool waitForEndOfFrame) {
    if (component && component->isAlive()) SafeDestroy(&component->gameObject(), waitForEndOfFrame);
    return nullptr;
}

template <class T>
T* ObjectUtils::FindFirst() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    for (engine::GameObject* go : e->allObjects()) {
        if (!go->isAlive() || !go->activeInHierarchy()) continue;
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return go;
        } else if (T* c = go->getComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
