/*
 * Walks an object's children and appends what it finds to the caller's list without clearing it,
 * so a returned count covers only that call. GetChildrenRecursive builds on GetChildren and reads
 * its next objects back from the same list; the other two walks recurse straight over the
 * transforms.
 */
#include "utility/Extensions/SceneObjectExtensions.hpp"

#include "engine/core/transform.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

std::vector<engine::GameObject*> SceneObjectExtensions::s_TempChildrenRecursive;

int SceneObjectExtensions::GetChildren(const engine::GameObject& object, bool includeInactive,
                                       std::vector<engine::GameObject*>& list) {
    int n = 0;
    for (engine::Transform* child : object.transform().children()) {
        engine::GameObject& go = child->gameObject();
        // A child skipped here hides its whole subtree from GetChildrenRecursive, which descends
        // only into listed objects.
        if (!go.isAlive() || (!includeInactive && !go.activeInHierarchy())) continue;
        list.push_back(&go);
        ++n;
    }
    return n;
}

int SceneObjectExtensions::GetChildrenRecursive(const engine::GameObject& object, bool includeInactive,
                                                std::vector<engine::GameObject*>& list) {
    const size_t first = list.size();
    int n = GetChildren(object, includeInactive, list);
    const size_t last = list.size();
    // Indices with a fixed end, because the recursive calls push onto this same list: iterators
    // could be invalidated by reallocation, and a live size() would visit descendants twice.
    for (size_t i = first; i < last; ++i)
        n += GetChildrenRecursive(*list[i], includeInactive, list);
    return n;
}

int SceneObjectExtensions::GetInactiveChildrenRecursive(engine::GameObject& object,
                                                        std::vector<engine::GameObject*>& list) {
    int n = 0;
    if (!object.activeInHierarchy()) {
        list.push_back(&object);
        ++n;
    }
    // Active objects are descended into as well, since an inactive one may sit below them.
    for (engine::Transform* child : object.transform().children())
        if (child->gameObject().isAlive()) n += GetInactiveChildrenRecursive(child->gameObject(), list);
    return n;
}

void SceneObjectExtensions::SetLayerRecursive(engine::GameObject& object, int layer) {
    object.setLayer(layer);
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursive(child->gameObject(), layer);
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
