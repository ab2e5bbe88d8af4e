#pragma once
// Internal: the triangles of the renderers that draw alike for every camera
// (Renderer::drawsAlikeForEveryCamera), made once a frame in world space while the render system
// walks the renderers in memory order, then replayed by every camera that shows them. The render
// system owns one; renderers only see it through Renderer::record.
#include <cstdint>
#include <vector>

#include "engine/render/grow_buffer.hpp"
#include "engine/render/pixel_math.hpp"
#include "engine/render/renderer.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A world-space box, x and y only.
struct DrawBox {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
};

namespace detail {

/// One vertex as SDL takes it (laid out as SDL_Vertex), its position still in world units.
struct RecordedVertex {
    Vec2 position;
    uint8_t color[4];  // r, g, b, a
    Vec2 uv;
};

/// One recorded submission: a texture, a blend mode, and its vertices and indices.
struct RecordedDraw {
    SDL_Texture* texture;
    BlendMode blend;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;  // indices count from firstVertex; 0: vertices three at a time
};

/// What a camera of the frame shows, for FrameRecorder::shown.
struct CameraView {
    uint32_t cullingMask;
    bool culls;  // orthographic: only boxes in `view` show
    DrawBox view;
    DrawBox near;  // `view` and half of it again on every side (FrameRecorder::nearlyShown)
};

/// The box grown by half its width and height on every side.
inline DrawBox widenedByHalf(const DrawBox& b) {
    const float mx = 0.5f * (b.x1 - b.x0), my = 0.5f * (b.y1 - b.y0);
    return {b.x0 - mx, b.y0 - my, b.x1 + mx, b.y1 + my};
}

inline bool overlaps(const DrawBox& a, const DrawBox& b) {
    return a.x1 >= b.x0 && a.x0 <= b.x1 && a.y1 >= b.y0 && a.y0 <= b.y1;
}

inline void grow(DrawBox& b, Vec2 p) {
    b.x0 = p.x < b.x0 ? p.x : b.x0;
    b.y0 = p.y < b.y0 ? p.y : b.y0;
    b.x1 = b.x1 < p.x ? p.x : b.x1;
    b.y1 = b.y1 < p.y ? p.y : b.y1;
}

/// The box of `n` (> 0) points.
inline DrawBox boxOf(const Vec2* points, int n) {
    DrawBox b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < n; ++i)
        grow(b, points[i]);
    return b;
}

/// The box of the positions of `n` (> 0) vertices.
inline DrawBox boxOf(const RenderVertex* vertices, int n) {
    const Vec2 p0 = vertices[0].position;
    DrawBox b{p0.x, p0.y, p0.x, p0.y};
    for (int i = 1; i < n; ++i)
        grow(b, vertices[i].position);
    return b;
}

}  // namespace detail

class FrameRecorder final : public RenderContext {
public:
    /// True when a camera of this frame may show `box` on the recording renderer's render layer.
    /// A renderer asks before it makes its triangles, so that what no camera shows costs only
    /// its box.
    bool shown(const DrawBox& box) const;
    /// True when `box`, not shown, lies within half a view of what a camera of this frame
    /// shows: about to come into view as the camera moves on. A renderer asks for its pictures
    /// then, so that they are ready when it shows.
    bool nearlyShown(const DrawBox& box) const;
    /// Records a draw of `vertexCount` vertices, `indices` naming its triangles (null: three
    /// vertices a triangle), and returns where the caller writes those vertices (world units),
    /// valid until the next call; `box` holds the positions the caller will write. Null when
    /// there is nothing to draw with or the indices are not whole triangles (logged).
    detail::RecordedVertex* add(const Texture* texture, BlendMode blend, int vertexCount,
                                const int* indices, int indexCount, const DrawBox& box);
    /// Records triangles (world space) through add().
    void drawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    /// Not for recording renderers, which draw the same for every camera: a programmer error
    /// (asserts). Gives the main camera.
    const Camera& camera() const override;

private:
    friend class RenderSystem;
    struct Range {
        int firstDraw = 0, drawCount = 0;
        DrawBox box;
    };
    void beginFrame(SDL_Renderer* renderer, const std::vector<detail::CameraView>* views,
                    const Camera* mainCamera);
    /// Whether any camera of the frame draws render layer `layerBit` (0..31).
    bool layerShown(int layerBit) const {
        return layerBit >= 0 && layerBit < 32 && ((shownLayers_ >> layerBit) & 1u);
    }
    void begin(int layerBit) {
        layerMask_ = 1u << layerBit;
        firstDraw_ = static_cast<int>(draws_.size());
    }
    /// The draws recorded since begin() and the box of their vertices.
    Range end() const { return {firstDraw_, static_cast<int>(draws_.size()) - firstDraw_, box_}; }

    SDL_Renderer* renderer_ = nullptr;
    const std::vector<detail::CameraView>* views_ = nullptr;
    const Camera* mainCamera_ = nullptr;
    uint32_t shownLayers_ = 0;  // render layers some camera of the frame draws
    uint32_t layerMask_ = 0;
    int firstDraw_ = 0;
    DrawBox box_;  // of the draws since begin()
    detail::GrowBuffer<detail::RecordedVertex> vertices_;
    detail::GrowBuffer<int> indices_;
    detail::GrowBuffer<detail::RecordedDraw> draws_;
};

}  // namespace engine
