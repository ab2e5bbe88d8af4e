/*
 * Checks the line, triangle and capsule shapes against small cases whose answers can be worked out
 * by hand. The tests share no state, and each builds its own shapes. Beyond plain results they fix
 * conventions that callers can come to depend on: which edges count as inside, the order of hits
 * and of a triangle's sides, what an output holds after a miss, and which value a degenerate
 * triangle yields.
 */
#include <cmath>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Utils/Shapes/Capsule.hpp"
#include "utility/Utils/Shapes/Line2d.hpp"
#include "utility/Utils/Shapes/Line3d.hpp"
#include "utility/Utils/Shapes/Triangle2d.hpp"
#include "utility/Utils/Shapes/Triangle3d.hpp"

namespace {

using namespace utiltest;
using namespace Wyvrel::WyvrelCommon::Utils::Shapes;
using _2d::Line2d;
using _3d::Capsule;
using _3d::Line3d;
using _3d::Triangle3d;

TEST(Line2d_Intersects, SegmentsAndInfiniteLines) {
    // The finite flags decide whether a hit beyond a segment's ends counts. In the third case the
    // lines meet at twice the length of a, so it misses until a is taken as infinite. Ends are
    // included: meeting at exactly t = 1 is a hit.
    struct Case {
        const char* what;
        Line2d a, b;
        bool finiteA, finiteB, hit;
        Vec2 at;
    } cases[] = {
        {"crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, true, true, {1, 1}},
        {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, true, true, false, {0, 0}},
        {"short of the other", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, true, true, false, {0, 0}},
        {"this one infinite", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false, true, true, {2, 0}},
        {"ends on the other (t = 1)", {{0, 0}, {1, 0}}, {{1, -1}, {1, 1}}, true, true, true, {1, 0}},
        {"misses the other's end", {{0, 0}, {4, 0}}, {{1, 1}, {1, 3}}, true, true, false, {0, 0}},
        {"other infinite", {{0, 0}, {4, 0}}, {{1, 1}, {1, 3}}, true, false, true, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 9, 9 shows that a miss writes zeros to the output and does not leave it
        // alone.
        Vec2 at{9, 9};
        EXPECT_EQ(c.a.Intersects(c.b, c.finiteA, c.finiteB, at), c.hit);
        EXPECT_TRUE(near2(at, c.at));
    }
    Vec2 at;
    EXPECT_TRUE(Line2d({0, 0}, {2, 2}).Intersects(Line2d({0, 2}, {2, 0}), at));
    EXPECT_FLOAT_EQ(Line2d({0, 0}, {3, 4}).length(), 5.f);
}

TEST(Line2d_IntersectsRect, CountsEdgesInTopBottomLeftRightOrder) {
    // Five marked entries show two things: the list is cut to four slots, one per edge, and slots
    // past the returned count keep their old contents. Callers must go by the count, not the size.
    std::vector<Vec2> out{{7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}};
    int n = Line2d({-1, 1}, {3, 1}).Intersects(Rect{0, 0, 2, 2}, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(near2(out[0], {0, 1}));  // left before right
    EXPECT_TRUE(near2(out[1], {2, 1}));
    EXPECT_TRUE(near2(out[2], {7, 7}));  // past the count: untouched
    // A short segment inside crosses nothing unless taken as infinite.
    EXPECT_EQ(Line2d({0.5f, 1}, {1, 1}).Intersects(Rect{0, 0, 2, 2}, out), 0);
    EXPECT_EQ(Line2d({0.5f, 1}, {1, 1}).Intersects(Rect{0, 0, 2, 2}, false, out), 2);
    // Through a corner: two edges meet there, so the point comes twice.
    n = Line2d({-1, -1}, {1, 1}).Intersects(Rect{0, 0, 2, 2}, out);
    // The count is of edges crossed, not of distinct points.
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(near2(out[0], {0, 0}));
    EXPECT_TRUE(near2(out[1], {0, 0}));
}

TEST(Line3d_Equality, ToleranceOrderAndHash) {
    const Line3d a({0, 0, 0}, {1, 0, 0});
    // The tolerance lies between the two offsets: 0.000001 still counts as equal, 0.0001 does not.
    EXPECT_TRUE(a == Line3d({0.000001f, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(a != Line3d({0.0001f, 0, 0}, {1, 0, 0}));
    const Line3d reversed({1, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(a == reversed);
    EXPECT_TRUE(a.IsEqualUnordered(reversed));
    // Lines that are equal in either order must share a hash, so it cannot depend on which end
    // comes first.
    EXPECT_EQ(a.GetHashCode(), reversed.GetHashCode());
    const Line3d b({1, -2, 3}, {-4, 5, 0.5f});
    EXPECT_EQ(b.GetHashCode(), Line3d(b.pointB(), b.pointA()).GetHashCode());
    // -0 and 0 compare equal but differ in their bits, so hashing the raw bits would separate
    // equal lines.
    EXPECT_EQ(Line3d({-0.f, 0, 0}, {1, 0, 0}).GetHashCode(), a.GetHashCode());
    _2d::Line2d flat = Line3d({1, 2, 3}, {4, 5, 6}).FlattenY();
    EXPECT_TRUE(near2(flat.pointA(), {1, 3}));
    EXPECT_TRUE(near2(flat.pointB(), {4, 6}));
}

TEST(Triangle3d_Measures, NormalAreaCentroidLinesVolume) {
    const Triangle3d t({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(near3(t.normal(), {0, 0, 1}));
    EXPECT_FLOAT_EQ(t.area(), 0.5f);
    EXPECT_TRUE(near3(t.centroid(), {1.f / 3, 1.f / 3, 0}));
    std::vector<Line3d> lines;
    t.GetLines(lines);
    ASSERT_EQ(lines.size(), 3u);
    // Each side is the one opposite its vertex: BC, then CA, then AB.
    EXPECT_TRUE(lines[0] == Line3d({1, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(lines[1] == Line3d({0, 1, 0}, {0, 0, 0}));
    EXPECT_TRUE(lines[2] == Line3d({0, 0, 0}, {1, 0, 0}));
    // Facing away from the origin is positive; the flipped triangle is negative.
    const Triangle3d lifted({0, 0, 1}, {1, 0, 1}, {0, 1, 1});
    // The volume is that of the tetrahedron formed with the origin, a · (b × c) / 6; here the
    // triple product is 1. Swapping two corners flips the sign.
    EXPECT_NEAR(lifted.SignedVolume(), 1.f / 6, 1e-6f);
    EXPECT_NEAR(Triangle3d({0, 0, 1}, {0, 1, 1}, {1, 0, 1}).SignedVolume(), -1.f / 6, 1e-6f);
    const _2d::Triangle2d flat({0, 0}, {1, 0}, {0, 1});
    EXPECT_TRUE(near2(flat.pointC(), {0, 1}));
    EXPECT_TRUE(near2(flat.lineA().pointA(), {1, 0}));
}

TEST(Triangle3d_Contains, ProjectsOntoThePlaneAndExcludesEdgeBC) {
    const Triangle3d t({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    // A point is first dropped onto the plane, so its height of 5 does not matter. With weights u
    // and v along AB and AC, it is inside when both are at least 0 and u + v is below 1; (0.5,
    // 0.5) sums to exactly 1 and is out.
    struct Case { Vec3 p; bool in; } cases[] = {
        {{0.25f, 0.25f, 0}, true}, {{0.6f, 0.6f, 0}, false}, {{0, 0, 0}, true},
        {{0.25f, 0.25f, 5}, true}, {{0.5f, 0, 0}, true},   {{0, 0.5f, 0}, true},
        {{0.5f, 0.5f, 0}, false},  {{-0.1f, 0.2f, 0}, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << ", " << c.p.z);
        EXPECT_EQ(t.Contains(c.p), c.in);
    }
    // The same in a tilted plane.
    const Triangle3d tilted({0, 0, 0}, {0, 0, 2}, {0, 2, 0});
    // Dropping x leaves weights of 0.25 and 0.25; the next point has 0.75 and 0.75, which sum to
    // 1.5.
    EXPECT_TRUE(tilted.Contains({3, 0.5f, 0.5f}));
    EXPECT_FALSE(tilted.Contains({0, 1.5f, 1.5f}));
}

TEST(Triangle3d_Degenerate, GivesDefinedValuesNeverNaN) {
    const Triangle3d flat({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    EXPECT_TRUE(near3(flat.normal(), {0, 0, 0}));
    EXPECT_EQ(flat.area(), 0.f);
    EXPECT_FALSE(flat.Contains({1, 1, 1}));
    // With no area to weigh by, the three normals are averaged: (3 + 0 + 0) / 3 = 1 in each
    // component.
    Vec3 n = flat.InterpolatedNormal({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {1, 1, 1});
    EXPECT_TRUE(near3(n, {1, 1, 1}));
    EXPECT_FALSE(std::isnan(Triangle3d({1, 1, 1}, {1, 1, 1}, {1, 1, 1}).area()));
}

TEST(Triangle3d_InterpolatedNormal, BlendsByOppositeSubAreas) {
    const Triangle3d t({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const Vec3 nA{1, 0, 0}, nB{0, 1, 0}, nC{0, 0, 1};
    EXPECT_TRUE(near3(t.InterpolatedNormal(nA, nB, nC, {0, 0, 0}), nA));
    EXPECT_TRUE(near3(t.InterpolatedNormal(nA, nB, nC, {1, 0, 0}), nB));
    EXPECT_TRUE(near3(t.InterpolatedNormal(nA, nB, nC, {0, 1, 0}), nC));
    // At the centroid each weight is a third. The blend is not normalised, so a caller needing a
    // unit normal must do that itself.
    EXPECT_TRUE(near3(t.InterpolatedNormal(nA, nB, nC, t.centroid()), {1.f / 3, 1.f / 3, 1.f / 3}, 1e-4f));
}

TEST(Triangle3d_GetRotationMatrix, TurnsTheNormalOntoForwardAndABUp) {
    const Vec3 a{1, 2, 3}, b{1, 4, 3}, c{3, 2, 3};  // normal (0, 0, -1), b - a along +y
    const Mat4 m = Triangle3d::GetRotationMatrix(a, b, c);
    // A fourth component of 0 turns the vector as a direction, without any translation.
    EXPECT_TRUE(near3(Vec3(m * Vec4(Triangle3d::GetNormal(a, b, c), 0)), {0, 0, 1}));
    EXPECT_TRUE(near3(Vec3(m * Vec4(glm::normalize(b - a), 0)), {0, 1, 0}));
}

TEST(Capsule_GetVolume, HalfSpheresPlusCylinder) {
    // Radius 0.5 and length 1 give 0.5235988 for the two half spheres plus 0.7853982 for the
    // cylinder.
    EXPECT_NEAR(Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f).GetVolume(), 1.3089969f, 1e-6f);
    EXPECT_NEAR(Capsule({0, 0, 0}, {0, 0, 0}, 1).GetVolume(), Capsule::SPHERE_VOLUME_CONST, 1e-6f);
}

}  // namespace
