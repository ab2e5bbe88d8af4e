#pragma once
// Easing curves: the standard in, out and in-out families, plus a process-wide default ease that
// tweens take when they are made without one.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress for t in 0..1 (0 at 0, 1 at 1; back and elastic overshoot in between).
/// t outside 0..1 is clamped.
float evaluateEase(Ease ease, float t);

/// The name the enum value is written with ("OutBack").
std::string_view easeName(Ease ease);
/// Parses a name, case-insensitive, with or without an "ease" prefix ("outBack", "EaseOutBack").
/// Returns false (out unchanged) for an unknown name.
bool parseEase(std::string_view name, Ease& out);
/// ASCII comparison ignoring case (names of eases, kinds and loop types in data).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
/// Ease from its position in the enum; false (out unchanged) when out of range.
bool easeFromIndex(int index, Ease& out);

/// Ease given to tweens made without one (OutQuad until set).
Ease defaultEase();
void setDefaultEase(Ease ease);

}  // namespace engine
