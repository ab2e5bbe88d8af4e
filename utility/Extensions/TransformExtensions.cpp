/*
 * Searches a transform's subtree by exact name and places one transform where another is in the
 * hierarchy.
 */
#include "utility/Extensions/TransformExtensions.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

engine::Transform* TransformExtensions::FindRecursive(engine::Transform& transform, std::string_view name) {
    if (transform.gameObject().name() == name) return &transform;
    for (engine::Transform* child : transform.children())
        if (engine::Transform* found = FindRecursive(*child, name)) return found;
    return nullptr;
}

void TransformExtensions::Copy(engine::Transform& transform, const engine::Transform& other) {
    // The parent is set first so that the world position and rotation below are applied under it,
    // and the copied local scale is relative to the same parent.
    transform.setParent(other.parent(), true);
    if (other.parent()) transform.setSiblingIndex(other.siblingIndex());
    transform.setPosition(other.position());
    transform.setRotation(other.rotation());
    transform.setLocalScale(other.localScale());
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
