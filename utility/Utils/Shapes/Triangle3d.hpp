#pragma once
// A 3D triangle (a value). The corner order fixes the normal: (b - a) × (c - a).
#include <vector>

#include "utility/Platform/EngineTypes.hpp"
#include "utility/Utils/Shapes/Line3d.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d {

class Triangle3d {
public:
    Triangle3d() = default;
    Triangle3d(Vec3 pointA, Vec3 pointB, Vec3 pointC)
        : m_PointA(pointA), m_PointB(pointB), m_PointC(pointC) {}

    Vec3 pointA() const { return m_PointA; }
    Vec3 pointB() const { return m_PointB; }
    Vec3 pointC() const { return m_PointC; }
    /// The edge opposite each corner: (b, c), (c, a), (a, b).
    Line3d lineA() const { return {m_PointB, m_PointC}; }
    Line3d lineB() const { return {m_PointC, m_PointA}; }
    Line3d lineC() const { return {m_PointA, m_PointB}; }
    /// Unit normal; zero for a degenerate triangle.
    Vec3 normal() const { return GetNormal(m_PointA, m_PointB, m_PointC); }
    Vec3 centroid() const { return (m_PointA + m_PointB + m_PointC) / 3.f; }
    /// Heron's formula over the edge lengths; 0 for a degenerate triangle.
    float area() const;

    /// Resizes output to 3: lineA, lineB, lineC.
    void GetLines(std::vector<Line3d>& output) const;
    /// The three vertex normals blended by the sub-areas opposite each corner (not normalised).
    /// The sub-areas are unsigned, so a point outside still gets positive weights. A degenerate
    /// triangle blends the three equally.
    Vec3 InterpolatedNormal(Vec3 normalA, Vec3 normalB, Vec3 normalC, Vec3 point) const;
    /// Whether the point's projection onto the plane lies inside: edges a-b and a-c count as
    /// inside, edge b-c as outside. A degenerate triangle contains nothing.
    bool Contains(Vec3 point) const;
    /// Signed volume of the tetrahedron between the origin and the triangle: positive when the
    /// normal points away from the origin.
    float SignedVolume() const;

    /// (b - a) × (c - a) normalised; zero when its length is 1e-5 or less.
    static Vec3 GetNormal(Vec3 pointA, Vec3 pointB, Vec3 pointC);
    /// The rotation turning the triangle's normal onto +z and b - a towards +y.
    static Mat4 GetRotationMatrix(Vec3 pointA, Vec3 pointB, Vec3 pointC);

private:
    Vec3 m_PointA{0.f};
    Vec3 m_PointB{0.f};
    Vec3 m_PointC{0.f};
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d
