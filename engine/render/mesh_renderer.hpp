#pragma once
// A generic mesh: triangles in the object's local space with one texture and a tint.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/tintable.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct MeshVertex {
    Vec3 position{0.f};  // local units
    Vec2 uv{0.f};
    Color color;
};

class MeshRenderer : public Renderer, public Tintable {
    ENGINE_TYPE(MeshRenderer, Renderer)

    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle; out-of-range indices skip the mesh (logged)
    /// Multiplies every vertex colour.
    Color color;
    /// Null draws the vertex colours untextured, unless texturePath names a texture.
    std::shared_ptr<Texture> texture;
    /// Resource key or file of a PNG loaded on first draw; a missing file draws nothing (logged
    /// once).
    std::string texturePath;
    std::string shaderName = "BlendVertexColor";

    /// A unit quad (1 x 1, centred) with uvs 0..1; replaces the mesh.
    void setQuad(Vec2 size = {1.f, 1.f}, Vec2 pivot = {0.5f, 0.5f});

    void draw(RenderContext& ctx) override;
    Bounds worldBounds() const override;
    bool hasBounds() const override { return !vertices.empty(); }
    Color tintColor() const override { return color; }
    void setTintColor(Color c) override { color = c; }

private:
    const Texture* resolveTexture(bool& drawable);
    std::shared_ptr<Texture> loaded_;
    std::string loadedPath_;
    bool loadFailed_ = false;
    std::vector<RenderVertex> scratch_;
};

}  // namespace engine
