/*
 * Computes a capsule's volume; when both centres coincide the cylinder term is 0 and the sphere
 * remains.
 */
#include "utility/Utils/Shapes/Capsule.hpp"

#include <glm/geometric.hpp>

namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d {

float Capsule::GetVolume() const {
    const float r = m_Radius;
    return SPHERE_VOLUME_CONST * r * r * r + glm::length(m_Point1 - m_Point2) * 3.1415927f * r * r;
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Shapes::_3d
