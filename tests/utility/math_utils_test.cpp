/*
 * Checks the scalar and vector math helpers at the edges where a simple formula goes wrong:
 * swapped bounds, negative times, zero lengths and values beyond the int range. Most tests walk a
 * table of inputs and results, and some run the same row through both the int and the float
 * overload.
 */
#include <cfloat>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace {

using Wyvrel::WyvrelCommon::Utils::WyvrelMathUtils;
using namespace utiltest;

TEST(WyvrelMathUtils_Clamp, TestsTheUpperBoundFirst) {
    // Swapped bounds show the order of the tests: 1 in 3..0 is above the upper bound 0 and gives
    // 0, while -5 is not above 0 but is below 3 and gives 3.
    struct Case { float v, lo, hi, want; } cases[] = {
        {5, 0, 3, 3}, {-1, 0, 3, 0}, {1, 3, 0, 0}, {4, 3, 0, 0}, {2, 0, 3, 2}, {-5, 3, 0, 3},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " in " << c.lo << ".." << c.hi);
        EXPECT_EQ(WyvrelMathUtils::Clamp(c.v, c.lo, c.hi), c.want);
        EXPECT_EQ(WyvrelMathUtils::Clamp(int(c.v), int(c.lo), int(c.hi)), int(c.want));
    }
}

TEST(WyvrelMathUtils_FloorToInt, IsATrueFloorAndSaturates) {
    // Exact negatives such as -2.0 must not drop to -3, but -2.000001 must. Values outside int
    // stop at its limits, and NaN gives 0.
    struct Case { double v; int want; } cases[] = {
        {-2.0, -2}, {-0.5, -1}, {2.7, 2}, {0.0, 0}, {-0.0, 0}, {-2.000001, -3}, {3.0, 3},
        {1e12, INT_MAX}, {-1e12, INT_MIN}, {NAN, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(WyvrelMathUtils::FloorToInt(c.v), c.want);
    }
}

TEST(WyvrelMathUtils_PingPongRepeat, BounceAndWrap) {
    // For 3 over 2, the bounce has a period of 4 and gives 4 - 3 = 1. Repeat takes -1 to 1, where
    // a plain remainder would be negative. At exactly the length, the bounce reaches 2 but Repeat
    // is back at 0.
    struct Case { int t, len, ping, repeat; } cases[] = {
        {3, 2, 1, 1}, {4, 2, 0, 0}, {-1, 2, 1, 1}, {0, 2, 0, 0}, {2, 2, 2, 0}, {7, 3, 1, 1},
        {5, 0, 0, 0},  // a length of 0 is defined, not a division by zero
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " over " << c.len);
        EXPECT_EQ(WyvrelMathUtils::PingPong(c.t, c.len), c.ping);
        EXPECT_FLOAT_EQ(WyvrelMathUtils::PingPong(float(c.t), float(c.len)), float(c.ping));
        EXPECT_EQ(WyvrelMathUtils::Repeat(c.t, c.len), c.repeat);
    }
    EXPECT_FLOAT_EQ(WyvrelMathUtils::PingPong(2.5f, 2.f), 1.5f);
    // Twice a huge length passes the int range; the bounce still lands inside 0..length.
    int big = WyvrelMathUtils::PingPong(INT_MAX - 5, INT_MAX - 1);
    EXPECT_GE(big, 0);
}

TEST(WyvrelMathUtils_Approximately, UsesAFixedAbsoluteTolerance) {
    // The next float above 1 is about 1.2e-7 away, already more than the tolerance, so near 1 only
    // equal values pass.
    EXPECT_FALSE(WyvrelMathUtils::Approximately(1.f, 1.f + 1e-7f));
    EXPECT_TRUE(WyvrelMathUtils::Approximately(0.f, 5e-8f));
    EXPECT_FALSE(WyvrelMathUtils::Approximately(0.f, 7e-8f));
    EXPECT_TRUE(WyvrelMathUtils::Approximately(1000.f, 1000.f));
}

TEST(WyvrelMathUtils_MapRange, MapsUnclampedAndSurvivesEqualInputEnds) {
    EXPECT_FLOAT_EQ(WyvrelMathUtils::MapRange(0, 10, 0, 100, 5), 50.f);
    EXPECT_FLOAT_EQ(WyvrelMathUtils::MapRange(0, 10, 0, 100, 20), 200.f);
    // A descending input range works too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(WyvrelMathUtils::MapRange(10, 0, 0, 1, 2.5f), 0.75f);
    // With equal input ends there is no slope, and the start of the output range is returned.
    EXPECT_FLOAT_EQ(WyvrelMathUtils::MapRange(3, 3, 7, 9, 100), 7.f);
}

TEST(WyvrelMathUtils_Small, MinMaxAbsRadiusInRange) {
    EXPECT_EQ(WyvrelMathUtils::Min(3.f, 1.f, 2.f), 1.f);
    EXPECT_EQ(WyvrelMathUtils::Max(3.f, 1.f, 2.f), 3.f);
    EXPECT_EQ(WyvrelMathUtils::Max(1.f, 5.f, 2.f), 5.f);
    EXPECT_EQ(WyvrelMathUtils::Max(2, 7), 7);
    EXPECT_EQ(WyvrelMathUtils::Abs(-3), 3);
    EXPECT_EQ(WyvrelMathUtils::Abs(-2.5f), 2.5f);
    // The positive counterpart of INT_MIN does not fit in an int.
    EXPECT_THROW(WyvrelMathUtils::Abs(INT_MIN), std::overflow_error);
    // The largest absolute component, not the vector's length, which would be about 4.58.
    EXPECT_EQ(WyvrelMathUtils::Radius({1, -4, 2}), 4.f);
    EXPECT_TRUE(WyvrelMathUtils::InRange(1, 1, 2));
    EXPECT_FALSE(WyvrelMathUtils::InRange(2.01f, 1, 2));
}

TEST(WyvrelMathUtils_Tangent, FallsBackToUpForVectorsAlongForward) {
    // The result is the cross product with forward. A vector along forward would make that zero,
    // so up is used instead: (0, 0, 1) × (0, 1, 0) = (-1, 0, 0).
    EXPECT_TRUE(near3(WyvrelMathUtils::Tangent({0, 0, 1}), {-1, 0, 0}));
    EXPECT_TRUE(near3(WyvrelMathUtils::Tangent({0, 1, 0}), {1, 0, 0}));
    EXPECT_TRUE(near3(WyvrelMathUtils::Tangent({0, 2, 0}), {2, 0, 0}));  // not normalised
}

}  // namespace
