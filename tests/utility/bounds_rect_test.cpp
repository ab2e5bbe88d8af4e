/*
 * Checks box, rectangle and rotation helpers on values small enough to verify by hand. Boxes are
 * held as centre and half sizes but mostly compared through min, max and size; rectangles are
 * position plus width and height with y growing downwards. Several cases feed in empty lists,
 * negative sizes or zero quaternions, where the helpers have a defined result that callers may
 * count on. No engine is started.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/utility/utility_fixture.hpp"
#include "utility/Extensions/MathExtensions.hpp"
#include "utility/Extensions/RectExtensions.hpp"
#include "utility/Platform/Mesh.hpp"
#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/BoundsUtils.hpp"
#include "utility/Utils/RectUtils.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Extensions::Matrix4x4Extensions;
using Wyvrel::WyvrelCommon::Extensions::QuaternionExtensions;
using Wyvrel::WyvrelCommon::Extensions::RectExtensions;
using Wyvrel::WyvrelCommon::Extensions::Vector2Extensions;
using Wyvrel::WyvrelCommon::Utils::BoundsUtils;
using Wyvrel::WyvrelCommon::Utils::RectUtils;

TEST(BoundsUtils_GetBounds, EmptyIsZeroBoxSinglePointHasNoSize) {
    // No points give a zero box at the origin rather than an inverted or infinite one.
    Bounds empty = BoundsUtils::GetBounds({});
    EXPECT_TRUE(near3(empty.center, {0, 0, 0}));
    EXPECT_TRUE(near3(empty.extents, {0, 0, 0}));
    Bounds one = BoundsUtils::GetBounds({{1, 2, 3}});
    EXPECT_TRUE(near3(one.center, {1, 2, 3}));
    EXPECT_TRUE(near3(one.size(), {0, 0, 0}));
    // Each axis is taken separately, so the corners need not be input points: the minimum {-1, 0,
    // 3} mixes values from two of them.
    Bounds many = BoundsUtils::GetBounds({{1, 2, 3}, {-1, 0, 5}, {0, 4, 4}});
    EXPECT_TRUE(near3(many.min(), {-1, 0, 3}));
    EXPECT_TRUE(near3(many.max(), {1, 4, 5}));
}

TEST(BoundsUtils_Combine, HoldsEveryBoxAndEmptyIsZero) {
    // The second box sets the low x and high y, the first the rest, so both have to be looked at
    // on each axis.
    Bounds c = BoundsUtils::CombineBounds({BoundsUtils::MinMax({0, 0, 0}, {1, 1, 1}),
                                           BoundsUtils::MinMax({-2, 0.5f, 0}, {0, 3, 0.5f})});
    EXPECT_TRUE(near3(c.min(), {-2, 0, 0}));
    EXPECT_TRUE(near3(c.max(), {1, 3, 1}));
    EXPECT_TRUE(near3(BoundsUtils::CombineBounds({}).extents, {0, 0, 0}));
    // MinMax keeps its ends as given.
    EXPECT_TRUE(near3(BoundsUtils::MinMax({1, 1, 1}, {0, 0, 0}).size(), {-1, -1, -1}));
}

TEST(BoundsUtils_GetCorners, BottomFaceThenTopFaceInOrder) {
    // The entry already in the list must be gone afterwards: eight corners are expected, not nine.
    std::vector<Vec3> corners{{9, 9, 9}};
    BoundsUtils::GetCorners(BoundsUtils::MinMax({0, 0, 0}, {1, 2, 3}), corners);
    // The top face starts at the corner diagonally opposite the first one, not above it. Adding 4
    // to an index therefore does not give the corner above: 5 lies over 1, but 4 does not lie over
    // 0.
    const Vec3 want[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}, {0, 0, 3}, {1, 2, 3}, {1, 2, 0}, {0, 2, 0}, {0, 2, 3}};
    ASSERT_EQ(corners.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(near3(corners[i], want[i])) << i;
    // The centre of the bottom face: half the x and z sizes, at the lowest y.
    EXPECT_TRUE(near3(BoundsUtils::FindBase(BoundsUtils::MinMax({0, 0, 0}, {1, 2, 3})), {0.5f, 0, 1.5f}));
}

TEST(BoundsUtils_AABB, EnclosesRotatedBoxesWithPositiveSizes) {
    // Extents are half sizes, so this is a cube of side 1 about the origin.
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    // Half a turn about y mirrors x and z; the box must stay the same, not turn negative.
    Bounds turned = BoundsUtils::AABB(unit, glm::mat4_cast(Platform::fromEuler({0, 180, 0})));
    EXPECT_TRUE(near3(turned.size(), {1, 1, 1}));
    // An eighth of a turn widens x and z to the diagonal.
    Bounds diag = BoundsUtils::AABB(unit, glm::mat4_cast(Platform::fromEuler({0, 45, 0})));
    // Each half side adds its share along x: 0.5 × (cos 45° + sin 45°) = 0.7071 either way, hence
    // a width of 1.4142.
    EXPECT_TRUE(near3(diag.size(), {1.4142135f, 1, 1.4142135f}));
    // Translation and scale move and grow it.
    Mat4 m = glm::scale(glm::translate(Mat4(1.f), {5, 0, 0}), {2, 3, 1});
    // The matrix scales first and translates last, so the centre lands at 5 and not at 2 × 5 = 10.
    Bounds moved = BoundsUtils::AABB(unit, m);
    EXPECT_TRUE(near3(moved.center, {5, 0, 0}));
    EXPECT_TRUE(near3(moved.size(), {2, 3, 1}));
    // A missing mesh counts as the zero box; a mesh uses its own bounds.
    EXPECT_TRUE(near3(BoundsUtils::AABB(static_cast<const Platform::Mesh*>(nullptr), m).center, {5, 0, 0}));
    Platform::Mesh mesh;
    mesh.bounds = unit;
    EXPECT_TRUE(near3(BoundsUtils::AABB(&mesh, m).size(), {2, 3, 1}));
}

TEST(RectExtensions_Corners, TopIsTheMinimumY) {
    Rect r{0, 0, 2, 3};
    EXPECT_TRUE(near2(RectExtensions::GetTopLeft(r), {0, 0}));
    EXPECT_TRUE(near2(RectExtensions::GetTopRight(r), {2, 0}));
    EXPECT_TRUE(near2(RectExtensions::GetBottomLeft(r), {0, 3}));
    EXPECT_TRUE(near2(RectExtensions::GetBottomRight(r), {2, 3}));
    // Takes two corners and stores the difference: 4 - 1 = 3 wide and 6 - 2 = 4 high.
    EXPECT_EQ(RectUtils::MinMaxRect({1, 2}, {4, 6}), (Rect{1, 2, 3, 4}));
}

TEST(RectExtensions_AbsClampEncapsulate, KeepTheOppositeEdge) {
    // A negative size reaches back from the position: x = 10 with width -4 covers 6 to 10, so the
    // rectangle becomes x = 6, width 4.
    EXPECT_EQ(RectExtensions::Abs({10, 10, -4, -6}), (Rect{6, 4, 4, 6}));
    EXPECT_EQ(RectExtensions::Abs({1, 1, 2, 2}), (Rect{1, 1, 2, 2}));
    // Clamping reads the rectangle as Abs of it.
    EXPECT_TRUE(near2(RectExtensions::Clamp(Rect{10, 10, -4, -6}, Vec2{0, 20}), {6, 10}));
    // Clamping to another rectangle leaves the overlap: x keeps 0 to 2, and y is cut to 1 to 1.5.
    EXPECT_EQ(RectExtensions::Clamp(Rect{0, 0, 2, 2}, Rect{-1, 1, 5, 0.5f}), (Rect{0, 1, 2, 0.5f}));
    // Moving the left edge to -1 must widen the rectangle to 3, or the right edge would slip from
    // 2 to 1.
    EXPECT_EQ(RectExtensions::Encapsulate(Rect{0, 0, 2, 2}, Vec2{-1, 3}), (Rect{-1, 0, 3, 3}));
    EXPECT_EQ(RectExtensions::Encapsulate(Rect{0, 0, 2, 2}, Vec2{1, 1}), (Rect{0, 0, 2, 2}));
    // x spans 0 to 3 and y spans -1 to 1, including the gap between the two rectangles.
    EXPECT_EQ(RectExtensions::Encapsulate(Rect{0, 0, 1, 1}, Rect{2, -1, 1, 1}), (Rect{0, -1, 3, 2}));
}

TEST(MathExtensions, RotateCrossNormalizedToQuaternion) {
    // Angles are in degrees, and a positive one turns x towards y.
    EXPECT_TRUE(near2(Vector2Extensions::Rotate({1, 0}, 90), {0, 1}));
    EXPECT_TRUE(near2(Vector2Extensions::Rotate({1, 0}, -90), {0, -1}));
    EXPECT_FLOAT_EQ(Vector2Extensions::Cross({1, 0}, {0, 1}), 1.f);
    // The constructor takes w first, so this is the identity scaled by 2.
    Quat n = QuaternionExtensions::Normalized(Quat(2, 0, 0, 0));
    EXPECT_FLOAT_EQ(n.w, 1.f);
    // A zero quaternion normalises to the identity, never to non-numbers.
    Quat z = QuaternionExtensions::Normalized(Quat(0, 0, 0, 0));
    EXPECT_EQ(z, Quat(1, 0, 0, 0));
    // The look rotation of a rotation matrix is that rotation.
    Quat q = Platform::fromEuler({10, 70, 30});
    Quat back = Matrix4x4Extensions::ToQuaternion(glm::mat4_cast(q));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f);
}

}  // namespace
