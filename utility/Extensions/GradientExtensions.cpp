/*
 * Samples a gradient at times outside 0..1 by a chosen wrap mode, and recolours a gradient in
 * place while keeping its key times.
 */
#include "utility/Extensions/GradientExtensions.hpp"

#include <cmath>
#include <stdexcept>

#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

using Utils::WyvrelMathUtils;

Color GradientExtensions::Evaluate(const Platform::Gradient& gradient, GradientWrapMode wrapMode,
                                   float time) {
    switch (wrapMode) {
        case GradientWrapMode::Clamp: break;
        case GradientWrapMode::Loop:
            // Subtracting the floor keeps the fraction for negative times too: 1.25 becomes 0.25
            // and -0.25 becomes 0.75. A time of exactly 1 wraps to 0, the gradient's start.
            time = WyvrelMathUtils::Clamp(time - std::floor(time), 0.f, 1.f);
            break;
        case GradientWrapMode::PingPong: time = WyvrelMathUtils::PingPong(time, 1.f); break;
        default: throw std::out_of_range("");
    }
    return gradient.evaluate(time);
}

void GradientExtensions::SetValue(Platform::Gradient& gradient, Color color) {
    // The keys are edited as copies and take effect only through setKeys below.
    std::vector<Platform::GradientColorKey> colorKeys = gradient.colorKeys();
    std::vector<Platform::GradientAlphaKey> alphaKeys = gradient.alphaKeys();
    for (auto& k : colorKeys)
        k.color = color;
    for (auto& k : alphaKeys)
        k.alpha = color.a;
    gradient.setKeys(std::move(colorKeys), std::move(alphaKeys));
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
