#pragma once
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class TransformExtensions {
public:
    /// Itself when its name matches exactly, else the first match depth first over the children
    /// in order; null when none.
    static engine::Transform* FindRecursive(engine::Transform& transform, std::string_view name);
    /// Appends its own first T, then visits the children in order (pre-order).
    template <class T>
    static void FindAllRecursive(const engine::Transform& transform, std::vector<T*>& list);
    /// Takes other's parent and sibling index, then its world position, world rotation and local
    /// scale.
    static void Copy(engine::Transform& transform, const engine::Transform& other);
    static void Copy(engine::Transform& transform, const engine::GameObject& other) {
        Copy(transform, other.transform());
    }
    static void Copy(engine::Transform& transform, const engine::Component& other) {
        Copy(transform, other.transform());
    }

    TransformExtensions() = delete;
};

template <class T>
void TransformExtensions::FindAllRecursive(const engine::Transform& transform, std::vector<T*>& list) {
    if (T* own = transform.gameObject().getComponent<T>()) list.push_back(own);
    for (engine::Transform* child : transform.children())
        FindAllRecursive(*child, list);
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
