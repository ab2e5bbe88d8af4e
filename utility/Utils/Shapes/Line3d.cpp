/*
 * Measures, compares, hashes and flattens 3D segments. Both equality tests rest on near, which
 * works on squared distances and so needs no square root, while the hash reads exact float bits.
 */
#include "utility/Utils/Shapes/Line3d.hpp"

#include <bit>

#include <glm/geometric.hpp>

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d {

namespace {
// 1e-5 squared as the nearest float.
constexpr float kEqualDistanceSq = 9.9999994e-11f;

bool near(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    // A NaN coordinate makes this false, so a line holding one doesn't even equal itself.
    return glm::dot(d, d) < kEqualDistanceSq;
}

// The bit pattern of the float, with both zeros alike.
int32_t hashFloat(float f) {
    if (f == 0.f) return 0;
    return std::bit_cast<int32_t>(f);
}

int32_t hashVector(Vec3 v) {
    return hashFloat(v.x) ^ static_cast<int32_t>(static_cast<uint32_t>(hashFloat(v.y)) << 2) ^
           (hashFloat(v.z) >> 2);
}
}  // namespace

float Line3d::length() const {
    return glm::length(m_PointB - m_PointA);
}

bool Line3d::Equals(const Line3d& other) const {
    return near(m_PointA, other.m_PointA) && near(m_PointB, other.m_PointB);
}

bool Line3d::IsEqualUnordered(const Line3d& other) const {
    return *this == other || *this == Line3d(other.m_PointB, other.m_PointA);
}

int32_t Line3d::GetHashCode() const {
    // XOR ignores the order of the ends, and a line whose two ends are identical hashes to 0.
    return hashVector(m_PointA) ^ hashVector(m_PointB);
}

_2d::Line2d Line3d::FlattenY() const {
    return {{m_PointA.x, m_PointA.z}, {m_PointB.x, m_PointB.z}};
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d
