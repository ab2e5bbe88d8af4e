/*
 * Checks the small helpers of zub: rounding and time text, plane geometry, tracing, bounds and
 * transform access. The number and geometry tests use plain TEST because their functions need no
 * engine. The others run on the framework fixture, which supplies the pictures and captures the
 * log. They have a suite name of their own, since GoogleTest does not let TEST and TEST_F share
 * one.
 */
#include <gtest/gtest.h>

#include "engine/toolkit/sprite.hpp"
#include "fw_fixture.hpp"

namespace {

using ZubHelpers = fw::FrameworkTest;

TEST(ZubNumbers, RoundHalvesToEven) {
    struct Case {
        double value;
        int places;
        double expected;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. With two places, 0.125 is the
    // tie 12.5 hundredths and gives 0.12.
    const Case cases[] = {{2.5, 0, 2},       {3.5, 0, 4}, {-2.5, 0, -2}, {-3.5, 0, -4},
                          {1.2345, 2, 1.23}, {2.6, 0, 3}, {-2.6, 0, -3}, {0.125, 2, 0.12},
                          {1.005, 0, 1},     {-0.4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_NEAR(zub::round(c.value, c.places), c.expected, 1e-9);
    }
}

TEST(ZubNumbers, Time2String) {
    // 3700 s is 1 h, 1 min and 40 s. The flag adds the hours field, and fractions are cut, not
    // rounded: 59.9 stays 00:59.
    EXPECT_EQ(zub::time2string(3700, true), "01:01:40");
    EXPECT_EQ(zub::time2string(125, false), "02:05");
    EXPECT_EQ(zub::time2string(59.9f, false), "00:59");
    EXPECT_EQ(zub::time2string(0, true), "00:00:00");
}

TEST(ZubNumbers, MultiplesEvenAndEqual) {
    // A zero divisor answers false instead of dividing. A negative divisor is refused too,
    // although 10 % -5 is 0; a negative value is fine.
    EXPECT_FALSE(zub::isMultipleOf(10, 0));
    EXPECT_TRUE(zub::isMultipleOf(-10, 5));
    EXPECT_FALSE(zub::isMultipleOf(10, -5));
    EXPECT_FALSE(zub::isMultipleOf(7, 2));
    EXPECT_TRUE(zub::isMultipleOf(0, 3));
    EXPECT_TRUE(zub::isEven(-4));
    EXPECT_TRUE(zub::isEqual(1.f, 1.f));
    // The comparison is exact: even the next representable float counts as different.
    EXPECT_FALSE(zub::isEqual(1.f, std::nextafter(1.f, 2.f)));
}

TEST(ZubGeometry, DistancesAndAngles) {
    // Despite its name, distancesqrt returns the squared distance, 9 + 16 = 25; distance returns
    // the root, 5.
    EXPECT_FLOAT_EQ(zub::distancesqrt(0, 0, 3, 4), 25);
    EXPECT_FLOAT_EQ(zub::distance(0, 0, 3, 4), 5);
    EXPECT_NEAR(zub::findang(0, 0, 0, 1), 90, 1e-4);
    EXPECT_NEAR(zub::getvelocityangle({-1, 0}), 180, 1e-4);
    struct Case {
        float px, py, x1, y1, x2, y2, expected;
    };
    // The distance is to the segment, not to the endless line: for (5, 0) the nearest point is the
    // end (3, 0), which gives 2. A zero-length segment acts as a single point, without a division
    // by its length.
    const Case cases[] = {
        {5, 0, 0, 0, 3, 0, 2},                // beyond the second end
        {-1, 1, 0, 0, 3, 0, std::sqrt(2.f)},  // before the first end
        {1, 2, 0, 0, 3, 0, 2},                // over the segment
        {3, 4, 0, 0, 0, 0, 5},                // zero-length segment
    };
    for (const Case& c : cases)
        EXPECT_NEAR(zub::point2line(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.expected, 1e-5);
}

TEST(ZubGeometry, LineIntersection) {
    struct Case {
        const char* name;
        engine::Vec2 p1, p2, p3, p4;
        bool crosses;
        engine::Vec2 at;
    };
    // Touching at an end counts as crossing, but parallel segments do not, even when they are
    // identical.
    const Case cases[] = {
        {"cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"boxes overlap, no cross", {0, 0}, {2, 2}, {1.5f, 0}, {2, 0.5f}, false, {}},
        {"disjoint x", {0, 0}, {1, 1}, {2, 0}, {3, 1}, false, {}},
        {"disjoint y", {0, 0}, {1, 1}, {0, 2}, {1, 3}, false, {}},
        {"parallel", {0, 0}, {2, 0}, {0, 0}, {2, 0}, false, {}},
        {"touching end", {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts far from the expected points, so a crossing reported without writing the point
        // would fail below.
        engine::Vec2 at{-9, -9};
        EXPECT_EQ(zub::lineintersection(c.p1, c.p2, c.p3, c.p4, at), c.crosses);
        if (c.crosses) {
            EXPECT_NEAR(at.x, c.at.x, 1e-5);
            EXPECT_NEAR(at.y, c.at.y, 1e-5);
        }
    }
}

TEST_F(ZubHelpers, TraceWritesOnlyInDebugBuildsAndNoneIsEmpty) {
    // A null message is written as an empty one, still inside the colour tags.
    zub::trace(nullptr);
    EXPECT_EQ(log.lines.back(), "<color=yellow></color>\n");
    engine::setDebugLogging(false);
    const size_t n = log.lines.size();
    zub::trace("hidden");
    EXPECT_EQ(log.lines.size(), n);
    // Needed before printarray, whose lines go through the same trace and would be dropped.
    engine::setDebugLogging(true);
    zub::printarray(std::vector<int>{1, 2});
    EXPECT_TRUE(logged("  1"));
    EXPECT_TRUE(logged("  2"));
}

TEST_F(ZubHelpers, BoundsAreMeasuredUnrotatedAndContainThePosition) {
    engine::GameObject* o = engine::GameObject::create("b");
    zub::setpic(o->addComponent<engine::Sprite>(), "box");  // 1 x 0.5, centred
    o->transform().setPosition({5, 0, 0});
    zub::setro(o, 90);
    // The object is turned by 90 degrees, yet the size stays 1 x 0.5 and not 0.5 x 1. The centre
    // is 0 although the object stands at x = 5, so the box is relative to the object.
    const engine::Bounds b = zub::getbounds(o);
    EXPECT_NEAR(b.size().x, 1, 1e-5);
    EXPECT_NEAR(b.size().y, 0.5f, 1e-5);
    EXPECT_NEAR(b.center.x, 0, 1e-5);
    EXPECT_NEAR(zub::r(o), 90, 1e-3);  // rotation restored
    // An empty object still yields a box at its position; a picture off to one side widens it.
    engine::GameObject* holder = engine::GameObject::create("h");
    engine::GameObject* child = engine::GameObject::create("c");
    child->transform().setParent(&holder->transform(), false);
    zub::setpos(child, 3, 0);
    zub::setpic(child->addComponent<engine::Sprite>(), "dot");
    const engine::Bounds hb = zub::getbounds(holder);
    EXPECT_NEAR(hb.min().x, 0, 1e-5);
    // The child stands at 3 and its picture reaches 0.05 further right; the left edge stays at the
    // holder's own position, 0.
    EXPECT_NEAR(hb.max().x, 3.05f, 1e-5);
    EXPECT_FLOAT_EQ(zub::getwid(nullptr), 0);
}

TEST_F(ZubHelpers, TransformHelpersTakeNone) {
    engine::GameObject* none = nullptr;
    zub::setpos(none, 1, 1);
    zub::setvisible(none, false);
    EXPECT_FALSE(zub::getvisible(none));
    EXPECT_EQ(zub::getro(none), 0);
    engine::GameObject* o = engine::GameObject::create("t");
    zub::setscale(o, 2, 3);
    // scaleX replaces the x scale and does not multiply it: 2 becomes -1, not -2, while y and z
    // stay.
    zub::scaleX(o, -1);
    EXPECT_EQ(o->transform().localScale(), engine::Vec3(-1, 3, 1));
    zub::setwpos(o, 4, 5);
    EXPECT_FLOAT_EQ(zub::wy(o), 5);
    zub::resettransform(o);
    EXPECT_EQ(o->transform().localScale(), engine::Vec3(1));
}

}  // namespace
