#pragma once
// A 3D segment from pointA to pointB (a value). Equality allows 1e-5 of play at each end.
#include <cstdint>

#include "utility/Platform/EngineTypes.hpp"
#include "utility/Utils/Shapes/Line2d.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d {

class Line3d {
public:
    Line3d() = default;
    Line3d(Vec3 pointA, Vec3 pointB) : m_PointA(pointA), m_PointB(pointB) {}

    Vec3 pointA() const { return m_PointA; }
    Vec3 pointB() const { return m_PointB; }
    Vec3 direction() const { return m_PointB - m_PointA; }
    float length() const;

    /// True when a and b each lie within 1e-5 of the other line's a and b (ordered).
    bool Equals(const Line3d& other) const;
    bool operator==(const Line3d& other) const { return Equals(other); }
    bool operator!=(const Line3d& other) const { return !Equals(other); }
    /// Equal in either direction.
    bool IsEqualUnordered(const Line3d& other) const;
    /// The same for a line and its reverse; lines equal only within the tolerance may differ.
    int32_t GetHashCode() const;
    /// The line seen from above: ((a.x, a.z), (b.x, b.z)).
    _2d::Line2d FlattenY() const;

private:
    Vec3 m_PointA{0.f};
    Vec3 m_PointB{0.f};
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d
