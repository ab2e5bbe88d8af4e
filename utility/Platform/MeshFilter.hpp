#pragma once
// Shows a library mesh through the engine's MeshRenderer on the same object. The mesh's own
// bounds (which an empty mesh may still have) are what the will-render notice tests.
#include <memory>

#include "engine/core/component.hpp"
#include "utility/Platform/Mesh.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

class MeshFilter final : public engine::Component {
    ENGINE_TYPE(MeshFilter, engine::Component)

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    /// Shows the mesh (copied into the MeshRenderer, when there is one).
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    /// Copies the mesh into the renderer again after it changed.
    void refresh();

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
