/*
 * Breaks shapes, hits and mesh normals down into single segments for DrawOutput's line, and joins
 * already formatted texts into one log call. Composite shapes reuse simpler ones: three corner
 * points become a Triangle3d, whose edges go through the 3D DrawLine. No state is kept between
 * calls.
 */
#include "utility/Utils/DebugUtils.hpp"

#include <glm/geometric.hpp>

#include "engine/core/log.hpp"
#include "utility/Extensions/RectExtensions.hpp"
#include "utility/Platform/DrawOutput.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

using Platform::DrawOutput::line;

void DebugUtils::LogJoined(const std::vector<std::string>& texts) {
    std::string text;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) text += ", ";
        text += texts[i];
    }
    engine::logInfo(text);
}

void DebugUtils::RaycastHitLines(const Platform::RaycastHit& hit, Vec3 direction, bool reflection, float duration) {
    const Vec3 p = hit.point;
    line(p, p + hit.normal, {1, 0, 0, 1}, duration);
    // The direction is negated so that the green line points back to where the ray came from.
    line(p, p - direction, {0, 1, 0, 1}, duration);
    if (reflection) {
        // Mirrors the direction in the surface: (1, -1, 0) on the normal (0, 1, 0) has dot product
        // -1 and becomes (1, 1, 0). The length is kept only when the normal has unit length.
        const Vec3 r = direction - 2.f * glm::dot(direction, hit.normal) * hit.normal;
        line(p, p + r, {0, 0, 1, 1}, duration);
    }
}

void DebugUtils::DrawLine(const Shapes::_2d::Line2d& l, Color color, float duration) {
    line({l.pointA().x, l.pointA().y, 0.f}, {l.pointB().x, l.pointB().y, 0.f}, color, duration);
}

void DebugUtils::DrawLine(const Shapes::_3d::Line3d& l, Color color, float duration) {
    line(l.pointA(), l.pointB(), color, duration);
}

void DebugUtils::DrawCross(Vec3 position, Quat rotation, Vec3 scale, Color color, float duration) {
    // Each line runs from -half to +half, so a scale of 2 on x reaches 1 to either side of the
    // position. The rotation is applied before the position is added, which turns the cross about
    // its own centre.
    const Vec3 half = scale * 0.5f;
    const Vec3 axes[3] = {{half.x, 0, 0}, {0, half.y, 0}, {0, 0, half.z}};
    for (const Vec3& a : axes)
        line(position + rotation * -a, position + rotation * a, color, duration);
}

void DebugUtils::DrawTriangle(const Shapes::_3d::Triangle3d& t, Color color, float duration) {
    DrawLine(t.lineA(), color, duration);
    DrawLine(t.lineB(), color, duration);
    DrawLine(t.lineC(), color, duration);
}

void DebugUtils::DrawTriangle(Vec3 pointA, Vec3 pointB, Vec3 pointC, Color color, float duration) {
    DrawTriangle(Shapes::_3d::Triangle3d(pointA, pointB, pointC), color, duration);
}

void DebugUtils::DrawRect(const Rect& rect, Color color, float duration) {
    using Extensions::RectExtensions;
    auto at = [](Vec2 p) { return Vec3(p.x, p.y, 0.f); };
    const Vec3 tl = at(RectExtensions::GetTopLeft(rect)), tr = at(RectExtensions::GetTopRight(rect));
    const Vec3 bl = at(RectExtensions::GetBottomLeft(rect)), br = at(RectExtensions::GetBottomRight(rect));
    line(tl, tr, color, duration);
    line(bl, br, color, duration);
    line(tl, bl, color, duration);
    line(tr, br, color, duration);
}

void DebugUtils::DrawBounds(const Bounds& b, Color color, float duration) {
    const Vec3 n = b.min(), x = b.max();
    // Each pass draws the four edges of one horizontal face, at the minimum y and then at the
    // maximum; the uprights below join the two faces.
    for (float y : {n.y, x.y}) {
        line({n.x, y, n.z}, {n.x, y, x.z}, color, duration);
        line({x.x, y, n.z}, {x.x, y, x.z}, color, duration);
        line({n.x, y, n.z}, {x.x, y, n.z}, color, duration);
        line({n.x, y, x.z}, {x.x, y, x.z}, color, duration);
    }
    // These pairs hold x and z, so u.y below is a z coordinate.
    const Vec2 uprights[4] = {{n.x, n.z}, {n.x, x.z}, {x.x, n.z}, {x.x, x.z}};
    for (const Vec2& u : uprights)
        line({u.x, n.y, u.y}, {u.x, x.y, u.y}, color, duration);
}

void DebugUtils::DrawNormals(const Platform::Mesh& mesh, Color color, float duration) {
    // The shorter of the two arrays ends the loop, so a mesh without normals draws nothing.
    for (size_t i = 0; i < mesh.vertices.size() && i < mesh.normals.size(); ++i)
        line(mesh.vertices[i], mesh.vertices[i] + mesh.normals[i], color, duration);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
