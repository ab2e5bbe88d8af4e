/*
 * Draws numbers, colours and points, all from value(), which narrows a uniform double of the
 * lazily made SimpleRNG to float. Every draw advances that one state, so the number and order of
 * draws in a method are part of what a seed reproduces. Only the identity counter is atomic; the
 * draws take no lock.
 */
#include "utility/Utils/RNG/WyvrelRNG.hpp"

#include <atomic>
#include <cmath>

#include "utility/Utils/ColorUtils.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils::RNG {

namespace {
constexpr float kPi = 3.1415927f;

// Stands in for an identity hash: distinct for every generator made in this process.
int nextIdentity() {
    // fetch_add gives each caller its own count, even across threads. The xor-shifts and odd
    // multiplications below are reversible on 32 bits, so different counts stay different.
    static std::atomic<uint32_t> counter{0};
    uint32_t x = counter.fetch_add(1) + 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<int>(x);
}
}  // namespace

WyvrelRNG::WyvrelRNG() : m_PrimarySeed(CycleToUint(nextIdentity())) {}

SimpleRNG& WyvrelRNG::lazyRng() {
    if (!m_RNG) m_RNG = std::make_unique<SimpleRNG>();
    return *m_RNG;
}

float WyvrelRNG::value() {
    return static_cast<float>(lazyRng().GetUniform());
}

void WyvrelRNG::SetSeed(uint32_t seed) {
    // m_PrimarySeed is never 0, so it is used as it stands; a seed of 0 is replaced by the default
    // of its state word.
    lazyRng().SetSeed(m_PrimarySeed, seed);
}

uint32_t WyvrelRNG::GetRandomSeed() {
    // value * 2^31 + 1 reaches 2^31 for a draw of 1: the floor saturates at the int range.
    const int s = WyvrelMathUtils::FloorToInt(value() * 2147483648.f + 1.f);
    // CycleToUint returns a value of 1 or more unchanged.
    return CycleToUint(s < 1 ? 1 : s);
}

uint32_t WyvrelRNG::CycleToUint(int value) {
    if (value >= 1) return static_cast<uint32_t>(value);
    // Widened first because INT_MIN - 1 overflows an int; here it wraps to 2147483647.
    return static_cast<uint32_t>(static_cast<int64_t>(value) - 1);
}

int WyvrelRNG::Range(int min, int max) {
    // The 64-bit difference holds even INT_MAX - INT_MIN. Range(-2, 3) with a draw of 0.5 gives
    // floor(-2 + 2.5) = 0.
    const double span = static_cast<double>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return WyvrelMathUtils::FloorToInt(static_cast<double>(min) + span * static_cast<double>(value()));
}

float WyvrelRNG::Range(float min, float max) {
    return min + (max - min) * value();
}

Vec3 WyvrelRNG::Range(Vec3 min, Vec3 max, bool linear) {
    const float t = value();
    if (linear) {
        const float c = WyvrelMathUtils::Clamp(t, 0.f, 1.f);
        return min + (max - min) * c;
    }
    // Drawn after the branch, so a linear call uses up one draw and a component-wise call three.
    const float ty = value();
    const float tz = value();
    return {min.x + (max.x - min.x) * t, min.y + (max.y - min.y) * ty, min.z + (max.z - min.z) * tz};
}

Color WyvrelRNG::Range(Color min, Color max, bool linear) {
    const float t = value();
    if (linear) {
        const float c = WyvrelMathUtils::Clamp(t, 0.f, 1.f);
        return min + (max - min) * c;
    }
    const float tg = value(), tb = value(), ta = value();
    return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * tg, min.b + (max.b - min.b) * tb,
            min.a + (max.a - min.a) * ta};
}

Color WyvrelRNG::RangeHsl(Color min, Color max, bool linear) {
    const Vec4 a = ColorUtils::RgbToHsl(min), b = ColorUtils::RgbToHsl(max);
    // Color merely carries hue, saturation, lightness and alpha here, so that Range can mix them.
    const Color mixed = Range(Color(a.x, a.y, a.z, a.w), Color(b.x, b.y, b.z, b.w), linear);
    return ColorUtils::HslToRgb(mixed.r, mixed.g, mixed.b, mixed.a);
}

Vec2 WyvrelRNG::onUnitCircle() {
    const float angle = 2.f * kPi * value();
    return {std::cos(angle), std::sin(angle)};
}

Vec2 WyvrelRNG::insideUnitCircle() {
    const float angle = 2.f * kPi * value();
    const float radius = value();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 WyvrelRNG::onUnitSphere() {
    const float u = value();
    const float v = value();
    // A uniform cosine spreads points evenly over the sphere, where a uniform angle would crowd
    // the poles. The clamp keeps acos within its domain.
    const float theta = std::acos(WyvrelMathUtils::Clamp(2.f * v - 1.f, -1.f, 1.f));
    const float phi = 2.f * kPi * u;
    return {std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)};
}

Vec3 WyvrelRNG::insideUnitSphere() {
    // Held in a variable so that the direction is drawn before the radius; within one product the
    // order would be unspecified.
    const Vec3 p = onUnitSphere();
    return p * value();
}

Vec3 WyvrelRNG::PointInTriangle(Vec3 point1, Vec3 point2, Vec3 point3) {
    return PointInTriangle(Shapes::_3d::Triangle3d(point1, point2, point3));
}

Vec3 WyvrelRNG::PointInTriangle(const Shapes::_3d::Triangle3d& triangle) {
    const Vec3 a = triangle.pointA(), b = triangle.pointB(), c = triangle.pointC();
    const float u = value();
    const float v = value();
    Vec3 p = a + (b - a) * u + (c - a) * v;
    // Mirrors u and v: (0.8, 0.6) sums to more than 1 and becomes (0.2, 0.4), inside the triangle.
    if (!triangle.Contains(p)) p = a + (b - a) * (1.f - u) + (c - a) * (1.f - v);
    return p;
}

}  // namespace Wyvrel::WyvrelCommon::Utils::RNG
