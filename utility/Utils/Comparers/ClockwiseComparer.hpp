#pragma once
// Orders 2D points by their angle around an origin, measured from +y towards +x: sorted, the
// points run clockwise (y up) starting just after -y, nearer points first on the same ray.
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils::Comparers {

class ClockwiseComparer {
public:
    explicit ClockwiseComparer(Vec2 origin) : m_Origin(origin) {}

    Vec2 origin() const { return m_Origin; }
    void setOrigin(Vec2 origin) { m_Origin = origin; }

    /// Three-way: IsClockwise(first, second, origin).
    int Compare(Vec2 first, Vec2 second) const { return IsClockwise(first, second, m_Origin); }
    /// -1 when first comes before second, 1 after, 0 when the two lie within 1e-5 of each other.
    /// On one ray the strictly nearer point comes first; otherwise 1.
    static int IsClockwise(Vec2 first, Vec2 second, Vec2 origin);

    /// Strict weak ordering for std::sort: angle, then squared distance, then x, then y, all
    /// exact, so every pair of distinct points is ordered one way only.
    bool operator()(Vec2 first, Vec2 second) const;

private:
    Vec2 m_Origin;
};

}  // namespace Wyvrel::WyvrelCommon::Utils::Comparers
