/*
 * Tests a comparer that orders 2D points by direction around an origin, usable both as a three-way
 * Compare and as the predicate of std::sort. The circle is cut just after straight down, and
 * points on the same ray are ordered by distance. The last test checks the ordering rules by brute
 * force over awkward points.
 */
#include <algorithm>
#include <vector>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Utils/Comparers/ClockwiseComparer.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Utils::Comparers::ClockwiseComparer;

TEST(ClockwiseComparer_Sort, RunsClockwiseFromJustAfterDown) {
    std::vector<Vec2> pts{{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
    std::sort(pts.begin(), pts.end(), ClockwiseComparer({0, 0}));
    // Left, up, right, then down: the cut puts down at the very end.
    const std::vector<Vec2> want{{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    EXPECT_EQ(pts, want);
}

TEST(ClockwiseComparer_Compare, ThreeWayWithToleranceAndNearerFirst) {
    const Vec2 o{1, 1};
    ClockwiseComparer c(o);
    EXPECT_EQ(c.origin(), o);
    // A gap of about 1e-6 counts as equal.
    EXPECT_EQ(c.Compare({1, 2}, {1, 2.000001f}), 0);
    // Directions are taken from the origin {1, 1}, so these points lie left and up.
    EXPECT_EQ(c.Compare({0, 1}, {1, 2}), -1);
    EXPECT_EQ(c.Compare({1, 2}, {0, 1}), 1);
    EXPECT_EQ(c.Compare({1, 2}, {1, 3}), -1);  // same ray: nearer first
    EXPECT_EQ(c.Compare({1, 3}, {1, 2}), 1);
}

// std::sort needs irreflexivity, asymmetry and transitivity; points on one ray, at one
// distance, duplicated, or a hair apart must not break them.
TEST(ClockwiseComparer_Sort, IsAStrictWeakOrderingOnTies) {
    // Mixes repeated points, shared rays such as {1, 0} and {2, 0}, and {3, 4} with {4, 3} at the
    // same distance.
    std::vector<Vec2> pts{{0, 1}, {0, 2}, {0, 1}, {0, 1.000001f}, {1, 0}, {-1, 0}, {0, -1},
                          {2, 0}, {0, -1}, {1, 1}, {-1, -1}, {0.5f, 0.5f}, {3, 4}, {4, 3}};
    ClockwiseComparer less({0, 0});
    // Tries all triples of the 14 points, 2744 in number, because a break in transitivity may show
    // in a single combination.
    for (const Vec2& a : pts) {
        EXPECT_FALSE(less(a, a));
        for (const Vec2& b : pts) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const Vec2& c : pts) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
            }
        }
    }
    std::vector<Vec2> sorted = pts;
    std::sort(sorted.begin(), sorted.end(), less);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
    // Being sorted is not enough: a bad predicate could also lose or repeat elements.
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), pts.begin()));
    EXPECT_EQ(sorted.front(), Vec2(-1, -1));
    EXPECT_EQ(sorted.back(), Vec2(0, -1));
}

}  // namespace
