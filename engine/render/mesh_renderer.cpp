#include "engine/render/mesh_renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(MeshRenderer, "MeshRenderer") {
    t.field("color", &MeshRenderer::color);
    t.field("texturePath", &MeshRenderer::texturePath);
    t.field("shaderName", &MeshRenderer::shaderName);
}

void MeshRenderer::setQuad(Vec2 size, Vec2 pivot) {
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

const Texture* MeshRenderer::resolveTexture(bool& drawable) {
    drawable = true;
    if (texture) return texture.get();
    if (texturePath.empty()) return nullptr;
    if (texturePath != loadedPath_) {
        loadedPath_ = texturePath;
        loaded_ = Texture::load(texturePath);  // logs the missing file once per path
        loadFailed_ = !loaded_;
    }
    drawable = !loadFailed_;
    return loaded_.get();
}

void MeshRenderer::draw(RenderContext& ctx) {
    if (vertices.empty()) return;
    bool drawable = false;
    const Texture* tex = resolveTexture(drawable);
    if (!drawable) return;
    const Mat4& m = transform().localToWorldMatrix();
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const MeshVertex& v = vertices[i];
        const Vec4 w = m * Vec4(v.position, 1.f);
        scratch_[i] = {Vec2(w.x, w.y), v.color * color, v.uv};
    }
    ctx.drawTriangles(tex, scratch_.data(), static_cast<int>(scratch_.size()),
                      indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()),
                      ShaderRegistry::blendMode(shaderName));
}

Bounds MeshRenderer::worldBounds() const {
    if (vertices.empty()) return {transform().position(), Vec3(0.f)};
    const Mat4& m = transform().localToWorldMatrix();
    Bounds b{Vec3(m * Vec4(vertices[0].position, 1.f)), Vec3(0.f)};
    for (const MeshVertex& v : vertices)
        b.encapsulate(Vec3(m * Vec4(v.position, 1.f)));
    return b;
}

}  // namespace engine
