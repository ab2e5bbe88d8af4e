#pragma once
#include "utility/Utils/Shapes/Line2d.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_2d {

/// A 2D triangle (a value); the corner order fixes its winding.
class Triangle2d {
public:
    Triangle2d() = default;
    Triangle2d(Vec2 pointA, Vec2 pointB, Vec2 pointC)
        : m_PointA(pointA), m_PointB(pointB), m_PointC(pointC) {}

    Vec2 pointA() const { return m_PointA; }
    Vec2 pointB() const { return m_PointB; }
    Vec2 pointC() const { return m_PointC; }
    /// The edge opposite each corner: (b, c), (c, a), (a, b).
    Line2d lineA() const { return {m_PointB, m_PointC}; }
    Line2d lineB() const { return {m_PointC, m_PointA}; }
    Line2d lineC() const { return {m_PointA, m_PointB}; }

private:
    Vec2 m_PointA{0.f};
    Vec2 m_PointB{0.f};
    Vec2 m_PointC{0.f};
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_2d
