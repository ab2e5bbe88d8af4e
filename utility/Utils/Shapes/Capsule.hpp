#pragma once
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d {

/// Two end spheres of one radius and the cylinder between their centres (a value).
class Capsule {
public:
    /// 4π/3 in single precision.
    static constexpr float SPHERE_VOLUME_CONST = 4.1887903f;

    Capsule() = default;
    Capsule(Vec3 point1, Vec3 point2, float radius)
        : m_Point1(point1), m_Point2(point2), m_Radius(radius) {}

    Vec3 point1() const { return m_Point1; }
    Vec3 point2() const { return m_Point2; }
    float radius() const { return m_Radius; }

    /// The two half spheres plus the cylinder between the centres.
    float GetVolume() const;

private:
    Vec3 m_Point1{0.f};
    Vec3 m_Point2{0.f};
    float m_Radius = 0.f;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d
