#pragma once
// A 2D segment from pointA to pointB (a value).
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_2d {

class Line2d {
public:
    Line2d() = default;
    Line2d(Vec2 pointA, Vec2 pointB) : m_PointA(pointA), m_PointB(pointB) {}

    Vec2 pointA() const { return m_PointA; }
    Vec2 pointB() const { return m_PointB; }
    /// b - a, not normalised.
    Vec2 direction() const { return m_PointB - m_PointA; }
    float length() const;

    /// Both lines as finite segments.
    bool Intersects(const Line2d& other, Vec2& intersection) const;
    /// True when the lines meet; each is a segment (ends included) when its flag says finite,
    /// else the infinite line through it. Parallel lines never meet. `intersection` is set to
    /// (0, 0) first and to the meeting point on success.
    bool Intersects(const Line2d& other, bool finiteThis, bool finiteOther, Vec2& intersection) const;
    /// This segment against the rectangle's edges.
    int Intersects(const Rect& rect, std::vector<Vec2>& intersections) const;
    /// Resizes intersections to 4 and writes a crossing of each edge hit, in the order top,
    /// bottom, left, right edge (top = minimum y); returns how many were written. Entries past
    /// the count keep their old values; a line through a corner reports that point twice.
    int Intersects(const Rect& rect, bool finiteThis, std::vector<Vec2>& intersections) const;

private:
    Vec2 m_PointA{0.f};
    Vec2 m_PointB{0.f};
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_2d
