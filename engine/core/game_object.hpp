#pragma once
// Scene objects: name, tag, physics layer, render layer, active flag, transform, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/object_memory.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/value.hpp"

namespace engine {

/// Scene id: 0 none, 1 the persistent scene, > 1 loaded scenes.
using SceneId = int;
inline constexpr SceneId kPersistentScene = 1;

class GameObject final : public Object {
public:
    /// Makes an empty active object at the root of the active scene. Requires an engine.
    static GameObject* create(std::string name = "New Game Object");

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    /// Physics layer 0..31 (values outside are clamped and logged).
    int layer() const { return layer_; }
    void setLayer(int l);
    /// Render layer 0..31; cameras cull by a mask over it.
    int renderLayer() const { return renderLayer_; }
    void setRenderLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    /// AND of activeSelf up the parent chain (cached).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs awake (first time) and onEnable; deactivating runs onDisable and ends the
    /// routines of every behaviour in the subtree that was active. Safe inside every hook: the
    /// tick's loops check each behaviour's state as they reach it.
    void setActive(bool on);

    Transform& transform() const { return *transform_; }
    SceneId scene() const { return scene_; }

    using ComponentList =
        std::vector<std::unique_ptr<Component>, detail::PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    /// First live component of the type (or a derived one) on this object.
    Component* getComponent(const TypeInfo& type) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(T::staticType()));
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->isAlive() && c->type().isA(T::staticType()))
                out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    /// Self first, then descendants depth first; inactive objects only when asked.
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        collectInChildren(T::staticType(), includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found)
            out.push_back(static_cast<T*>(c));
        return out;
    }
    /// Self first, then ancestors.
    Component* getComponentInParent(const TypeInfo& type) const;
    template <class T>
    T* getComponentInParent() const {
        return static_cast<T*>(getComponentInParent(T::staticType()));
    }

    /// Adds a component; awake (and onEnable) run before it returns when the object is active.
    /// Safe inside every hook; its start() comes with the next tick.
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(T::staticType()));
    }

    /// Calls `method` on every behaviour of this object that registered it. Returns the number of
    /// receivers; with requireReceiver, none is logged as an error.
    int sendMessage(std::string_view method, const MessageArg& arg = {},
                    bool requireReceiver = false);
    /// Same on this object and every ancestor, nearest first.
    int sendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                           bool requireReceiver = false);

    /// Moves whenever a component is attached to any object (process-wide); an object's
    /// componentsAddedAt() is its value at the object's last attach. A draw-order key made when
    /// the clock read `c` holds against groups made since if none of its objects is past `c`.
    static uint64_t attachClock();
    uint64_t componentsAddedAt() const { return componentsAddedAt_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    friend class TreeBuilder;
    GameObject();
    /// Recomputes activeInHierarchy for this subtree after a re-parent, running the hooks.
    void refreshHierarchyActive();
    void setHierarchyActive(bool on);
    void collectInChildren(const TypeInfo& type, bool includeInactive,
                           std::vector<Component*>& out) const;
    Component* attach(std::unique_ptr<Component> c);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int renderLayer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awakeDone_ = false;  // awake has run for the components present at activation
    SceneId scene_ = 0;
    size_t order_ = 0;                           // place in the engine's creation-order table
    size_t rootSlot_ = static_cast<size_t>(-1);  // place in its scene's root list, if a root
    Transform* transform_ = nullptr;
    ComponentList components_;
    uint64_t componentsAddedAt_ = 0;
    // The last getComponentInParent answer, good while the hierarchy version it was found at
    // holds (every change it could see moves that version): colliders ask for their body and
    // interface rects for their canvas every time they move.
    struct ParentLookup {
        const TypeInfo* type = nullptr;
        Component* found = nullptr;
        uint64_t version = 0;
    };
    mutable ParentLookup parentLookup_;
};

}  // namespace engine
