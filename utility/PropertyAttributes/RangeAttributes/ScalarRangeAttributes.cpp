/*
 * Yields a float or an int by mode, from constants, from curves or from one random draw between
 * two ends. Enable() creates what the modes need, SetValue() overwrites every source with one
 * number, and GetValue() reads the sources through the current mode. The seeded overloads restart
 * the holder's own generator and then hand over to the unseeded ones.
 */
#include "utility/PropertyAttributes/RangeAttributes/ScalarRangeAttributes.hpp"

#include <stdexcept>

#include "utility/Extensions/AnimationCurveExtensions.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes {

using Extensions::AnimationCurveExtensions;
using Utils::WyvrelMathUtils;
using Utils::RNG::WyvrelRNG;

void FloatRangeAttribute::Enable() {
    if (!m_RandomNumberGenerator) m_RandomNumberGenerator = std::make_unique<WyvrelRNG>();
    // The list holds pointers to the owners, because a unique_ptr cannot be copied into it.
    for (auto* curve : {&m_CurveA, &m_CurveB}) {
        // A curve that already exists keeps its own wrap modes; only a new one gets the default,
        // so calling Enable() again is harmless to edited curves.
        if (*curve) continue;
        *curve = std::make_unique<Platform::AnimationCurve>();
        AnimationCurveExtensions::SetWrapMode(**curve, DEFAULT_WRAP_MODE, DEFAULT_WRAP_MODE);
    }
}

// Checks the generator and both curves together, so even the two-constant mode throws when just a
// curve is missing.
void FloatRangeAttribute::requireEnabled() const {
    if (!m_RandomNumberGenerator || !m_CurveA || !m_CurveB)
        throw std::logic_error("FloatRangeAttribute used before Enable()");
}

void FloatRangeAttribute::SetValue(float v) {
    requireEnabled();
    m_ConstValueA = m_ConstValueB = v;
    AnimationCurveExtensions::SetValue(*m_CurveA, v);
    AnimationCurveExtensions::SetValue(*m_CurveB, v);
}

float FloatRangeAttribute::GetValue(float time) {
    switch (m_RangeMode) {
        case RangeMode::Constant: return m_ConstValueA;
        case RangeMode::Curve: requireEnabled(); return m_CurveA->evaluate(time);
        case RangeMode::RandomBetweenTwoConstants:
            requireEnabled();
            return m_RandomNumberGenerator->Range(m_ConstValueA, m_ConstValueB);
        case RangeMode::RandomBetweenTwoCurves: {
            requireEnabled();
            // Both curves are read at the same time before the single draw: if they give 2 and 6,
            // the draw is Range(2, 6).
            const float a = m_CurveA->evaluate(time);
            const float b = m_CurveB->evaluate(time);
            return m_RandomNumberGenerator->Range(a, b);
        }
    }
    throw std::out_of_range("");
}

float FloatRangeAttribute::GetValue(float time, uint32_t seed) {
    requireEnabled();
    m_RandomNumberGenerator->SetSeed(seed);
    return GetValue(time);
}

// Draws nothing, so the random sequence is not advanced. The two-constant mode works before
// Enable() here, unlike in GetValue(), and takes the ends in either order: A = 5, B = 2 gives 5.
float FloatRangeAttribute::GetMaxValue() const {
    switch (m_RangeMode) {
        case RangeMode::Constant: return m_ConstValueA;
        case RangeMode::Curve: requireEnabled(); return AnimationCurveExtensions::GetMaxValue(*m_CurveA);
        case RangeMode::RandomBetweenTwoConstants: return WyvrelMathUtils::Max(m_ConstValueA, m_ConstValueB);
        case RangeMode::RandomBetweenTwoCurves:
            requireEnabled();
            // Curve peaks of 3 and 7 give 7, even if the peaks lie at different times.
            return WyvrelMathUtils::Max(AnimationCurveExtensions::GetMaxValue(*m_CurveA),
                                        AnimationCurveExtensions::GetMaxValue(*m_CurveB));
    }
    throw std::out_of_range("");
}

void IntRangeAttribute::Enable() {
    if (!m_RandomNumberGenerator) m_RandomNumberGenerator = std::make_unique<WyvrelRNG>();
}

void IntRangeAttribute::SetValue(int v) {
    m_ConstValueA = m_ConstValueB = v;
}

int IntRangeAttribute::GetValue(int) {
    switch (m_RangeMode) {
        case RangeMode::Constant: return m_ConstValueA;
        case RangeMode::RandomBetweenTwoConstants:
            if (!m_RandomNumberGenerator) throw std::logic_error("IntRangeAttribute used before Enable()");
            return m_RandomNumberGenerator->Range(m_ConstValueA, m_ConstValueB);
    }
    throw std::out_of_range("");
}

// Needs the generator even in Constant mode, where the unseeded overload does not. The new seed
// also governs later unseeded draws.
int IntRangeAttribute::GetValue(int time, uint32_t seed) {
    if (!m_RandomNumberGenerator) throw std::logic_error("IntRangeAttribute used before Enable()");
    m_RandomNumberGenerator->SetSeed(seed);
    return GetValue(time);
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes
