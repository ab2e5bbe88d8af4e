/*
 * Transforms a mesh's local vertices to world x and y, tints them and submits them as triangles by
 * one of two routes. draw() sends them straight to a render context; record() writes the same data
 * into a frame recorder, once the box around the positions has passed its visibility test. Both
 * rely on resolveTexture(), which can veto drawing, and on worldPositions(), whose static buffer
 * has to be used up before another mesh fills it.
 */
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(MeshRenderer, "MeshRenderer") {
    t.field("color", &MeshRenderer::color);
    t.field("texturePath", &MeshRenderer::texturePath);
    t.field("shaderName", &MeshRenderer::shaderName);
}

void MeshRenderer::setQuad(Vec2 size, Vec2 pivot) {
    // Puts the pivot at the local origin: size (2, 1) with pivot (0.5, 0.5) spans x from -1 to 1
    // and y from -0.5 to 0.5.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    // uv v = 0 is the image's top row.
    vertices = {{{x0, y0, 0.f}, {0.f, 1.f}, Color::white()},
                {{x1, y0, 0.f}, {1.f, 1.f}, Color::white()},
                {{x1, y1, 0.f}, {1.f, 0.f}, Color::white()},
                {{x0, y1, 0.f}, {0.f, 0.f}, Color::white()}};
    // The shared diagonal runs top-left to bottom-right: SDL's software renderer then blits the
    // pair as one rectangle instead of rasterising two triangles.
    indices = {1, 2, 3, 3, 0, 1};
}

// An assigned texture wins over texturePath. Null with drawable true means untextured; drawable
// turns false only when the path's load failed.
const Texture* MeshRenderer::resolveTexture(bool& drawable) {
    drawable = true;
    if (texture) return texture.get();
    if (texturePath.empty()) return nullptr;
    // The path is remembered even when loading fails, so a missing file is not tried again on each
    // draw; a different path triggers a new load.
    if (texturePath != loadedPath_) {
        loadedPath_ = texturePath;
        loaded_ = Texture::load(texturePath);  // logs the missing file once per path
        loadFailed_ = !loaded_;
    }
    drawable = !loadFailed_;
    return loaded_.get();
}

const std::vector<Vec2>& MeshRenderer::worldPositions() const {
    // One buffer for every mesh: drawing is single-threaded and submits before the next mesh.
    static std::vector<Vec2> world;
    world.resize(vertices.size());
    const Mat4& m = transform().localToWorldMatrix();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec4 w = m * Vec4(vertices[i].position, 1.f);
        world[i] = {w.x, w.y};
    }
    return world;
}

void MeshRenderer::draw(RenderContext& ctx) {
    if (vertices.empty()) return;
    bool drawable = false;
    const Texture* tex = resolveTexture(drawable);
    if (!drawable) return;
    const std::vector<Vec2>& world = worldPositions();
    static std::vector<RenderVertex> out;
    out.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        out[i] = {world[i], vertices[i].color * color, vertices[i].uv};
    ctx.drawTriangles(tex, out.data(), static_cast<int>(out.size()),
                      indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()),
                      ShaderRegistry::blendMode(shaderName));
}

void MeshRenderer::record(FrameRecorder& out) {
    if (vertices.empty()) return;
    // Positions first, for the box: what no camera shows goes no further.
    const std::vector<Vec2>& world = worldPositions();
    const int n = static_cast<int>(vertices.size());
    const DrawBox box = detail::boxOf(world.data(), n);
    if (!out.shown(box)) return;
    bool drawable = false;
    const Texture* tex = resolveTexture(drawable);
    if (!drawable) return;
    detail::RecordedVertex* rv =
        out.add(tex, ShaderRegistry::blendMode(shaderName), n,
                indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()), box);
    // Without slots from the recorder there is nothing to fill in.
    if (!rv) return;
    for (size_t i = 0; i < vertices.size(); ++i) {
        rv[i].position = world[i];
        tint_.put(vertices[i].color * color, rv[i].color);
        rv[i].uv = vertices[i].uv;
    }
}

// A prefetch is a hint that does not fault on a bad address, so the offsets need no check against
// the vertex count.
void MeshRenderer::prefetchDrawData() const {
    __builtin_prefetch(vertices.data());
    __builtin_prefetch(reinterpret_cast<const char*>(vertices.data()) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(vertices.data()) + 128);
    __builtin_prefetch(indices.data());
    __builtin_prefetch(shaderName.data());
}

Bounds MeshRenderer::worldBounds() const {
    if (vertices.empty()) return {transform().position(), Vec3(0.f)};
    const Mat4& m = transform().localToWorldMatrix();
    // Starts as a point at the first vertex; a default box could drag the world origin into the
    // result.
    Bounds b{Vec3(m * Vec4(vertices[0].position, 1.f)), Vec3(0.f)};
    for (const MeshVertex& v : vertices)
        b.encapsulate(Vec3(m * Vec4(v.position, 1.f)));
    return b;
}

}  // namespace engine
