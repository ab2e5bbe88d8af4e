/*
 * Forwards object creation, component attachment and tree activation to the engine the builder was
 * given, and adds no logic of its own.
 */
#include "engine/scene/tree_builder.hpp"

#include "engine/core/engine.hpp"

namespace engine {

GameObject* TreeBuilder::createObject(std::string name, SceneId scene, Transform* parent) {
    return engine_.createObject(std::move(name), scene, parent);
}

Component* TreeBuilder::addComponent(GameObject& go, const TypeInfo& type) {
    return engine_.buildComponent(&go, type);
}

void TreeBuilder::activate(GameObject* root) {
    engine_.activateNewTree(root);
}

}  // namespace engine
