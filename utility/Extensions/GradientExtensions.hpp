#pragma once
#include "utility/Platform/Gradient.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class GradientExtensions {
public:
    /// Stored as plain integers in serialised data.
    enum class GradientWrapMode : int { Clamp = 0, Loop = 1, PingPong = 2 };

    /// The gradient at `time` mapped onto 0..1 by the wrap mode (clamp, the fractional part,
    /// or bouncing). Throws std::out_of_range for a mode outside the enumeration.
    static Color Evaluate(const Platform::Gradient& gradient, GradientWrapMode wrapMode, float time);
    /// Every colour key takes the colour, every alpha key its alpha.
    static void SetValue(Platform::Gradient& gradient, Color color);

    GradientExtensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
