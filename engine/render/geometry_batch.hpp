#pragma once
// Internal: projects world-space triangles through a camera into SDL pixels (or takes pixel
// positions as they are, for the screen overlay) and merges consecutive draws that share a
// texture and blend mode into one SDL_RenderGeometry call.
#include <vector>

#include <SDL.h>

#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace engine::detail {

/// SDL blend mode for ours; Premultiplied falls back to alpha on renderers without custom modes.
SDL_BlendMode toSdlBlend(BlendMode mode, SDL_Renderer* renderer);
SDL_Color toSdlColor(const Color& c);

class GeometryBatch final : public RenderContext {
public:
    GeometryBatch(SDL_Renderer* renderer, const Camera& camera, int targetHeight);
    /// A batch whose vertex positions already are SDL pixels (the screen overlay); camera() must
    /// not be called on it.
    explicit GeometryBatch(SDL_Renderer* renderer);

    void drawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    const Camera& camera() const override { return *camera_; }

    /// World point to SDL pixel (origin top-left).
    SDL_FPoint project(Vec2 world) const;
    /// Sends what is pending.
    void flush();
    /// SDL_RenderGeometry calls made so far.
    int calls() const { return calls_; }

private:
    void splitRectangleForBlit(int* six);
    SDL_Renderer* renderer_;
    const Camera* camera_ = nullptr;
    bool perspective_;
    Mat4 worldToLocal_;
    float ax_, bx_, ay_, by_;  // local → SDL pixel: px = ax*lx + bx, py = ay*ly + by
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    int calls_ = 0;
};

}  // namespace engine::detail
