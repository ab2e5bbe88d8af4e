/*
 * Scalar helpers for ranges, rounding, wrapping and tolerant comparison, plus two small vector
 * functions. The int forms of Repeat and PingPong convert to float, wrap through repeatFloat and
 * return through truncateToInt, which saturates instead of overflowing.
 */
#include "utility/Utils/WyvrelMathUtils.hpp"

#include <climits>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace Wyvrel::WyvrelCommon::Utils {

float WyvrelMathUtils::Min(float a, float b, float c) {
    float m = b < c ? b : c;
    return m > a ? a : m;
}

float WyvrelMathUtils::Max(float a, float b, float c) {
    float m = b > c ? b : c;
    return m < a ? a : m;
}

float WyvrelMathUtils::Clamp(float value, float min, float max) {
    // A NaN value fails both comparisons and is returned as it is.
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

int WyvrelMathUtils::Clamp(int value, int min, int max) {
    if (value > max) return max;
    if (value < min) return min;
    return value;
}

float WyvrelMathUtils::Abs(float value) {
    return std::fabs(value);
}

int WyvrelMathUtils::Abs(int value) {
    // Negating INT_MIN overflows a signed int, which is undefined behaviour, so it has to be
    // caught before the negation.
    if (value == INT_MIN) throw std::overflow_error("Abs of the smallest int");
    return value < 0 ? -value : value;
}

bool WyvrelMathUtils::Approximately(float a, float b) {
    return a + APPROXIMATELY_TOLERANCE >= b && a - APPROXIMATELY_TOLERANCE <= b;
}

float WyvrelMathUtils::MapRange(float inputStart, float inputEnd, float outputStart,
                                float outputEnd, float value) {
    float span = inputEnd - inputStart;
    if (span == 0.f) return outputStart;
    // Mapping 5 from 0..10 onto 100..200 gives 100 / 10 * 5 + 100 = 150; a value of 15 gives 250,
    // beyond the output end.
    return (outputEnd - outputStart) / span * (value - inputStart) + outputStart;
}

int WyvrelMathUtils::FloorToInt(double value) {
    if (std::isnan(value)) return 0;
    double f = std::floor(value);
    // Casting an out-of-range double to int is undefined, so both ends are tested first; a double
    // holds both limits exactly.
    if (f >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (f <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(f);
}

namespace {
// r = t - floor(t / length) * length, clamped to 0..length (single precision).
float repeatFloat(float t, float length) {
    if (length == 0.f) return 0.f;
    // Floor rather than truncation keeps negative input in range: t = -1 with length 3 gives -1 +
    // 3 = 2. The clamp below catches results that rounding pushes just outside.
    float r = t - std::floor(t / length) * length;
    return WyvrelMathUtils::Clamp(r, 0.f, length);
}

int truncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483520.f) return INT_MAX;  // the largest float below 2^31
    if (v <= -2147483648.f) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

int WyvrelMathUtils::Repeat(int t, int length) {
    // Ints beyond 2^24 may be rounded by the conversion to float, so the result can be off for
    // large t or length.
    return truncateToInt(repeatFloat(static_cast<float>(t), static_cast<float>(length)));
}

float WyvrelMathUtils::PingPong(float t, float length) {
    if (length == 0.f) return 0.f;
    float r = repeatFloat(t, 2.f * length);
    // Folds the doubled period back on itself: with length 3, t = 5 stays 5 and gives 3 - |5 - 3|
    // = 1.
    return length - std::fabs(r - length);
}

int WyvrelMathUtils::PingPong(int t, int length) {
    if (length == 0) return 0;
    // Twice the length can pass the int range, so the repeat stays in floats until the end.
    float len = static_cast<float>(length);
    float r = static_cast<float>(truncateToInt(repeatFloat(static_cast<float>(t), 2.f * len)));
    return truncateToInt(len - std::fabs(r - len));
}

float WyvrelMathUtils::Radius(Vec3 size) {
    return Max(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z));
}

Vec3 WyvrelMathUtils::Tangent(Vec3 vector) {
    Vec3 t = glm::cross(vector, Vec3(0.f, 0.f, 1.f));
    // A vector along z has no cross product with z, so y takes over: (0, 0, 2) gives (-2, 0, 0). A
    // zero vector still yields zero.
    if (Approximately(glm::length(t), 0.f)) t = glm::cross(vector, Vec3(0.f, 1.f, 0.f));
    return t;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
