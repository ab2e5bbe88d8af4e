/*
 * Measures segments and finds where they cross each other or a rectangle's edges. The crossing
 * solves a + d * t = p + e * u, and a finite line accepts only parameters from 0 to 1, ends
 * included.
 */
#include "utility/Utils/Shapes/Line2d.hpp"

#include <glm/geometric.hpp>

#include "utility/Extensions/RectExtensions.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_2d {

float Line2d::length() const {
    return glm::length(m_PointB - m_PointA);
}

bool Line2d::Intersects(const Line2d& other, Vec2& intersection) const {
    return Intersects(other, true, true, intersection);
}

bool Line2d::Intersects(const Line2d& other, bool finiteThis, bool finiteOther,
                        Vec2& intersection) const {
    intersection = Vec2(0.f);
    const Vec2 a = m_PointA, d = direction();
    const Vec2 p = other.m_PointA, e = other.direction();
    const float den = e.y * d.x - e.x * d.y;
    // den is the cross product of the directions, near 0 for parallel lines, so overlapping
    // segments report no crossing either.
    if (WyvrelMathUtils::Approximately(den, 0.f)) return false;
    // For (0,0)-(2,2) and (0,2)-(2,0), den is -8 and t = -4 / -8 = 0.5, giving (1, 1).
    const float t = (e.y * (p.x - a.x) - e.x * (p.y - a.y)) / den;
    if (finiteThis && (t < 0.f || t > 1.f)) return false;
    if (finiteOther) {
        const float u = ((p.x - a.x) * d.y - d.x * (p.y - a.y)) / den;
        if (u < 0.f || u > 1.f) return false;
    }
    intersection = a + d * t;
    return true;
}

int Line2d::Intersects(const Rect& rect, std::vector<Vec2>& intersections) const {
    return Intersects(rect, true, intersections);
}

int Line2d::Intersects(const Rect& rect, bool finiteThis, std::vector<Vec2>& intersections) const {
    using Extensions::RectExtensions;
    // A diagonal meets all four edges at the corners, each corner counted twice. Only the first
    // count entries are hits.
    intersections.resize(4);
    const Vec2 tl = RectExtensions::GetTopLeft(rect), tr = RectExtensions::GetTopRight(rect);
    const Vec2 bl = RectExtensions::GetBottomLeft(rect), br = RectExtensions::GetBottomRight(rect);
    const Line2d edges[4] = {{tl, tr}, {bl, br}, {tl, bl}, {tr, br}};
    int count = 0;
    for (const Line2d& edge : edges) {
        Vec2 hit;
        if (Intersects(edge, finiteThis, true, hit)) intersections[count++] = hit;
    }
    return count;
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_2d
