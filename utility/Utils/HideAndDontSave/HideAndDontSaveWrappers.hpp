#pragma once
// Child objects of a library behaviour that each own one hidden engine object: made when the
// owner is enabled (the old one destroyed first), kept on the owner's layers at every update,
// given components by the concrete wrapper, and destroyed when the owner is disabled or
// destroyed. The hidden object is flagged HideAndDontSave, so it lives in the persistent scene;
// it is not placed under the owner and never moved by the wrapper.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "utility/Abstract/WyvrelBehaviourChild.hpp"
#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Mesh.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

namespace engine {
class Camera;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace Wyvrel::WyvrelCommon::Concrete {
class WyvrelEventHelper;
}

namespace Wyvrel::WyvrelCommon::Platform {
class MeshFilter;
class Rigidbody;
}  // namespace Wyvrel::WyvrelCommon::Platform

namespace Wyvrel::WyvrelCommon::Utils::HideAndDontSave {

class AbstractHideAndDontSaveWrapper : public Abstract::WyvrelBehaviourChild {
public:
    /// The hidden object; null while the owner is disabled.
    engine::GameObject* child() const { return m_Child.get(); }

    virtual void ConfigureChild(engine::GameObject& /*child*/) {}
    /// Destroys the hidden object (at the end of the frame) and forgets it.
    virtual void DestroyChild();

protected:
    /// Throws std::invalid_argument without a parent behaviour.
    void OnUpdate(Abstract::WyvrelBehaviour* parent) override;
    void OnEnable(Abstract::WyvrelBehaviour* parent) override;
    void OnDisable(Abstract::WyvrelBehaviour* parent) override;
    void OnDestroy(Abstract::WyvrelBehaviour* parent) override;
    /// The class name the hidden object is named after ("NAME-Child").
    virtual const char* GetTypeName() const = 0;

    engine::Ref<engine::GameObject> m_Child;
};

class MeshRendererWrapper : public AbstractHideAndDontSaveWrapper {
public:
    const std::shared_ptr<Platform::Mesh>& mesh() const { return m_Mesh; }
    Platform::MeshFilter* meshFilter() const;
    engine::MeshRenderer* meshRenderer() const;

    /// A new empty mesh shown by a mesh renderer and a mesh filter on the hidden object.
    void ConfigureChild(engine::GameObject& child) override;
    void DestroyChild() override;

protected:
    const char* GetTypeName() const override { return "MeshRendererWrapper"; }

    std::shared_ptr<Platform::Mesh> m_Mesh;
    engine::Ref<Platform::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
};

class RigidBodyWrapper : public AbstractHideAndDontSaveWrapper {
public:
    Platform::Rigidbody* rigidBody() const;
    void setRigidBody(Platform::Rigidbody* body);

    void ConfigureChild(engine::GameObject& child) override;

protected:
    const char* GetTypeName() const override { return "RigidBodyWrapper"; }

    engine::Ref<Platform::Rigidbody> m_RigidBody;
};

/// An empty mesh whose bounds every camera sees (once UpdateBounds has set them), so the owner
/// gets a will-render notice every frame even when its own renderers are culled.
class DontCullWrapper : public AbstractHideAndDontSaveWrapper {
public:
    using Callback = WyvrelEvent<DontCullWrapper, DontCullWrapper&, const EventArgs&>;
    /// Raised with this wrapper as sender when the hidden object is about to be drawn.
    Callback onWillRenderObjectCallback;

    const std::shared_ptr<Platform::Mesh>& mesh() const { return m_Mesh; }
    Concrete::WyvrelEventHelper* eventHelper() const;

    /// As the mesh-renderer wrapper, plus an event helper whose render notice it relays.
    void ConfigureChild(engine::GameObject& child) override;
    void DestroyChild() override;
    /// The mesh's bounds become CameraCullingBounds().
    void UpdateBounds();
    /// The box around a point at the middle of each enabled camera's view depth; the zero box
    /// without cameras.
    static Bounds CameraCullingBounds();

protected:
    void OnDisable(Abstract::WyvrelBehaviour* parent) override;
    const char* GetTypeName() const override { return "DontCullWrapper"; }

private:
    std::shared_ptr<Platform::Mesh> m_Mesh;
    engine::Ref<Platform::MeshFilter> m_MeshFilter;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    engine::Ref<Concrete::WyvrelEventHelper> m_EventHelper;
    Subscription m_Relay;
    static std::vector<engine::Camera*> s_Cameras;
    static std::vector<Bounds> s_CameraBounds;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::HideAndDontSave
