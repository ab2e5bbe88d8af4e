/*
 * Emits quads, polylines, arcs and circles as vertices through DrawOutput. A circle is an arc of
 * 360 degrees; an arc first fills s_DiscPoints and then sends it out as a polyline, so each arc
 * overwrites the points of the one before.
 */
#include "utility/Utils/GLUtils.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "utility/Extensions/RectExtensions.hpp"
#include "utility/Platform/DrawOutput.hpp"
#include "utility/Platform/Rotations.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

using Extensions::RectExtensions;
namespace draw = Platform::DrawOutput;

std::vector<Vec3> GLUtils::s_DiscPoints;

void GLUtils::DrawQuad(const Rect& rect, const Rect& uvs) {
    auto corner = [](Vec2 uv, Vec2 p) {
        draw::texCoord(uv);
        draw::vertex({p.x, p.y, 0.f});
    };
    corner(RectExtensions::GetBottomLeft(uvs), RectExtensions::GetBottomLeft(rect));
    corner(RectExtensions::GetTopLeft(uvs), RectExtensions::GetTopLeft(rect));
    corner(RectExtensions::GetTopRight(uvs), RectExtensions::GetTopRight(rect));
    corner(RectExtensions::GetBottomRight(uvs), RectExtensions::GetBottomRight(rect));
}

void GLUtils::DrawPolyLine(const std::vector<Vec3>& points) {
    // Starting at 1 means that an empty or one-point list emits nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        draw::vertex(points[i]);
        draw::vertex(points[i - 1]);
    }
}

void GLUtils::SetDiscSectionPoints(std::vector<Vec3>& dest, Vec3 center, Vec3 normal, Vec3 from, float angle,
                                   float radius) {
    dest.resize(DISC_POINTS);
    // The start vector is not projected into the plane of the normal, so it has to be
    // perpendicular to it for the arc to lie flat around the center.
    Vec3 v = Platform::normalizedOrZero(from) * radius;
    const Vec3 axis = Platform::normalizedOrZero(normal);
    // Turning about a zero axis is undefined: keep the points where they are instead.
    const Quat step = axis == Vec3(0.f) ? Quat(1.f, 0.f, 0.f, 0.f)
                                        : glm::angleAxis(glm::radians(angle / (DISC_POINTS - 1)), axis);
    // The first point is stored before any turn and the last after 59 turns of angle / 59, so both
    // ends of the arc are included. At 360 degrees the last point meets the first, up to rounding.
    for (int i = 0; i < DISC_POINTS; ++i) {
        dest[static_cast<size_t>(i)] = center + v;
        v = step * v;
    }
}

void GLUtils::DrawWireArc(Vec3 center, Vec3 normal, Vec3 from, float angle, float radius) {
    SetDiscSectionPoints(s_DiscPoints, center, normal, from, angle, radius);
    DrawPolyLine(s_DiscPoints);
}

void GLUtils::DrawCircle(Vec3 center, Vec3 normal, float radius) {
    Vec3 from = glm::cross(normal, Vec3(0.f, 1.f, 0.f));
    // A normal close to the y axis makes the first cross product vanish. For (0, 1, 0) the second
    // one gives (0, 0, -1).
    if (glm::dot(from, from) < 0.001f) from = glm::cross(normal, Vec3(1.f, 0.f, 0.f));
    DrawWireArc(center, normal, from, 360.f, radius);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
