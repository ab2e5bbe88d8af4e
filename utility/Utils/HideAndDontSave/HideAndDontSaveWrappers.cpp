/*
 * Runs the life cycle of the hidden objects. OnEnable clears any earlier child, creates and flags
 * a new one and passes it to ConfigureChild, where the concrete wrapper adds its components.
 * Disabling and destroying both go through the virtual DestroyChild, which overrides extend to
 * drop their own references. DontCullWrapper also forwards its child's render notice to its own
 * event and takes its mesh bounds from the cameras.
 */
#include "utility/Utils/HideAndDontSave/HideAndDontSaveWrappers.hpp"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"
#include "utility/Concrete/WyvrelEventHelper.hpp"
#include "utility/Platform/HideFlags.hpp"
#include "utility/Platform/MeshFilter.hpp"
#include "utility/Platform/Physics3D.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/BoundsUtils.hpp"
#include "utility/Utils/CameraUtils.hpp"
#include "utility/Utils/ObjectUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::HideAndDontSave {

using Abstract::WyvrelBehaviour;

void AbstractHideAndDontSaveWrapper::OnUpdate(WyvrelBehaviour* parent) {
    if (!parent) throw std::invalid_argument("A hidden child wrapper updates only under its behaviour");
    WyvrelBehaviourChild::OnUpdate(parent);
    // The layers are copied on each update so that a later change on the owner reaches the hidden
    // object too.
    if (engine::GameObject* go = m_Child.get()) {
        go->setLayer(parent->gameObject().layer());
        go->setRenderLayer(parent->gameObject().renderLayer());
    }
}

void AbstractHideAndDontSaveWrapper::OnEnable(WyvrelBehaviour* parent) {
    WyvrelBehaviourChild::OnEnable(parent);
    // Enabling twice in a row must not leave two hidden objects. The virtual call also clears the
    // references held by the concrete wrapper.
    DestroyChild();
    engine::GameObject* go = engine::GameObject::create(std::string(GetTypeName()) + "-Child");
    Platform::setHideFlags(*go, Platform::HideAndDontSave);
    // Stored before ConfigureChild runs, so child() already returns the new object inside an
    // override.
    m_Child = go;
    ConfigureChild(*go);
}

void AbstractHideAndDontSaveWrapper::OnDisable(WyvrelBehaviour* parent) {
    WyvrelBehaviourChild::OnDisable(parent);
    DestroyChild();
}

void AbstractHideAndDontSaveWrapper::OnDestroy(WyvrelBehaviour* parent) {
    WyvrelBehaviourChild::OnDestroy(parent);
    DestroyChild();
}

void AbstractHideAndDontSaveWrapper::DestroyChild() {
    ObjectUtils::SafeDestroy(m_Child.get());
    // The reference is dropped at once, although the object itself lasts until the end of the
    // frame.
    m_Child.reset();
}

Platform::MeshFilter* MeshRendererWrapper::meshFilter() const {
    return m_MeshFilter.get();
}

engine::MeshRenderer* MeshRendererWrapper::meshRenderer() const {
    return m_MeshRenderer.get();
}

void MeshRendererWrapper::ConfigureChild(engine::GameObject& child) {
    // Each enable makes a fresh mesh, so a shared pointer copied before a disable no longer refers
    // to the mesh on display.
    m_Mesh = std::make_shared<Platform::Mesh>();
    m_MeshRenderer = child.addComponent<engine::MeshRenderer>();
    m_MeshFilter = child.addComponent<Platform::MeshFilter>();
    m_MeshFilter->setSharedMesh(m_Mesh);
}

void MeshRendererWrapper::DestroyChild() {
    AbstractHideAndDontSaveWrapper::DestroyChild();
    m_Mesh.reset();
    m_MeshFilter.reset();
    m_MeshRenderer.reset();
}

Platform::Rigidbody* RigidBodyWrapper::rigidBody() const {
    return m_RigidBody.get();
}

void RigidBodyWrapper::setRigidBody(Platform::Rigidbody* body) {
    // A body set here is replaced at the next enable, when ConfigureChild stores the one it adds.
    m_RigidBody = body;
}

void RigidBodyWrapper::ConfigureChild(engine::GameObject& child) {
    m_RigidBody = child.addComponent<Platform::Rigidbody>();
}

// Scratch shared by all wrappers and refilled by each CameraCullingBounds call, so two calls must
// not overlap.
std::vector<engine::Camera*> DontCullWrapper::s_Cameras;
std::vector<Bounds> DontCullWrapper::s_CameraBounds;

Concrete::WyvrelEventHelper* DontCullWrapper::eventHelper() const {
    return m_EventHelper.get();
}

void DontCullWrapper::ConfigureChild(engine::GameObject& child) {
    m_Mesh = std::make_shared<Platform::Mesh>();
    m_MeshRenderer = child.addComponent<engine::MeshRenderer>();
    m_MeshFilter = child.addComponent<Platform::MeshFilter>();
    m_MeshFilter->setSharedMesh(m_Mesh);
    auto* helper = child.addComponent<Concrete::WyvrelEventHelper>();
    m_EventHelper = helper;
    // The lambda holds a raw this, so the subscription kept in m_Relay must not outlive the
    // wrapper. The helper's own sender is dropped and this wrapper takes its place.
    m_Relay = helper->onWillRenderObjectCallback.Add(
        [this](WyvrelBehaviour&, const EventArgs&) { onWillRenderObjectCallback.Raise(*this, EventArgs::Empty); });
}

void DontCullWrapper::OnDisable(WyvrelBehaviour* parent) {
    // Released before the base class starts disabling, so no render notice is passed on during the
    // teardown.
    m_Relay.reset();
    AbstractHideAndDontSaveWrapper::OnDisable(parent);
}

void DontCullWrapper::DestroyChild() {
    // Needed here as well, because OnEnable and OnDestroy call this method without going through
    // OnDisable.
    m_Relay.reset();
    AbstractHideAndDontSaveWrapper::DestroyChild();
    m_Mesh.reset();
    m_MeshFilter.reset();
    m_MeshRenderer.reset();
    m_EventHelper.reset();
}

void DontCullWrapper::UpdateBounds() {
    if (!m_Mesh) return;
    // This is a snapshot: once a camera moves, the bounds stay as they were until the next call.
    m_Mesh->bounds = CameraCullingBounds();
}

Bounds DontCullWrapper::CameraCullingBounds() {
    CameraUtils::GetAllCameras(s_Cameras);
    s_CameraBounds.resize(s_Cameras.size());
    for (size_t i = 0; i < s_Cameras.size(); ++i) {
        const engine::Camera& c = *s_Cameras[i];
        const Vec3 forward = Platform::normalizedOrZero(c.transform().forward());
        // Halfway between the clip planes: near 1 and far 101 give a depth of 51.
        const float depth = c.nearClipPlane + (c.farClipPlane - c.nearClipPlane) * 0.5f;
        // Each camera contributes a box of zero size, a single point, so the combined box just
        // spans these points.
        s_CameraBounds[i] = Bounds{c.transform().position() + forward * depth, Vec3(0.f)};
    }
    return BoundsUtils::CombineBounds(s_CameraBounds);
}

}  // namespace Wyvrel::WyvrelCommon::Utils::HideAndDontSave
