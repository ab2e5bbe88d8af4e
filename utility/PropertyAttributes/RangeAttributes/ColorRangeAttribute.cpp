/*
 * Picks a colour by mode from two constants, two gradients and one random generator. GetValue()
 * needs Enable() first, except for an unseeded call in Constant mode. It routes the other modes to
 * helpers; the gradient-pair mode reads both gradients at the same time, then blends the two
 * colours just as the constant-pair mode blends its constants. The seeded overload restarts the
 * shared generator and then takes the same path.
 */
#include "utility/PropertyAttributes/RangeAttributes/ColorRangeAttribute.hpp"

#include <stdexcept>

#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes {

using Extensions::GradientExtensions;

const Color ColorRangeAttribute::defaultColor{1.f, 1.f, 1.f, 1.f};

void ColorRangeAttribute::Enable() {
    if (!m_RandomColorGenerator) m_RandomColorGenerator = std::make_unique<Utils::RNG::WyvrelRNG>();
    if (!m_GradientA) m_GradientA = std::make_unique<Platform::Gradient>();
    if (!m_GradientB) m_GradientB = std::make_unique<Platform::Gradient>();
}

void ColorRangeAttribute::requireEnabled() const {
    if (!m_RandomColorGenerator || !m_GradientA || !m_GradientB)
        throw std::logic_error("ColorRangeAttribute used before Enable()");
}

// Writes both constants and both gradients, so a later change of mode does not bring back an
// earlier colour.
void ColorRangeAttribute::SetValue(Color c) {
    requireEnabled();
    m_ConstValueA = m_ConstValueB = c;
    GradientExtensions::SetValue(*m_GradientA, c);
    GradientExtensions::SetValue(*m_GradientB, c);
}

Color ColorRangeAttribute::GetValue(float time) {
    switch (m_RangeMode) {
        case RangeMode::Constant: return m_ConstValueA;
        case RangeMode::Gradient: requireEnabled(); return GetColorFromGradientAtTime(*m_GradientA, time);
        case RangeMode::RandomInGradient: requireEnabled(); return GetRandomColorFromGradient(*m_GradientA);
        case RangeMode::RandomBetweenTwoConstants: return GetColorBetweenValues(m_ConstValueA, m_ConstValueB);
        case RangeMode::RandomBetweenTwoGradients: return GetRandomColorBetweenGradientsAtTime(time);
    }
    throw std::out_of_range("");
}

// Needs Enable() even in Constant mode. The reseeding lasts: later unseeded draws carry on from
// this seed's sequence.
Color ColorRangeAttribute::GetValue(float time, uint32_t seed) {
    requireEnabled();
    m_RandomColorGenerator->SetSeed(seed);
    return GetValue(time);
}

Color ColorRangeAttribute::GetColorFromGradientAtTime(const Platform::Gradient& gradient, float time) const {
    // With length 4, time 1 reads the gradient at 0.25. A length near 0 cannot be divided by, so
    // time is then used as it is.
    if (!Utils::WyvrelMathUtils::Approximately(m_GradientLength, 0.f)) time /= m_GradientLength;
    return GradientExtensions::Evaluate(gradient, m_GradientWrapMode, time);
}

Color ColorRangeAttribute::GetRandomColorFromGradient(const Platform::Gradient& gradient) {
    requireEnabled();
    // The draw goes straight to evaluate(), so time, gradient length and wrap mode have no effect
    // here.
    return gradient.evaluate(m_RandomColorGenerator->value());
}

Color ColorRangeAttribute::GetColorBetweenValues(Color colorA, Color colorB) {
    requireEnabled();
    switch (m_RandomBlend) {
        case Gamut::HSL: return m_RandomColorGenerator->RangeHsl(colorA, colorB, m_Linear);
        case Gamut::RGB: return m_RandomColorGenerator->Range(colorA, colorB, m_Linear);
    }
    throw std::out_of_range("");
}

Color ColorRangeAttribute::GetRandomColorBetweenGradientsAtTime(float time) {
    requireEnabled();
    const Color a = GetColorFromGradientAtTime(*m_GradientA, time);
    const Color b = GetColorFromGradientAtTime(*m_GradientB, time);
    return GetColorBetweenValues(a, b);
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes
