/*
 * Derives area, edges, blended normals, containment, volume and orientation from a triangle's
 * three corners. GetNormal doubles as the degeneracy test: InterpolatedNormal and Contains check
 * for its zero result before they divide.
 */
#include "utility/Utils/Shapes/Triangle3d.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/Matrix4x4Utils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d {

namespace {
float heron(Vec3 a, Vec3 b, Vec3 c) {
    const float la = glm::length(c - b), lb = glm::length(a - c), lc = glm::length(b - a);
    const float s = (la + lb + lc) * 0.5f;
    const float product = s * (s - la) * (s - lb) * (s - lc);
    // Rounding can take a flat triangle's product just below zero.
    return product > 0.f ? std::sqrt(product) : 0.f;
}
}  // namespace

float Triangle3d::area() const {
    return heron(m_PointA, m_PointB, m_PointC);
}

void Triangle3d::GetLines(std::vector<Line3d>& output) const {
    output.resize(3);
    output[0] = lineA();
    output[1] = lineB();
    output[2] = lineC();
}

Vec3 Triangle3d::InterpolatedNormal(Vec3 normalA, Vec3 normalB, Vec3 normalC, Vec3 point) const {
    const float total = area();
    // The area alone isn't enough: legs of 0.001 at a right angle give a positive area of 5e-7,
    // yet their cross product of 1e-6 is short enough for a zero normal.
    if (!(total > 0.f) || normal() == Vec3(0.f)) return (normalA + normalB + normalC) / 3.f;
    const float wB = heron(m_PointA, point, m_PointC) / total;
    const float wC = heron(m_PointA, point, m_PointB) / total;
    // Taking the remainder makes the weights sum to 1, so three equal normals come back unchanged
    // apart from rounding.
    const float wA = 1.f - wB - wC;
    return normalA * wA + normalB * wB + normalC * wC;
}

bool Triangle3d::Contains(Vec3 point) const {
    if (normal() == Vec3(0.f)) return false;
    const Mat4 m = GetRotationMatrix(m_PointA, m_PointB, m_PointC);
    // With w = 0 only the rotation applies, which leaves the differences and dot products below as
    // they were in the original space.
    const Vec3 a = Vec3(m * Vec4(m_PointA, 0.f));
    const Vec3 b = Vec3(m * Vec4(m_PointB, 0.f));
    const Vec3 c = Vec3(m * Vec4(m_PointC, 0.f));
    const Vec3 p = Vec3(m * Vec4(point, 0.f));
    const Vec3 e0 = c - a, e1 = b - a, e2 = p - a;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    // e0 and e1 lie in the plane, so any offset of the point along the normal drops out here; that
    // is what makes this a test of the projection.
    const float d02 = glm::dot(e0, e2), d12 = glm::dot(e1, e2);
    const float den = d00 * d11 - d01 * d01;
    if (!(den != 0.f)) return false;
    const float inv = 1.f / den;
    const float u = (d11 * d02 - d01 * d12) * inv;
    if (!(u >= 0.f)) return false;
    const float v = (d00 * d12 - d01 * d02) * inv;
    // u is the weight of c and v that of b. At corner a both are 0, which passes; at corner b they
    // are 0 and 1, and the sum of 1 fails.
    return v >= 0.f && u + v < 1.f;
}

float Triangle3d::SignedVolume() const {
    return glm::dot(m_PointA, glm::cross(m_PointB, m_PointC)) * 0.16666667f;
}

Vec3 Triangle3d::GetNormal(Vec3 pointA, Vec3 pointB, Vec3 pointC) {
    return Platform::normalizedOrZero(glm::cross(pointB - pointA, pointC - pointA));
}

Mat4 Triangle3d::GetRotationMatrix(Vec3 pointA, Vec3 pointB, Vec3 pointC) {
    return glm::inverse(Matrix4x4Utils::Rotate(GetNormal(pointA, pointB, pointC), pointB - pointA));
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d
