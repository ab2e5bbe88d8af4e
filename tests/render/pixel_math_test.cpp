/*
 * Checks the engine's rounding and float-to-channel conversion against the standard library over a
 * mix of chosen edge cases, dense grids and random floats. One helper builds the inputs, another
 * gives the reference channel, and a single test compares both results for each input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/pixel_math.hpp"

namespace {

using engine::detail::roundHalfAway;
using engine::detail::toChannel;

// What the render path computed with the library before.
uint8_t libraryChannel(float v) {
    // Clamping before scaling keeps infinities and huge values within 0..255; halves round away
    // from zero, so 0.5 gives 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

std::vector<float> interestingFloats() {
    const float inf = std::numeric_limits<float>::infinity();
    // From 8388608 (2^23) up, floats have no fraction bits, so 8388607.5f is the largest that
    // still needs rounding.
    std::vector<float> out = {0.f,
                              -0.f,
                              inf,
                              -inf,
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(),
                              std::numeric_limits<float>::max(),
                              -std::numeric_limits<float>::max(),
                              8388607.5f,
                              8388608.f,
                              8388609.f,
                              16777216.f,
                              2147483648.f,
                              1e20f};
    // Whole numbers, halves and their neighbours, quarters, on both sides of zero.
    for (int k = -4096; k <= 4096; ++k) {
        const float base = static_cast<float>(k);
        for (float f : {0.f, 0.25f, 0.5f, 0.75f}) {
            const float x = base + f;
            // The float just below 0.5 must round to 0, though adding 0.5 to it in float gives 1.
            out.insert(out.end(), {x, std::nextafter(x, -inf), std::nextafter(x, inf)});
        }
    }
    for (int k = 0; k <= 255; ++k) {  // every channel step, and either side of it
        const float x = static_cast<float>(k) / 255.f;
        out.insert(out.end(), {x, std::nextafter(x, -inf), std::nextafter(x, inf),
                               (static_cast<float>(k) + 0.5f) / 255.f});
    }
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_real_distribution<float> near(-2.f, 3.f);
    for (int i = 0; i < 200000; ++i) {
        // Raw bit patterns reach every exponent, NaNs and subnormals included.
        out.push_back(std::bit_cast<float>(bits(rng)));
        out.push_back(near(rng));
    }
    return out;
}

TEST(PixelMath, RoundingAndChannelsAgreeWithTheLibraryBitForBit) {
    int checked = 0;
    for (float x : interestingFloats()) {
        const float want = std::round(x);
        const float got = roundHalfAway(x);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << "round(" << x << ")";
        } else {
            // Comparing bits tells -0 from 0, which == would not: -0.25 must round to -0.
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want))
                << "round(" << x << ")";
        }
        ASSERT_EQ(toChannel(x), libraryChannel(x)) << "channel of " << x;
        ++checked;
    }
    // The random loop alone adds exactly 400,000, so passing needs the fixed inputs too.
    EXPECT_GT(checked, 400000);
}

}  // namespace
