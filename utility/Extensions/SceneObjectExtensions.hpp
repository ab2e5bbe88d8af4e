#pragma once
// Walks over an object's hierarchy and components. The lists are the caller's; results are
// appended and their pointers are valid for the duration of the caller's use in this tick.
// s_TempChildrenRecursive is a shared scratch vector (main thread only).
#include <vector>

#include "engine/core/game_object.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class SceneObjectExtensions {
public:
    /// Appends the direct children in order, skipping those inactive in the hierarchy unless
    /// includeInactive; returns how many were appended.
    static int GetChildren(const engine::GameObject& object, bool includeInactive,
                           std::vector<engine::GameObject*>& list);
    /// The direct children, then each child's descendants in order, by the same rule (the
    /// object itself excluded); returns how many were appended.
    static int GetChildrenRecursive(const engine::GameObject& object, bool includeInactive,
                                    std::vector<engine::GameObject*>& list);
    /// The object when it is inactive in the hierarchy, then the same for every child;
    /// returns how many were appended.
    static int GetInactiveChildrenRecursive(engine::GameObject& object,
                                            std::vector<engine::GameObject*>& list);
    /// The layer of the object and every descendant.
    static void SetLayerRecursive(engine::GameObject& object, int layer);
    /// Appends each T of the object, skipping disabled behaviours unless includeInactive
    /// (components that are not behaviours always count); returns the count.
    template <class T>
    static int GetComponents(const engine::GameObject& object, bool includeInactive, std::vector<T*>& list);
    /// GetComponents of every descendant (not the object itself); returns the total.
    template <class T>
    static int GetComponentsInChildrenRecursive(const engine::GameObject& object, bool includeInactive,
                                                std::vector<T*>& list);

    SceneObjectExtensions() = delete;

private:
    static std::vector<engine::GameObject*> s_TempChildrenRecursive;
};

template <class T>
int SceneObjectExtensions::GetComponents(const engine::GameObject& object, bool includeInactive,
                                         std::vector<T*>& list) {
    int n = 0;
    for (T* c : object.getComponents<T>()) {
        auto* b = dynamic_cast<engine::Behaviour*>(static_cast<engine::Component*>(c));
        if (b && !b->enabled() && !includeInactive) continue;
        list.push_back(c);
        ++n;
    }
    return n;
}

template <class T>
int SceneObjectExtensions::GetComponentsInChildrenRecursive(const engine::GameObject& object,
                                                            bool includeInactive, std::vector<T*>& list) {
    s_TempChildrenRecursive.clear();
    GetChildrenRecursive(object, includeInactive, s_TempChildrenRecursive);
    int n = 0;
    // GetComponents can run no hooks, so the scratch list stays as it is during the walk.
    for (engine::GameObject* child : s_TempChildrenRecursive)
        n += GetComponents<T>(*child, includeInactive, list);
    return n;
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
