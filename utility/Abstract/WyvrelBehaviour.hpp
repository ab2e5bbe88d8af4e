#pragma once
// The library's base behaviour. It turns the engine's notifications into overridable hooks
// (the engine's own lower-case hooks are sealed here), raises four of them as events, keeps
// lazily cached references to its object's common components, and relays its lifecycle to the
// plain child objects its GetBehaviourChildren lists.
//
// Which hooks run: Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy and
// OnMouseDown come from the engine's own hooks. FixedUpdate, OnWillRenderObject and
// OnLevelWasLoaded come from the WyvrelRuntime system when it is installed. OnCollisionEnter
// comes from the library's 3D query layer. The editor, gizmo, immediate-interface, camera and
// character-controller hooks exist for subclasses but nothing calls them (the game never runs
// in an editor).
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "utility/API/IRecyclable.hpp"
#include "utility/Abstract/WyvrelBehaviourChild.hpp"
#include "utility/EventArguments/EventArguments.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

namespace engine {
class Camera;
class Collider2D;
class Renderer;
class Transform;
}  // namespace engine

namespace Wyvrel::WyvrelCommon::Platform {
struct Collision;
class Collider;
struct ControllerColliderHit;
class Rigidbody;
}  // namespace Wyvrel::WyvrelCommon::Platform

namespace Wyvrel::WyvrelCommon::Abstract {

class WyvrelBehaviour : public engine::Behaviour, public API::IRecyclable {
    ENGINE_TYPE(WyvrelBehaviour, engine::Behaviour)

    using Callback = WyvrelEvent<WyvrelBehaviour, WyvrelBehaviour&, const EventArgs&>;
    using CollisionCallback =
        WyvrelEvent<WyvrelBehaviour, WyvrelBehaviour&, const EventArguments::CollisionArguments&>;

    /// Raised every frame, before the children's update.
    Callback onUpdateCallback;
    /// Raised every fixed step.
    Callback onFixedUpdateCallback;
    /// Raised when the object is about to be drawn for a camera.
    Callback onWillRenderObjectCallback;
    /// Raised on a 3D collision enter; the arguments are valid during the call.
    CollisionCallback onCollisionEnterCallback;

    // Hooks, in slot order.
    /// Relays reset to the children; also what a pool calls when it hands the behaviour out.
    void Reset() override;
    virtual void Start() {}
    virtual void Awake() {}
    /// Raises onUpdateCallback, then relays update.
    virtual void Update();
    /// Raises onFixedUpdateCallback.
    virtual void FixedUpdate();
    virtual void LateUpdate() {}
    /// Relays enable.
    virtual void OnEnable();
    /// Relays disable.
    virtual void OnDisable();
    virtual void OnPreCull() {}
    virtual void EditorUpdate() {}
    virtual void EditorUpdate(float /*updateTime*/) {}
    virtual void OnPostRender() {}
    /// Raises onWillRenderObjectCallback.
    virtual void OnWillRenderObject();
    virtual void OnControllerColliderHit(const Platform::ControllerColliderHit& /*hit*/) {}
    /// Raises onCollisionEnterCallback when it has handlers.
    virtual void OnCollisionEnter(const Platform::Collision& collision);
    virtual void OnTriggerStay(Platform::Collider& /*other*/) {}
    virtual void OnTriggerEnter(Platform::Collider& /*other*/) {}
    virtual void OnTriggerExit(Platform::Collider& /*other*/) {}
    virtual void OnDrawGizmos() {}
    virtual void OnDrawGizmosSelected() {}
    /// Relays destroy.
    virtual void OnDestroy();
    virtual void OnGUI() {}
    virtual void OnMouseDown() {}
    /// `level` is the id of the scene that became active.
    virtual void OnLevelWasLoaded(int /*level*/) {}
    /// The children to relay to: the base returns its scratch list emptied.
    virtual std::vector<WyvrelBehaviourChild*>& GetBehaviourChildren();

    /// Relays any message to the children (std::out_of_range outside the enumeration).
    void ProcessMessage(WyvrelBehaviourChild::Message message);

    /// The object's component of each kind, looked up again whenever the cached one is gone.
    engine::Camera* camera();
    /// The 3D collider and body of the library's query layer.
    Platform::Collider* collider();
    engine::Transform& transform();
    Platform::Rigidbody* rigidbody();
    engine::Renderer* renderer();

    // The engine's hooks, routed to the ones above.
    void awake() final { Awake(); }
    void onEnable() final { OnEnable(); }
    void start() final { Start(); }
    void update() final { Update(); }
    void lateUpdate() final { LateUpdate(); }
    void onDisable() final { OnDisable(); }
    void onDestroy() final { OnDestroy(); }
    void onPointerDown() final { OnMouseDown(); }

protected:
    WyvrelBehaviour() = default;

    std::vector<WyvrelBehaviourChild*> m_BehaviourChildren;
    engine::Ref<engine::Camera> m_CachedCamera;
    engine::Ref<Platform::Collider> m_CachedCollider;
    engine::Ref<engine::Transform> m_CachedTransform;
    engine::Ref<Platform::Rigidbody> m_CachedRigidbody;
    engine::Ref<engine::Renderer> m_CachedRenderer;
};

}  // namespace Wyvrel::WyvrelCommon::Abstract
