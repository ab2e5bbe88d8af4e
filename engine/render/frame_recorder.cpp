/*
 * Collects one frame's triangles in world space, in three buffers: draws, and the vertices and
 * indices they point into by offset. beginFrame() empties them and takes the frame's camera views,
 * against which shown() and nearlyShown() test a renderer's box. drawTriangles() goes through
 * add(), which appends a draw and hands back room for its vertices.
 */
#include "engine/render/frame_recorder.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/texture.hpp"

namespace engine {

void Renderer::record(FrameRecorder& out) {
    draw(out);
}

void FrameRecorder::beginFrame(SDL_Renderer* renderer, const std::vector<detail::CameraView>* views,
                               const Camera* mainCamera) {
    renderer_ = renderer;
    // Only the pointer is kept, so the views must outlive the frame's shown() and nearlyShown()
    // calls.
    views_ = views;
    mainCamera_ = mainCamera;
    shownLayers_ = 0;
    for (const detail::CameraView& v : *views)
        shownLayers_ |= v.cullingMask;
    vertices_.clear();
    indices_.clear();
    draws_.clear();
}

bool FrameRecorder::nearlyShown(const DrawBox& box) const {
    for (const detail::CameraView& v : *views_)
        if ((v.cullingMask & layerMask_) && v.culls && detail::overlaps(box, v.near)) return true;
    return false;
}

bool FrameRecorder::shown(const DrawBox& box) const {
    for (const detail::CameraView& v : *views_)
        if ((v.cullingMask & layerMask_) && (!v.culls || detail::overlaps(box, v.view)))
            return true;
    return false;
}

const Camera& FrameRecorder::camera() const {
    ENGINE_ASSERT(!"a renderer that draws alike for every camera asked for the camera");
    return *mainCamera_;
}

detail::RecordedVertex* FrameRecorder::add(const Texture* texture, BlendMode blend, int vertexCount,
                                           const int* indices, int indexCount, const DrawBox& box) {
    if (vertexCount <= 0) return nullptr;
    if (!texture) texture = Texture::white().get();
    SDL_Texture* sdlTex = texture ? texture->sdlTexture(renderer_) : nullptr;
    if (!sdlTex || !detail::wholeTriangles(vertexCount, indices, indexCount)) return nullptr;
    // Nothing recorded since begin(), so box_ may still hold an earlier renderer's box and is
    // replaced, not grown. This must be tested before draws_ grows below.
    if (static_cast<int>(draws_.size()) == firstDraw_) {
        box_ = box;
    } else {
        detail::grow(box_, {box.x0, box.y0});
        detail::grow(box_, {box.x1, box.y1});
    }
    detail::RecordedDraw& d = *draws_.grow(1);
    d.texture = sdlTex;
    d.blend = blend;
    d.firstVertex = static_cast<int>(vertices_.size());
    d.vertexCount = vertexCount;
    d.firstIndex = static_cast<int>(indices_.size());
    // A zero count marks a draw without indices, whatever indexCount was passed.
    d.indexCount = indices ? indexCount : 0;
    // Copied unchanged, relative to firstVertex: a second quad keeps indices 0 to 3 with
    // firstVertex 4.
    if (indices) std::copy_n(indices, indexCount, indices_.grow(static_cast<size_t>(indexCount)));
    return vertices_.grow(static_cast<size_t>(vertexCount));
}

void FrameRecorder::drawTriangles(const Texture* texture, const RenderVertex* vertices,
                                  int vertexCount, const int* indices, int indexCount,
                                  BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    detail::RecordedVertex* out =
        add(texture, blend, vertexCount, indices, indexCount, detail::boxOf(vertices, vertexCount));
    if (!out) return;
    detail::TintBytes tint;
    for (int i = 0; i < vertexCount; ++i) {
        out[i].position = vertices[i].position;
        tint.put(vertices[i].color, out[i].color);
        out[i].uv = vertices[i].uv;
    }
}

}  // namespace engine
