#pragma once
// Internal: projects world-space triangles through a camera into SDL pixels (or takes pixel
// positions as they are, for the screen overlay) and merges consecutive draws that share a
// texture and blend mode into one SDL_RenderGeometry call.
//
// Geometry is cut down to the view (the render target's rectangle) before SDL sees it: SDL's
// software renderer scales a rectangle that pokes out of the target through a temporary surface
// of the whole rectangle (a scene fade's cover: 180 MB and 200 ms a frame), and rasterises
// triangles in 32-bit fixed point that overflows on large ones (wrong texels, even reads past
// the texture). Geometry inside the view is submitted as it was.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <SDL.h>

#include "engine/render/camera.hpp"
#include "engine/render/grow_buffer.hpp"
#include "engine/render/pixel_math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
struct FrameCapture;
namespace detail {
struct RecordedDraw;
struct RecordedVertex;
}  // namespace detail
}  // namespace engine

namespace engine::detail {

/// SDL blend mode for ours; Premultiplied falls back to alpha on renderers without custom modes.
SDL_BlendMode toSdlBlend(BlendMode mode, SDL_Renderer* renderer);

inline SDL_Color toSdlColor(const Color& c) {
    return {toChannel(c.r), toChannel(c.g), toChannel(c.b), toChannel(c.a)};
}
/// Logs why a draw wholeTriangles turned down is not whole triangles; returns false.
bool reportNotWholeTriangles(int vertexCount, const int* indices, int indexCount);
/// False (logged) when the indices, or without indices the vertices, are not whole triangles, or
/// an index is out of range.
inline bool wholeTriangles(int vertexCount, const int* indices, int indexCount) {
    // Asked for every draw, and nearly always true: the test inline, the report out of line.
    if (indices) {
        // One unsigned compare each finds negative indices and those past the end alike.
        const auto limit = static_cast<unsigned>(vertexCount);
        bool bad = indexCount % 3 != 0;
        for (int i = 0; i < indexCount; ++i)
            bad |= static_cast<unsigned>(indices[i]) >= limit;
        if (!bad) return true;
    } else if (vertexCount % 3 == 0) {
        return true;
    }
    return reportNotWholeTriangles(vertexCount, indices, indexCount);
}

class GeometryBatch final : public RenderContext {
public:
    GeometryBatch(SDL_Renderer* renderer, const Camera& camera, int targetHeight);
    /// A batch whose vertex positions already are SDL pixels (the screen overlay); camera() must
    /// not be called on it.
    explicit GeometryBatch(SDL_Renderer* renderer);

    void drawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    /// Draws a recording of FrameRecorder (its vertices in world units) through the camera.
    void drawRecorded(const RecordedDraw& draw, const RecordedVertex* vertices, const int* indices);
    const Camera& camera() const override { return *camera_; }

    /// World point to SDL pixel (origin top-left).
    SDL_FPoint project(Vec2 w) const {
        const Mat4& m = worldToLocal_;
        float lx = m[0][0] * w.x + m[1][0] * w.y + m[3][0];
        float ly = m[0][1] * w.x + m[1][1] * w.y + m[3][1];
        if (perspective_) {
            float lz = m[0][2] * w.x + m[1][2] * w.y + m[3][2];
            if (std::abs(lz) < 1e-6f) lz = 1e-6f;
            lx /= lz;
            ly /= lz;
        }
        return {ax_ * lx + bx_, ay_ * ly + by_};
    }
    /// Sends what is pending.
    void flush();
    /// Records every call flush() makes into `capture` (null: off); it must outlive the batch.
    void setCapture(FrameCapture* capture) { capture_ = capture; }
    /// SDL_RenderGeometry calls made so far.
    int calls() const { return calls_; }
    /// The pixels draws are cut to (SDL pixels, origin top-left).
    const SDL_Rect& view() const { return view_; }

private:
    struct Corners {
        int tl, tr, bl, br;
        float x0 = 0.f, x1 = 0.f, y0 = 0.f, y1 = 0.f;  // the rectangle's edges (upright ones)
    };
    /// Switches to `texture` and `blend` (flushing what is pending when they change); false when
    /// nothing can show.
    bool use(SDL_Texture* texture, BlendMode blend) {
        if (texture != texture_ || blend != blend_) switchTo(texture, blend);
        return view_.w > 0 && view_.h > 0;
    }
    void switchTo(SDL_Texture* texture, BlendMode blend);
    /// Emits the triangles of the vertices from `base` on, which are projected already.
    void emit(int base, int vertexCount, const int* indices, int indexCount);
    /// Snaps an upright rectangle's corners to whole pixels.
    void snapCorners(const Corners& c);
    /// Whether the four corners share one colour.
    bool oneColour(const Corners& c) const;
    bool uprightRectangle(const int* six, Corners& c) const;
    /// Whether four distinct corners (indices into verts_) make an upright rectangle.
    bool uprightCorners(const int (&corner)[4], Corners& c) const;
    /// The same for the four corners from `base` on, when they come row by row or around the
    /// rectangle (what sprites and meshes send); false leaves the answer to uprightCorners.
    bool uprightInOrder(int base, Corners& c) const;
    enum class Quad { Drawn, Turned, Other };
    /// For four corners named by six indices: draws them as emit's general path would when they
    /// make an upright rectangle in one colour (Drawn); else does nothing, telling whether they
    /// are four corners of no upright rectangle (Turned) or anything else (Other).
    Quad emitQuad(int base, const int* indices);
    void pushIndices(std::initializer_list<int> list) {
        std::copy(list.begin(), list.end(), indices_.grow(list.size()));
    }
    void emitBlit(const Corners& c);
    bool fitsSoftwareRaster(const int* tri) const;
    void emitTriangle(const int* tri, bool cut);
    void emitCut(const int* tri, const SDL_Rect& cell);

    SDL_Renderer* renderer_;
    const Camera* camera_ = nullptr;
    bool perspective_;
    Mat4 worldToLocal_;
    float ax_, bx_, ay_, by_;  // local → SDL pixel: px = ax*lx + bx, py = ay*ly + by
    SDL_Rect view_{0, 0, 0, 0};
    // Growth is geometric and the memory kept: a batch takes thousands of vertices a frame.
    GrowBuffer<SDL_Vertex> verts_;
    GrowBuffer<int> indices_;
    std::vector<int> tris_;        // this draw's triangles, as indices into verts_
    std::vector<char> blitGroup_;  // per six indices of tris_: blitted as one rectangle
    SDL_Texture* texture_ = nullptr;
    int texW_ = 1, texH_ = 1;  // texels of texture_
    int cell_ = 0;             // side of the squares large triangles are cut into, pixels
    BlendMode blend_ = BlendMode::Alpha;
    int calls_ = 0;
    FrameCapture* capture_ = nullptr;
};

}  // namespace engine::detail
