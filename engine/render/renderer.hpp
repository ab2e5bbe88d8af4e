#pragma once
// Contract between the render system and everything that draws (sprites, sliced sprites,
// meshes, trails, particles, lines, text, canvas images). The render system collects every
// enabled Renderer on an object active in the hierarchy, keeps those whose object's render
// layer is in a camera's culling mask, and draws them per camera ordered by: sorting layer
// (index in the configured layer list), sorting order, sorting group, creation order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sort_key.hpp"

struct SDL_Texture;

namespace engine {

class Texture;
class Camera;
class FrameRecorder;

/// Blend modes stand in for shaders; see ShaderRegistry for names.
enum class BlendMode { Alpha, Additive, Multiply, Premultiplied, Opaque };

/// One vertex of a textured, tinted triangle in world space.
struct RenderVertex {
    Vec2 position;  // world units
    Color color;
    Vec2 uv;  // 0..1 over the texture
};

/// What a Renderer gets to submit its triangles (world space; the camera projects them).
class RenderContext {
public:
    virtual ~RenderContext() = default;
    /// Submits triangles with one texture (null draws untextured, i.e. the vertex colours).
    virtual void drawTriangles(const Texture* texture, const RenderVertex* vertices,
                               int vertexCount, const int* indices, int indexCount,
                               BlendMode blend) = 0;
    /// The camera being drawn.
    virtual const Camera& camera() const = 0;
};

class Renderer : public Component {
    ENGINE_TYPE(Renderer, Component)

    Renderer();
    ~Renderer() override;

    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Submits this frame's geometry. Called only when enabled and active.
    virtual void draw(RenderContext&) {}
    /// World-space bounds of what draw() would submit; extents 0 when nothing.
    virtual Bounds worldBounds() const { return {}; }
    /// False when there is nothing to measure (bounds are skipped by bounds queries).
    virtual bool hasBounds() const { return false; }

    /// True when draw() submits the same triangles whatever the camera (it never asks for
    /// ctx.camera()). The render system then asks for them once a frame, through record(), and
    /// every camera that shows them draws that recording.
    virtual bool drawsAlikeForEveryCamera() const { return false; }
    /// Records this frame's triangles; called once a frame instead of draw() when
    /// drawsAlikeForEveryCamera(), only when enabled and active. The default draws into `out`;
    /// an override asks out.shown(box) first and records nothing no camera shows.
    virtual void record(FrameRecorder& out);
    /// Asks the cache for the memory draw() or record() reads beyond this object and its
    /// transform; the render system calls it a few renderers ahead of the one it draws.
    virtual void prefetchDrawData() const {}

    /// Every live renderer (in no particular order); the render system sorts them per frame.
    static const std::vector<Renderer*>& all();

private:
    friend class RenderSystem;
    int registryIndex_ = -1;
    detail::SortKeyCache sortKey_;  // kept by the render system
};

}  // namespace engine
