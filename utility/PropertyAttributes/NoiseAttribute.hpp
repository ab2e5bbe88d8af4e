#pragma once
#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

/// A per-axis frequency and phase that turn a position into three noise values: three slices
/// of one 4D simplex field, at w = X_OFFSET, Y_OFFSET and Z_OFFSET.
class NoiseAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    static constexpr int X_OFFSET = 0;
    static constexpr int Y_OFFSET = 1;
    static constexpr int Z_OFFSET = 2;

    Vec3 frequency() const { return m_Frequency; }
    void setFrequency(Vec3 f) { m_Frequency = f; }
    Vec3 phase() const { return m_Phase; }
    void setPhase(Vec3 p) { m_Phase = p; }

    /// Each axis in about -1..1.
    Vec3 NoiseForPosition(Vec3 position) const;

private:
    Vec3 m_Frequency{1.f, 1.f, 1.f};
    Vec3 m_Phase{0.f, 0.f, 0.f};
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
