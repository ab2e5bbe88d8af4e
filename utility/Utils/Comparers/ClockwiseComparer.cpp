/*
 * Both comparisons reduce a point to its angle about the origin and fall back on squared distance
 * when the angles tie. The static one treats nearly coincident points as equal, while the functor
 * breaks the last ties on the coordinates.
 */
#include "utility/Utils/Comparers/ClockwiseComparer.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace Wyvrel::WyvrelCommon::Utils::Comparers {

namespace {
float angleFromUp(Vec2 p, Vec2 origin) {
    // With x in the sine place, an offset of (0, 1) gives 0, (1, 0) gives pi/2 and (-1, 0) gives
    // -pi/2.
    return std::atan2(p.x - origin.x, p.y - origin.y);
}
float distanceSq(Vec2 p, Vec2 origin) {
    Vec2 d = p - origin;
    return glm::dot(d, d);
}
}  // namespace

int ClockwiseComparer::IsClockwise(Vec2 first, Vec2 second, Vec2 origin) {
    Vec2 d = first - second;
    // Closeness within a tolerance is not transitive, so operator() must not borrow this test.
    if (glm::dot(d, d) < 1e-10f) return 0;
    float a1 = angleFromUp(first, origin);
    float a2 = angleFromUp(second, origin);
    if (a1 < a2) return -1;
    if (a1 > a2) return 1;
    return distanceSq(first, origin) < distanceSq(second, origin) ? -1 : 1;
}

bool ClockwiseComparer::operator()(Vec2 first, Vec2 second) const {
    float a1 = angleFromUp(first, m_Origin);
    float a2 = angleFromUp(second, m_Origin);
    if (a1 != a2) return a1 < a2;
    float d1 = distanceSq(first, m_Origin);
    float d2 = distanceSq(second, m_Origin);
    if (d1 != d2) return d1 < d2;
    if (first.x != second.x) return first.x < second.x;
    return first.y < second.y;
}

}  // namespace Wyvrel::WyvrelCommon::Utils::Comparers
