#pragma once
// Components and behaviours. A behaviour receives the engine's hooks; see engine.hpp for the
// order of one tick and README for the lifetime rules.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    using Super = void;
    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const { return staticType(); }
    static void reflect(TypeBuilder<Component>&) {}

    /// The owning object; valid for the component's whole life, including its destroy hook.
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    /// Name of the owning object.
    const std::string& name() const;
    /// True when this is a Behaviour (of any type derived from it).
    bool isBehaviour() const { return behaviour_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* owner_ = nullptr;
};

class Behaviour : public Component {
    ENGINE_TYPE(Behaviour, Component)

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs onEnable / onDisable when the object is active.
    void setEnabled(bool on);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// True once start() has run.
    bool started() const { return started_; }

    // Hooks, all empty by default. See engine.hpp for when each runs.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The empty defaults mark the behaviour so that the engine stops calling them: most
    // behaviours override neither, and calling thousands of empty hooks twice a tick shows.
    virtual void update() { inertHooks_ |= kInertUpdate; }
    virtual void lateUpdate() { inertHooks_ |= kInertLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}
    /// The pointer went down on one of this object's colliders (through the camera that sees it).
    virtual void onPointerDown() {}

protected:
    Behaviour() { behaviour_ = true; }

private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // onEnable ran without a matching onDisable
    static constexpr uint8_t kInertUpdate = 1, kInertLateUpdate = 2;
    uint8_t inertHooks_ = 0;  // which of update and lateUpdate were found to be the empty default
    int updateSlot_ = -1;
};

}  // namespace engine
