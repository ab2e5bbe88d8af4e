#pragma once
// A generic mesh: triangles in the object's local space with one texture and a tint.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/tintable.hpp"
#include "engine/render/pixel_math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct MeshVertex {
    Vec3 position{0.f};  // local units
    Vec2 uv{0.f};
    Color color;
};

// Final: record() makes what draw() submits, so a subclass overriding draw() would be passed by.
class MeshRenderer final : public Renderer, public Tintable {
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
    bool drawsAlikeForEveryCamera() const override { return true; }
    void record(FrameRecorder& out) override;
    void prefetchDrawData() const override;
    Bounds worldBounds() const override;
    bool hasBounds() const override { return !vertices.empty(); }
    Color tintColor() const override { return color; }
    void setTintColor(Color c) override { color = c; }

private:
    const Texture* resolveTexture(bool& drawable);
    /// The vertices' world positions, in a buffer shared by every mesh (valid until the next
    /// call).
    const std::vector<Vec2>& worldPositions() const;
    std::shared_ptr<Texture> loaded_;
    std::string loadedPath_;
    bool loadFailed_ = false;
    detail::TintBytes tint_;  // the last vertex tint as bytes, kept from draw to draw
};

}  // namespace engine
