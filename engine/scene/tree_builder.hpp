#pragma once
// Builds the object trees of templates and scenes: objects and components appear with no hook
// running, fields are filled, and activate() then runs awake/onEnable for the finished tree the
// way creating it object by object would. Only engine/scene uses it (scripts/check_layers);
// everyone else makes objects through GameObject::create and addComponent.
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

struct TypeInfo;

class TreeBuilder {
public:
    explicit TreeBuilder(Engine& engine) : engine_(engine) {}

    /// An empty active object (with its transform) under `parent` at local identity, or at the
    /// root of `scene` (0: the active scene). No hooks run.
    GameObject* createObject(const std::string& name, SceneId scene, Transform* parent) {
        return engine_.createObject(name, scene, parent);
    }
    /// Attaches a component and runs none of its hooks; null for Transform and for types that
    /// cannot be created.
    Component* addComponent(GameObject& go, const TypeInfo& type) {
        return engine_.buildComponent(&go, type);
    }
    /// Sets activeSelf and runs no hooks; activate() settles the hierarchy.
    static void setActive(GameObject& go, bool on) { go.activeSelf_ = on; }
    /// Runs awake and onEnable for a finished tree (as the root's active state decides). Hooks
    /// may destroy or make objects; null and dead roots are ignored.
    void activate(GameObject* root) { engine_.activateNewTree(root); }

private:
    Engine& engine_;
};

}  // namespace engine
