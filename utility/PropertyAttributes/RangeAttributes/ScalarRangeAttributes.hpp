#pragma once
// Editable numbers that are a constant, a curve over time, or a random pick between two
// constants or two curves. Each holder owns its generator and curves, made by Enable(); the
// curve and random modes throw std::logic_error before that.
#include <cstdint>
#include <memory>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Platform/AnimationCurve.hpp"
#include "utility/Utils/RNG/WyvrelRNG.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes {

class FloatRangeAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    /// Stored as plain integers in serialised data.
    enum class RangeMode : int { Constant = 0, Curve = 1, RandomBetweenTwoConstants = 2, RandomBetweenTwoCurves = 3 };
    static constexpr Platform::WrapMode DEFAULT_WRAP_MODE = Platform::WrapMode::Loop;

    Utils::RNG::WyvrelRNG* randomNumberGenerator() const { return m_RandomNumberGenerator.get(); }
    RangeMode rangeMode() const { return m_RangeMode; }
    void setRangeMode(RangeMode mode) { m_RangeMode = mode; }
    float constValueA() const { return m_ConstValueA; }
    void setConstValueA(float v) { m_ConstValueA = v; }
    float constValueB() const { return m_ConstValueB; }
    void setConstValueB(float v) { m_ConstValueB = v; }
    Platform::AnimationCurve* curveA() const { return m_CurveA.get(); }
    Platform::AnimationCurve* curveB() const { return m_CurveB.get(); }

    /// Makes the generator and the two curves (looping on both sides) when missing.
    void Enable() override;
    /// Every mode yields v from now on.
    void SetValue(float v);
    /// By mode; throws std::out_of_range for a mode outside the table.
    float GetValue(float time);
    /// The same seed and time give the same value every call.
    float GetValue(float time, uint32_t seed);
    /// The largest value the mode can give; throws std::out_of_range for a mode outside the
    /// table.
    float GetMaxValue() const;

private:
    void requireEnabled() const;
    std::unique_ptr<Utils::RNG::WyvrelRNG> m_RandomNumberGenerator;
    RangeMode m_RangeMode = RangeMode::Constant;
    float m_ConstValueA = 0.f;
    float m_ConstValueB = 0.f;
    std::unique_ptr<Platform::AnimationCurve> m_CurveA;
    std::unique_ptr<Platform::AnimationCurve> m_CurveB;
};

class IntRangeAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    enum class RangeMode : int { Constant = 0, RandomBetweenTwoConstants = 1 };

    Utils::RNG::WyvrelRNG* randomNumberGenerator() const { return m_RandomNumberGenerator.get(); }
    RangeMode rangeMode() const { return m_RangeMode; }
    void setRangeMode(RangeMode mode) { m_RangeMode = mode; }
    int constValueA() const { return m_ConstValueA; }
    void setConstValueA(int v) { m_ConstValueA = v; }
    int constValueB() const { return m_ConstValueB; }
    void setConstValueB(int v) { m_ConstValueB = v; }

    void Enable() override;
    void SetValue(int v);
    /// Constant: A; random: the generator's Range(A, B), A to B - 1 in practice. The time plays
    /// no part.
    int GetValue(int time);
    int GetValue(int time, uint32_t seed);

private:
    std::unique_ptr<Utils::RNG::WyvrelRNG> m_RandomNumberGenerator;
    RangeMode m_RangeMode = RangeMode::Constant;
    int m_ConstValueA = 0;
    int m_ConstValueB = 0;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes
