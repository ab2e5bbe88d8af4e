#pragma once
// Scalar maths of the library: every approximate comparison (an absolute tolerance) and every
// floor the other utilities use. Pure functions; safe from any thread.
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class WyvrelMathUtils {
public:
    /// Absolute tolerance of Approximately (not relative to the magnitudes).
    static constexpr float APPROXIMATELY_TOLERANCE = 5.96e-8f;

    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Min(float a, float b, float c);
    static float Max(float a, float b, float c);
    /// The upper bound is tested first, so with min > max the result is max or min.
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Abs(float value);
    /// Throws std::overflow_error for the one int without a positive counterpart.
    static int Abs(int value);
    /// True when a and b differ by at most APPROXIMATELY_TOLERANCE.
    static bool Approximately(float a, float b);
    static bool InRange(float value, float min, float max) { return value >= min && value <= max; }
    /// Linear map of value from the input range onto the output range, not clamped. Equal input
    /// ends give outputStart.
    static float MapRange(float inputStart, float inputEnd, float outputStart, float outputEnd,
                          float value);
    /// The largest integer not above value (-2.0 gives -2, -0.5 gives -1); saturates at the int
    /// range, NaN gives 0.
    static int FloorToInt(double value);
    /// t wrapped into 0..length in single precision; a length of 0 gives 0.
    static int Repeat(int t, int length);
    /// t bounced between 0 and length; a length of 0 gives 0.
    static float PingPong(float t, float length);
    static int PingPong(int t, int length);
    /// The largest absolute component of a size.
    static float Radius(Vec3 size);
    /// A vector perpendicular to `vector` (not normalised): vector × forward, or vector × up
    /// when the first is approximately zero.
    static Vec3 Tangent(Vec3 vector);

    WyvrelMathUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
