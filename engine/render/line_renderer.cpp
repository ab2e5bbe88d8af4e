/*
 * Turns a poly-line into coloured quads, one per segment of non-negligible length, and hands them
 * to the render context as a single draw. Drawing and bounds both start from the same list of
 * world points, so the transform and the loop's closing point affect them alike. Width is applied
 * after that transform, so scaling the object moves the points but doesn't thicken the line. Quads
 * are flat: z plays no part in their length, direction or corners.
 */
#include "engine/render/line_renderer.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(LineRenderer, "LineRenderer") {
    t.field("positions", &LineRenderer::positions);
    t.field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.field("loop", &LineRenderer::loop);
    t.field("startWidth", &LineRenderer::startWidth);
    t.field("endWidth", &LineRenderer::endWidth);
    t.field("startColor", &LineRenderer::startColor);
    t.field("endColor", &LineRenderer::endColor);
    t.field("shaderName", &LineRenderer::shaderName);
}

void buildLineStrip(const std::vector<Vec3>& pts, float startWidth, float endWidth,
                    Color startColor, Color endColor, std::vector<RenderVertex>& verts,
                    std::vector<int>& indices) {
    if (pts.size() < 2) return;
    float total = 0.f;
    for (size_t i = 1; i < pts.size(); ++i)
        total += glm::length(Vec2(pts[i] - pts[i - 1]));
    float run = 0.f;
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a(pts[i - 1]), b(pts[i]);
        const Vec2 d = b - a;
        const float len = glm::length(d);
        // Skipped before the division by len, which repeated points would make zero. Neighbouring
        // segments still join up, as run stays where it was.
        if (len <= 1e-6f) continue;
        const Vec2 n(-d.y / len, d.x / len);
        const float t0 = total > 0.f ? run / total : 0.f;
        run += len;
        const float t1 = total > 0.f ? run / total : 1.f;
        // Halved because the corners lie on both sides of the centre line. With points at x = 0, 3
        // and 4 and widths 0.1 to 0.5, the second segment starts at t0 = 0.75, so w0 = 0.2.
        const float w0 = (startWidth + (endWidth - startWidth) * t0) * 0.5f;
        const float w1 = (startWidth + (endWidth - startWidth) * t1) * 0.5f;
        const Color c0 = Color::lerpUnclamped(startColor, endColor, t0);
        const Color c1 = Color::lerpUnclamped(startColor, endColor, t1);
        const int base = static_cast<int>(verts.size());
        verts.push_back({a + n * w0, c0, {t0, 0.f}});
        verts.push_back({a - n * w0, c0, {t0, 1.f}});
        verts.push_back({b - n * w1, c1, {t1, 1.f}});
        verts.push_back({b + n * w1, c1, {t1, 0.f}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0) return;
    // Any gap is filled with p too: setting index 4 on two points makes 2, 3 and 4 equal, and the
    // zero-length segments between them draw nothing.
    if (index >= static_cast<int>(positions.size())) positions.resize(index + 1, p);
    positions[index] = p;
}

namespace {
std::vector<Vec3> worldPoints(const LineRenderer& l) {
    std::vector<Vec3> pts = l.positions;
    if (!l.useWorldSpace) {
        const Mat4& m = l.transform().localToWorldMatrix();
        for (Vec3& p : pts)
            p = Vec3(m * Vec4(p, 1.f));
    }
    // With two points, closing would just retrace the same segment.
    if (l.loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}
}  // namespace

void LineRenderer::draw(RenderContext& ctx) {
    // buildLineStrip appends, so last frame's geometry must go first.
    scratchVerts_.clear();
    scratchIdx_.clear();
    buildLineStrip(worldPoints(*this), startWidth, endWidth, startColor, endColor, scratchVerts_,
                   scratchIdx_);
    if (scratchIdx_.empty()) return;
    ctx.drawTriangles(texture.get(), scratchVerts_.data(), static_cast<int>(scratchVerts_.size()),
                      scratchIdx_.data(), static_cast<int>(scratchIdx_.size()),
                      ShaderRegistry::blendMode(shaderName));
}

Bounds LineRenderer::worldBounds() const {
    const std::vector<Vec3> pts = worldPoints(*this);
    if (pts.empty()) return {transform().position(), Vec3(0.f)};
    Bounds b{pts[0], Vec3(0.f)};
    for (const Vec3& p : pts)
        b.encapsulate(p);
    const float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vec3(w, w, 0.f);
    return b;
}

}  // namespace engine
