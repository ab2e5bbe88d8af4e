#pragma once
// An editable colour that is a constant, a gradient over time, a random point of a gradient,
// or a random pick between two constants or two gradients, blended in RGB or HSL.
#include <cstdint>
#include <memory>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Extensions/GradientExtensions.hpp"
#include "utility/Platform/Gradient.hpp"
#include "utility/Utils/ColorUtils.hpp"
#include "utility/Utils/RNG/WyvrelRNG.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes {

class ColorRangeAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    enum class RangeMode : int {
        Constant = 0,
        Gradient = 1,
        RandomInGradient = 2,
        RandomBetweenTwoConstants = 3,
        RandomBetweenTwoGradients = 4,
    };
    using GradientWrapMode = Extensions::GradientExtensions::GradientWrapMode;
    using Gamut = Utils::ColorUtils::Gamut;

    static const Color defaultColor;

    Utils::RNG::WyvrelRNG* randomColorGenerator() const { return m_RandomColorGenerator.get(); }
    RangeMode rangeMode() const { return m_RangeMode; }
    void setRangeMode(RangeMode mode) { m_RangeMode = mode; }
    bool linear() const { return m_Linear; }
    void setLinear(bool linear) { m_Linear = linear; }
    GradientWrapMode gradientWrapMode() const { return m_GradientWrapMode; }
    void setGradientWrapMode(GradientWrapMode mode) { m_GradientWrapMode = mode; }
    float gradientLength() const { return m_GradientLength; }
    void setGradientLength(float length) { m_GradientLength = length; }
    Gamut randomBlend() const { return m_RandomBlend; }
    void setRandomBlend(Gamut blend) { m_RandomBlend = blend; }
    Color constValueA() const { return m_ConstValueA; }
    void setConstValueA(Color c) { m_ConstValueA = c; }
    Color constValueB() const { return m_ConstValueB; }
    void setConstValueB(Color c) { m_ConstValueB = c; }
    /// Null until Enable().
    Platform::Gradient* gradientA() const { return m_GradientA.get(); }
    Platform::Gradient* gradientB() const { return m_GradientB.get(); }

    /// Makes the generator and both gradients when missing.
    void Enable() override;
    void SetValue(Color c);
    /// By mode; throws std::out_of_range for a mode or blend outside its table,
    /// std::logic_error before Enable().
    Color GetValue(float time);
    Color GetValue(float time, uint32_t seed);
    Color GetValueNormalized(float normalized) { return GetValue(m_GradientLength * normalized); }
    Color GetValueNormalized(float normalized, uint32_t seed) {
        return GetValue(m_GradientLength * normalized, seed);
    }

    /// time over the gradient length (unless that is 0), through the wrap mode.
    Color GetColorFromGradientAtTime(const Platform::Gradient& gradient, float time) const;
    /// The gradient at one plain draw.
    Color GetRandomColorFromGradient(const Platform::Gradient& gradient);
    Color GetColorBetweenValues(Color colorA, Color colorB);
    Color GetRandomColorBetweenGradientsAtTime(float time);

private:
    void requireEnabled() const;
    std::unique_ptr<Utils::RNG::WyvrelRNG> m_RandomColorGenerator;
    RangeMode m_RangeMode = RangeMode::Constant;
    bool m_Linear = true;
    GradientWrapMode m_GradientWrapMode = GradientWrapMode::Loop;
    float m_GradientLength = 1.f;
    Gamut m_RandomBlend = Gamut::HSL;
    Color m_ConstValueA = defaultColor;
    Color m_ConstValueB = defaultColor;
    std::unique_ptr<Platform::Gradient> m_GradientA;
    std::unique_ptr<Platform::Gradient> m_GradientB;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::RangeAttributes
