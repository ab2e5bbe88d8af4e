#pragma once
// Internal: rounding as the render path needs it, bit for bit what the library gives, without its
// calls: a frame rounds every corner and converts every tint of thousands of sprites.
#include <cmath>
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine::detail {

/// std::round of a float, bit for bit (halves away from zero, the sign of zero kept).
inline float roundHalfAway(float x) {
    const float a = std::fabs(x);
    if (!(a < 8388608.f)) return x;  // 2^23 and up are whole already; so are infinities and NaN
    const float t = static_cast<float>(static_cast<int32_t>(a));
    // Without a branch: the fractions of sprite corners are anybody's guess. a - t is exact.
    return std::copysign(t + static_cast<float>(a - t >= 0.5f), x);
}

/// A colour channel 0..1 (clamped) to 0..255, rounded as std::lround does; NaN gives 0.
inline uint8_t toChannel(float v) {
    const float c = (v < 0.f ? 0.f : v > 1.f ? 1.f : v) * 255.f;
    if (!(c >= 0.f)) return 0;
    return static_cast<uint8_t>(static_cast<int>(roundHalfAway(c)));
}

/// Converts tints to bytes; a run of one tint, the usual case, is converted once. A renderer that
/// keeps one converts its tint again only when it changes.
class TintBytes {
public:
    void put(const Color& c, uint8_t out[4]) {
        if (!have_ || !(c == last_)) {
            last_ = c;
            have_ = true;
            bytes_[0] = toChannel(c.r);
            bytes_[1] = toChannel(c.g);
            bytes_[2] = toChannel(c.b);
            bytes_[3] = toChannel(c.a);
        }
        out[0] = bytes_[0];
        out[1] = bytes_[1];
        out[2] = bytes_[2];
        out[3] = bytes_[3];
    }

private:
    Color last_;
    uint8_t bytes_[4] = {0, 0, 0, 0};
    bool have_ = false;
};

}  // namespace engine::detail
