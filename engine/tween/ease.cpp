/*
 * Maps normalised time to eased progress through one switch of closed-form curves, and converts
 * eases to and from names and indices. Time is clamped on entry, so the formulas can assume 0 to
 * 1. The enum and the name table share a single order, which the conversions rely on. The default
 * ease is a file-level variable that tweens read on construction.
 */
#include "engine/tween/ease.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
// Elastic period 0.3 of the duration (0.45 for in-out), amplitude 1.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Changing it does not touch existing tweens, which copied the value when they were constructed.
Ease gDefaultEase = Ease::OutQuad;

// Indexed by the enum's value, so a new ease needs its name at the same position here; a missing
// name would leave an empty view at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};

// Four parabolas with the same steepness, shifted so that neighbours meet at 1. At t = 1/2.75 the
// first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 = 1; its low point, 0.75, lies
// at t = 1.5/2.75.
float outBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1.f / 2.75f) return k * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// The quarter-period shift makes the wave -1 at t = 0. OutElastic therefore begins at 1 * -1 + 1 =
// 0, and InElastic ends at 1.
float elasticWave(float t, float period) {
    const float s = period / 4.f;
    return std::sin((t - s) * 2.f * kPi / period);
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // The in-out power curves join two halves at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125,
            // and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
        case Ease::InExpo:
            // Without the test, t = 0 would give 2^-10, about 0.001, instead of 0.
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InElastic:
            // The decaying power never reaches zero, so the ends are returned directly; at t = 0
            // the formula alone would give about -0.0005.
            if (t <= 0.f || t >= 1.f) return t;
            return -std::pow(2.f, 10.f * (t - 1.f)) * elasticWave(t - 1.f, kElasticPeriod);
        case Ease::OutElastic:
            if (t <= 0.f || t >= 1.f) return t;
            return std::pow(2.f, -10.f * t) * elasticWave(t, kElasticPeriod) + 1.f;
        case Ease::InOutElastic: {
            if (t <= 0.f || t >= 1.f) return t;
            const float u = 2.f * t - 1.f;
            if (u < 0.f)
                return -0.5f * std::pow(2.f, 10.f * u) * elasticWave(u, kElasticInOutPeriod);
            return 0.5f * std::pow(2.f, -10.f * u) * elasticWave(u, kElasticInOutPeriod) + 1.f;
        }
        case Ease::InBack:
            // Negative until t passes 1.70158 / 2.70158, about 0.63, and then rises to 1.
            return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        case Ease::InOutBack: {
            const float s = kBackOvershoot * 1.525f;
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::InBounce:
            return 1.f - outBounce(1.f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) * 0.5f
                            : outBounce(2.f * t - 1.f) * 0.5f + 0.5f;
    }
    // Reached for a value outside the enum, which behaves as Linear.
    return t;
}

std::string_view easeName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("Linear");
}

bool parseEase(std::string_view name, Ease& out) {
    // The length test keeps a bare "ease" from becoming an empty name. "EaseOutBack" loses four
    // characters and matches index 26. No ease name itself begins with "ease".
    if (name.size() > 4 && equalsIgnoreCase(name.substr(0, 4), "ease")) name.remove_prefix(4);
    for (int i = 0; i < kEaseCount; ++i) {
        if (equalsIgnoreCase(name, kNames[i])) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

bool easeFromIndex(int index, Ease& out) {
    if (index < 0 || index >= kEaseCount) return false;
    out = static_cast<Ease>(index);
    return true;
}

Ease defaultEase() {
    return gDefaultEase;
}
void setDefaultEase(Ease ease) {
    gDefaultEase = ease;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower needs a value in unsigned char range, hence the casts; a negative char would be
    // undefined behaviour.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace engine
