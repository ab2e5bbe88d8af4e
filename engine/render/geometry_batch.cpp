#include "engine/render/geometry_batch.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/texture.hpp"

namespace engine::detail {

SDL_BlendMode toSdlBlend(BlendMode mode, SDL_Renderer* renderer) {
    switch (mode) {
        case BlendMode::Alpha:
            return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Premultiplied: {
            const SDL_BlendMode pm = SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
            // The software renderer refuses custom modes; probing costs one call per batch.
            if (SDL_SetRenderDrawBlendMode(renderer, pm) == 0) return pm;
            return SDL_BLENDMODE_BLEND;
        }
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color toSdlColor(const Color& c) {
    auto ch = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer, const Camera& camera, int targetHeight)
    : renderer_(renderer), camera_(&camera), perspective_(!camera.orthographic) {
    const Transform& t = camera.transform();
    worldToLocal_ =
        glm::inverse(glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()));
    const Rect r = camera.localWorldRect();
    const Rect p = camera.pixelRect();
    ax_ = r.width != 0.f ? p.width / r.width : 0.f;
    bx_ = p.x - r.x * ax_;
    // Screen y grows up, SDL rows grow down.
    const float sy = r.height != 0.f ? p.height / r.height : 0.f;
    ay_ = -sy;
    by_ = static_cast<float>(targetHeight) - (p.y - r.y * sy);
}

GeometryBatch::GeometryBatch(SDL_Renderer* renderer)
    : renderer_(renderer),
      perspective_(false),
      worldToLocal_(1.f),
      ax_(1.f),
      bx_(0.f),
      ay_(1.f),
      by_(0.f) {}

SDL_FPoint GeometryBatch::project(Vec2 w) const {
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

void GeometryBatch::drawTriangles(const Texture* texture, const RenderVertex* vertices,
                                  int vertexCount, const int* indices, int indexCount,
                                  BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    // Untextured draws go through the white texel: SDL's software renderer turns untextured
    // rectangles into fills that ignore the blend mode.
    if (!texture) texture = Texture::white().get();
    SDL_Texture* sdlTex = texture ? texture->sdlTexture(renderer_) : nullptr;
    if (!sdlTex) return;
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                logError("Render: index " + std::to_string(indices[i]) + " out of range (" +
                         std::to_string(vertexCount) + " vertices); draw skipped");
                return;
            }
        }
    } else if (vertexCount % 3 != 0) {
        logError("Render: " + std::to_string(vertexCount) +
                 " vertices is not whole triangles; draw skipped");
        return;
    }
    if (sdlTex != texture_ || blend != blend_) {
        flush();
        texture_ = sdlTex;
        blend_ = blend;
    }
    const int base = static_cast<int>(verts_.size());
    verts_.reserve(verts_.size() + vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const RenderVertex& v = vertices[i];
        verts_.push_back({project(v.position), toSdlColor(v.color), {v.uv.x, v.uv.y}});
    }
    const size_t first = indices_.size();
    if (indices) {
        for (int i = 0; i < indexCount; ++i)
            indices_.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i)
            indices_.push_back(base + i);
    }
    for (size_t i = first; i + 6 <= indices_.size(); i += 6)
        splitRectangleForBlit(&indices_[i]);
}

void GeometryBatch::splitRectangleForBlit(int* six) {
    // Four distinct corners of an upright rectangle, whichever diagonal the caller split on.
    int corner[4];
    int n = 0;
    for (int k = 0; k < 6; ++k) {
        bool seen = false;
        for (int j = 0; j < n; ++j)
            seen = seen || corner[j] == six[k];
        if (!seen) {
            if (n == 4) return;
            corner[n++] = six[k];
        }
    }
    if (n != 4) return;
    float x0 = verts_[corner[0]].position.x, x1 = x0, y0 = verts_[corner[0]].position.y, y1 = y0;
    for (int c : corner) {
        const SDL_FPoint p = verts_[c].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
        y1 = std::max(y1, p.y);
    }
    if (x0 == x1 || y0 == y1) return;
    int tl = -1, tr = -1, bl = -1, br = -1;
    for (int c : corner) {
        const SDL_FPoint p = verts_[c].position;
        const bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
        if (!(left || right) || !(top || bottom)) return;
        int& slot = top ? (left ? tl : tr) : (left ? bl : br);
        if (slot != -1) return;
        slot = c;
    }
    // SDL's software renderer blits a pair sharing the top-left/bottom-right diagonal as one
    // rectangle (fast); any other split is rasterised triangle by triangle. The blit rounds
    // each rectangle on its own, which can open one-pixel seams between neighbours whose shared
    // edge is off the pixel grid (trail segments, tiles); snapping the corners to the grid first
    // makes neighbours round a shared edge the same way.
    auto snap = [this](int c) {
        SDL_FPoint& p = verts_[static_cast<size_t>(c)].position;
        p.x = std::round(p.x);
        p.y = std::round(p.y);
    };
    for (int c : {tl, tr, bl, br})
        snap(c);
    const int split[6] = {br, tr, tl, tl, bl, br};
    std::copy(split, split + 6, six);
}

void GeometryBatch::flush() {
    if (indices_.empty()) {
        verts_.clear();
        return;
    }
    const SDL_BlendMode mode = toSdlBlend(blend_, renderer_);
    if (texture_)
        SDL_SetTextureBlendMode(texture_, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, texture_, verts_.data(), static_cast<int>(verts_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
    verts_.clear();
    indices_.clear();
}

}  // namespace engine::detail
