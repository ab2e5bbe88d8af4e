/*
 * Passes the behaviour's notifications on to listeners: frame, fixed-step, render and collision
 * hooks raise events, while reset, update, enable, disable and destroy are relayed to child
 * objects. Each relay asks the virtual GetBehaviourChildren for the list afresh, so a subclass
 * that overrides one of these hooks without calling the base cuts its children off from that
 * message. The component getters keep what they find in the behaviour and search the object again
 * only when the kept reference yields nothing.
 */
#include "utility/Abstract/WyvrelBehaviour.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "utility/Platform/Physics3D.hpp"

namespace Wyvrel::WyvrelCommon::Abstract {

ENGINE_DEFINE_TYPE(WyvrelBehaviour, "WyvrelBehaviour") {}

namespace {
template <class T>
T* cached(engine::Ref<T>& cache, const engine::GameObject& go) {
    // Only a found component ends the search: while the object has none, each call looks again, so
    // one added later is picked up.
    if (T* c = cache.get()) return c;
    cache = go.getComponent<T>();
    return cache.get();
}
}  // namespace

void WyvrelBehaviour::Reset() {
    ProcessMessage(WyvrelBehaviourChild::Message::Reset);
}

void WyvrelBehaviour::Update() {
    // Handlers run first, so the children's update sees whatever the handlers changed in this
    // frame.
    onUpdateCallback.Raise(*this, EventArgs::Empty);
    ProcessMessage(WyvrelBehaviourChild::Message::Update);
}

void WyvrelBehaviour::FixedUpdate() {
    onFixedUpdateCallback.Raise(*this, EventArgs::Empty);
}

void WyvrelBehaviour::OnEnable() {
    ProcessMessage(WyvrelBehaviourChild::Message::Enable);
}

void WyvrelBehaviour::OnDisable() {
    ProcessMessage(WyvrelBehaviourChild::Message::Disable);
}

void WyvrelBehaviour::OnWillRenderObject() {
    onWillRenderObjectCallback.Raise(*this, EventArgs::Empty);
}

void WyvrelBehaviour::OnCollisionEnter(const Platform::Collision& collision) {
    if (!onCollisionEnterCallback.HasHandlers()) return;
    const EventArguments::CollisionArguments args(collision);
    // The arguments live on this stack frame, so a handler must copy what it wants to keep.
    onCollisionEnterCallback.Raise(*this, args);
}

void WyvrelBehaviour::OnDestroy() {
    ProcessMessage(WyvrelBehaviourChild::Message::Destroy);
}

std::vector<WyvrelBehaviourChild*>& WyvrelBehaviour::GetBehaviourChildren() {
    // An override that calls the base and then appends its children starts from nothing, so
    // entries do not pile up from one message to the next.
    m_BehaviourChildren.clear();
    return m_BehaviourChildren;
}

void WyvrelBehaviour::ProcessMessage(WyvrelBehaviourChild::Message message) {
    WyvrelBehaviourChild::ProcessMessage(GetBehaviourChildren(), this, message);
}

engine::Camera* WyvrelBehaviour::camera() {
    return cached(m_CachedCamera, gameObject());
}

Platform::Collider* WyvrelBehaviour::collider() {
    return cached(m_CachedCollider, gameObject());
}

Platform::Rigidbody* WyvrelBehaviour::rigidbody() {
    return cached(m_CachedRigidbody, gameObject());
}

engine::Transform& WyvrelBehaviour::transform() {
    if (!m_CachedTransform) m_CachedTransform = &Component::transform();
    return *m_CachedTransform.get();
}

engine::Renderer* WyvrelBehaviour::renderer() {
    return cached(m_CachedRenderer, gameObject());
}

}  // namespace Wyvrel::WyvrelCommon::Abstract
