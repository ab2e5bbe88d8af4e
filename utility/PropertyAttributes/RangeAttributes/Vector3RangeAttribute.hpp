#pragma once
// An editable vector that is a constant, a curve set over time, or a random pick between two
// constants or two curve sets (on the segment between them when linear, per axis otherwise).
#include <cstdint>
#include <memory>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/PropertyAttributes/Vector3Attributes.hpp"
#include "utility/Utils/RNG/WyvrelRNG.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes {

class Vector3RangeAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    enum class RangeMode : int { Constant = 0, CurveSet = 1, RandomBetweenTwoConstants = 2, RandomBetweenTwoCurveSets = 3 };
    static constexpr Platform::WrapMode DEFAULT_WRAP_MODE = Platform::WrapMode::Loop;

    Utils::RNG::WyvrelRNG* randomVector3Generator() const { return m_RandomVector3Generator.get(); }
    RangeMode rangeMode() const { return m_RangeMode; }
    void setRangeMode(RangeMode mode) { m_RangeMode = mode; }
    bool linear() const { return m_Linear; }
    void setLinear(bool linear) { m_Linear = linear; }
    /// Null until Enable().
    Vector3Attribute* constValueA() const { return m_ConstValueA.get(); }
    Vector3Attribute* constValueB() const { return m_ConstValueB.get(); }
    Vector3CurvesAttribute* curvesA() const { return m_CurvesA.get(); }
    Vector3CurvesAttribute* curvesB() const { return m_CurvesB.get(); }

    /// Makes the generator and the four sub-holders when missing; a new curve set loops on both
    /// sides.
    void Enable() override;
    /// Drops the four sub-holders; returns none.
    WyvrelPropertyAttribute* Destroy() override;
    void SetValue(Vec3 v);
    /// By mode; throws std::out_of_range for a mode outside the table, std::logic_error before
    /// Enable().
    Vec3 GetValue(float time);
    Vec3 GetValue(float time, uint32_t seed);
    /// Mode, linear flag, both constants and both curve sets copied into target's sub-holders.
    void DeepCopyInto(Vector3RangeAttribute& target) const;
    Vec3 GetRandomBetweenCurveSets(float time);

private:
    void requireEnabled() const;
    std::unique_ptr<Utils::RNG::WyvrelRNG> m_RandomVector3Generator;
    RangeMode m_RangeMode = RangeMode::Constant;
    bool m_Linear = true;
    std::unique_ptr<Vector3Attribute> m_ConstValueA;
    std::unique_ptr<Vector3Attribute> m_ConstValueB;
    std::unique_ptr<Vector3CurvesAttribute> m_CurvesA;
    std::unique_ptr<Vector3CurvesAttribute> m_CurvesB;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes
