/*
 * Tests cubic Bézier paths, whose points carry in and out tangents as offsets from their position.
 * A path turns a delta into a patch between two neighbouring points and a fraction t within it,
 * then evaluates the cubic there. The tests go from degenerate paths through open and closed ones
 * to the tangent modes, the circle factory and the bare cubic formulas. Straight lines and small
 * whole numbers keep the expected values easy to work out by hand.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Concrete/BezierPath.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::API::IBezierPoint;
using Wyvrel::WyvrelCommon::API::TangentMode;
using Wyvrel::WyvrelCommon::Concrete::BezierPath;
using Point = BezierPath::Point;

// The path owns the point. The returned pointer stays valid while more points are added, because
// the vector moves the unique_ptrs and not the points.
IBezierPoint* add(BezierPath& path, Vec3 p, TangentMode mode = TangentMode::Corner) {
    path.points().push_back(std::make_unique<Point>(p, mode));
    return path.points().back().get();
}

// Returns the text of a runtime_error, or an empty string when f throws nothing. Exceptions of
// other kinds pass through and fail the test.
std::string message(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(BezierPath, EmptyAndSinglePointPaths) {
    BezierPath path;
    EXPECT_EQ(message([&] { path.Interpolate(0.5f); }), "Path has no points.");
    EXPECT_EQ(message([&] { path.Tangent(0.5f); }), "Path has no points.");
    EXPECT_EQ(message([&] { path.Normal(0.5f); }), "Path has no points.");
    // Output parameters, left unset here because they are not read until a call has succeeded.
    IBezierPoint *a, *b;
    float t;
    EXPECT_EQ(message([&] { path.PatchForDelta(a, b, t, 0.5f); }), "No patches in the path!");
    add(path, {2, 3, 4});
    // With one point there is no curve to measure, so position is constant and the tangent and
    // normal fall back to the x and y axes.
    EXPECT_TRUE(near3(path.Interpolate(0.7f), {2, 3, 4}));
    EXPECT_TRUE(near3(path.Tangent(0.7f), {1, 0, 0}));
    EXPECT_TRUE(near3(path.Normal(0.7f), {0, 1, 0}));
    EXPECT_EQ(message([&] { path.PatchForDelta(a, b, t, 0.5f); }), "No patches in the path!");
    path.setClosed(true);  // one patch from the point back to itself
    path.PatchForDelta(a, b, t, 0.5f);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(near3(path.Interpolate(0.5f), {2, 3, 4}));
}

TEST(BezierPath, OpenPathRunsFromItsFirstToItsLastPoint) {
    BezierPath path;
    add(path, {0, 0, 0});
    add(path, {4, 0, 0});
    EXPECT_TRUE(near3(path.Interpolate(0), {0, 0, 0}));
    EXPECT_TRUE(near3(path.Interpolate(0.5f), {2, 0, 0}));
    EXPECT_TRUE(near3(path.Interpolate(1.f), {4, 0, 0}));  // the end, not the start again
    EXPECT_TRUE(near3(path.Interpolate(2.f), {4, 0, 0}));
    // Beyond the ends a delta keeps its fraction: 1.25 is read as 0.25, giving 0.5625 + 0.0625 =
    // 0.625, and -0.25 as 0.75. Whole numbers such as 1 and 2 are the exception and give the end
    // of the path.
    EXPECT_TRUE(near3(path.Interpolate(1.25f), {0.625f, 0, 0}));  // 12 (1 - t) t^2 + 4 t^3 at 0.25
    EXPECT_TRUE(near3(path.Interpolate(-0.25f), {3.375f, 0, 0}));  // and at 0.75
    EXPECT_TRUE(near3(path.Tangent(0.5f), {6, 0, 0}));  // corner tangents of zero: 1.5 x the chord
    IBezierPoint *a, *b;
    float t;
    // The fraction of -1e-9 is 1 - 1e-9, which a float can hold only as 1. Scaled to a patch
    // number that would point past the single patch, so the first point must still come back as
    // the start.
    path.PatchForDelta(a, b, t, -1e-9f);  // just below 0: the fraction rounds to 1
    EXPECT_EQ(a, path.GetFirstPoint());
    EXPECT_NEAR(t, 1.f, 1e-6f);
}

TEST(BezierPath, ClosedPathsWrapAndNeighboursAreFoundByIdentity) {
    BezierPath path;
    path.setClosed(true);
    IBezierPoint* p0 = add(path, {0, 0, 0});
    IBezierPoint* p1 = add(path, {1, 0, 0});
    IBezierPoint* p2 = add(path, {1, 0, 0});  // at the same place as p1: still another point
    IBezierPoint* p3 = add(path, {0, 1, 0});
    // Four points on a closed path make four patches, so 0.25 is where the second one starts, at
    // p1. Delta 1 wraps to the first point.
    EXPECT_TRUE(near3(path.Interpolate(0.25f), {1, 0, 0}));
    EXPECT_TRUE(near3(path.Interpolate(1.f), {0, 0, 0}));
    EXPECT_EQ(path.GetPreviousPoint(p0), p3);
    EXPECT_EQ(path.GetNextPoint(p3), p0);
    EXPECT_EQ(path.GetNextPoint(p1), p2);
    EXPECT_EQ(path.GetPreviousPoint(p2), p1);
    // Equal in position to p1 and p2 but not in the path, so it has no neighbours.
    Point stranger({1, 0, 0});
    EXPECT_EQ(path.GetNextPoint(&stranger), nullptr);
    path.setClosed(false);
    // Once the path is open its ends no longer wrap: nothing comes before the first point or after
    // index 3, the last of four.
    EXPECT_EQ(path.GetPreviousPoint(0), nullptr);
    EXPECT_EQ(path.GetNextPoint(3), nullptr);
    EXPECT_EQ(path.GetLastPoint(), p3);
}

TEST(BezierPath, TangentModes) {
    Point smooth({0, 0, 0});
    smooth.setOutTangent({5, 5, 5});
    // The default mode ties the tangents together: setting one overwrites the other with its
    // mirror, so {5, 5, 5} is lost.
    smooth.setInTangent({1, 0, 0});
    EXPECT_TRUE(near3(smooth.outTangent(), {-1, 0, 0}));
    Vec3 in, out;
    BezierPath::GetTangents(in, out, nullptr, smooth, nullptr);
    EXPECT_TRUE(near3(out, {-1, 0, 0}));

    // Symmetric takes a sixth of the span between the neighbours, 6 / 6 = 1 on both sides. Auto
    // takes a third of the distance to each neighbour, 3 / 3 = 1. A point midway cannot tell them
    // apart; the uneven one below can.
    const Point prev({0, 0, 0}), next({6, 0, 0});
    for (TangentMode mode : {TangentMode::Symmetric, TangentMode::Auto}) {
        const Point mid({3, 0, 0}, mode);
        BezierPath::GetTangents(in, out, &prev, mid, &next);
        EXPECT_TRUE(near3(in, {-1, 0, 0})) << static_cast<int>(mode);
        EXPECT_TRUE(near3(out, {1, 0, 0}));
    }
    // The last point of an open path: pointing back towards its only neighbour and away from it.
    const Point last({3, 0, 0}, TangentMode::Symmetric);
    // The missing neighbour is replaced by the point itself: the span is 3, and a sixth of it is
    // 0.5.
    BezierPath::GetTangents(in, out, &prev, last, nullptr);
    EXPECT_TRUE(near3(in, {-0.5f, 0, 0}));
    EXPECT_TRUE(near3(out, {0.5f, 0, 0}));
    // A third of each side's own distance: 1 / 3 towards prev and 5 / 3 towards next.
    const Point uneven({1, 0, 0}, TangentMode::Auto);
    BezierPath::GetTangents(in, out, &prev, uneven, &next);
    EXPECT_TRUE(near3(in, {-1.f / 3, 0, 0}));
    EXPECT_TRUE(near3(out, {5.f / 3, 0, 0}));
    // The value 4 has no tangent rule, and the error appears when tangents are asked for, not at
    // construction.
    Point broken({0, 0, 0}, static_cast<TangentMode>(4));
    EXPECT_THROW(BezierPath::GetTangents(in, out, nullptr, broken, nullptr), std::out_of_range);
    broken.setTangentMode(TangentMode::Corner);
    broken.setInTangent({1, 2, 3});
    EXPECT_TRUE(near3(broken.outTangent(), {0, 0, 0}));  // independent outside Smooth
}

TEST(BezierPath, CircleAndSampling) {
    auto circle = BezierPath::Circle(1);
    ASSERT_EQ(circle->points().size(), 4u);
    EXPECT_TRUE(circle->closed());
    // Points run from the top to the left, so the out tangent at the top has negative x. Its
    // length is the usual factor for a quarter circle, 4/3 × (√2 - 1) = 0.5522848.
    const IBezierPoint& top = *circle->points()[0];
    EXPECT_TRUE(near3(top.position(), {0, 1, 0}));
    EXPECT_TRUE(near3(top.inTangent(), {0.5522848f, 0, 0}));
    EXPECT_TRUE(near3(top.outTangent(), {-0.5522848f, 0, 0}));
    EXPECT_TRUE(near3(circle->points()[1]->position(), {-1, 0, 0}));
    EXPECT_TRUE(near3(circle->points()[3]->position(), {1, 0, 0}));
    for (float d : {0.125f, 0.3f, 0.61f, 0.9f})
        EXPECT_NEAR(glm::length(circle->Interpolate(d)), 1.f, 1e-3f) << d;
    // A circle's normal is perpendicular to its tangent.
    EXPECT_NEAR(glm::dot(circle->Normal(0.3f), glm::normalize(circle->Tangent(0.3f))), 0.f, 1e-3f);
    std::vector<Vec3> samples;
    // The outer two points serve the tangents at the segment's ends; the curve itself runs from
    // point 0 to point 1. Both ends are sampled, so 50 steps give 51 samples.
    BezierPath::GetSegmentPoints(samples, circle->points()[3].get(), *circle->points()[0], *circle->points()[1],
                                 circle->points()[2].get());
    ASSERT_EQ(samples.size(), 51u);
    EXPECT_TRUE(near3(samples.front(), {0, 1, 0}));
    EXPECT_TRUE(near3(samples.back(), {-1, 0, 0}));
    std::vector<Vec3> few;
    circle->Interpolate(few, *circle->points()[0], *circle->points()[1], {0.f, 1.f});
    EXPECT_TRUE(near3(few[1], {-1, 0, 0}));
}

TEST(BezierPath, CubicComponents) {
    // The middle arguments are offsets from the ends, not positions: the control values are 0, 0 +
    // 1, 3 - 1 and 3, evenly spaced, so halfway is 1.5.
    EXPECT_FLOAT_EQ(BezierPath::ComputeBezier(0, 1, -1, 3, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(BezierPath::ComputeBezier(2, 5, 5, 7, 0), 2.f);
    EXPECT_FLOAT_EQ(BezierPath::ComputeBezier(2, 5, 5, 7, 1), 7.f);
    EXPECT_FLOAT_EQ(BezierPath::ComputeBezierDerivative(0, 1, -1, 3, 0), 3.f);  // 3 × the out offset
}

}  // namespace
