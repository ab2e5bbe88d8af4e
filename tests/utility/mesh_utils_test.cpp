/*
 * Checks the quad and box builders, the volume, triangle, tangent and quad-splitting helpers and a
 * few matrix helpers against geometry worked out by hand. Most tests build a mesh with Billboard
 * or Box, may damage or extend its index, uv or normal arrays, then call a helper on it. The
 * helpers read those arrays in parallel, so each refusal case spoils a single array of its own
 * copy. The last test starts an engine first, because it copies a mesh into a renderer component.
 */
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Utils/Matrix4x4Utils.hpp"
#include "utility/Utils/MeshUtils.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Platform::Mesh;
using Wyvrel::WyvrelCommon::Utils::Matrix4x4Utils;
using Wyvrel::WyvrelCommon::Utils::MeshUtils;
using Wyvrel::WyvrelCommon::Utils::Shapes::_3d::Triangle3d;

// The order of the indices sets the sign: swapping the second and third turns the normal round.
// With a = (-0.5, -0.5, 0), b = (0.5, 0.5, 0) and c = (0.5, -0.5, 0) the result is (0, 0, -1). A
// triangle without area would give NaN, as its cross product has no length to divide by.
Vec3 faceNormal(const Mesh& m, size_t tri) {
    const Vec3 a = m.vertices[m.triangles[3 * tri]], b = m.vertices[m.triangles[3 * tri + 1]],
               c = m.vertices[m.triangles[3 * tri + 2]];
    return glm::normalize(glm::cross(b - a, c - a));
}

TEST(MeshUtils_Billboard, FacesMinusZWithTangentsAlongX) {
    Mesh m = MeshUtils::Billboard();
    EXPECT_EQ(m.name, "Billboard");
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.triangles.size(), 6u);
    for (size_t t = 0; t < 2; ++t)
        EXPECT_TRUE(near3(faceNormal(m, t), {0, 0, -1}));
    ASSERT_EQ(m.normals.size(), 4u);
    ASSERT_EQ(m.tangents.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(near3(m.normals[i], {0, 0, -1}));
        EXPECT_TRUE(near3(Vec3(m.tangents[i]), {1, 0, 0}));
        // The w part carries just a sign, so it is compared exactly and either sign passes.
        EXPECT_EQ(std::abs(m.tangents[i].w), 1.f);
    }
    EXPECT_TRUE(near3(m.bounds.size(), {1, 1, 0}));
}

TEST(MeshUtils_Box, SpansTheSizeFacesOutwardsAndHoldsItsVolume) {
    Mesh m;
    MeshUtils::Box(m, {1, 2, 3});
    // Corners are not shared between faces, which lets each face have its own normals: 6 faces × 4
    // = 24 vertices, and 6 × 2 triangles × 3 = 36 indices.
    EXPECT_EQ(m.vertices.size(), 24u);
    EXPECT_EQ(m.triangles.size(), 36u);
    EXPECT_TRUE(near3(m.bounds.min(), {-0.5f, -1, -1.5f}));
    EXPECT_TRUE(near3(m.bounds.max(), {0.5f, 1, 1.5f}));
    EXPECT_NEAR(MeshUtils::GetVolume(m), 6.f, 1e-5f);
    for (size_t t = 0; t < 12; ++t) {
        // One corner is enough while the box is centred on the origin: on the face at x = 0.5 the
        // dot product is 0.5 for whichever corner is taken. For the box around x = 10 the same
        // check would fail on the face at x = 9.
        const Vec3 a = m.vertices[m.triangles[3 * t]];
        const Vec3 out = faceNormal(m, t);
        // Each face sits on a half-size plane and points away from the centre.
        EXPECT_GT(glm::dot(out, a), 0.f) << t;
    }
    Mesh off;
    MeshUtils::Box(off, {10, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(near3(off.bounds.center, {10, 0, 0}));
    EXPECT_NEAR(MeshUtils::GetVolume(off), 8.f, 1e-4f);
}

TEST(MeshUtils_GetVolume, IgnoresWindingAndTranslation) {
    Mesh inward;
    MeshUtils::Box(inward, {2, 2, 2});
    // Flipping the winding turns a signed volume into -8; the expected result is still 8.
    for (size_t i = 0; i < inward.triangles.size(); i += 3)
        std::swap(inward.triangles[i + 1], inward.triangles[i + 2]);
    EXPECT_NEAR(MeshUtils::GetVolume(inward), 8.f, 1e-5f);

    std::vector<Triangle3d> plain, moved;
    MeshUtils::ToTriangles(inward, plain);
    // The offset (5, 6, 7) must leave the points where they are, while the scale below doubles x.
    // A caller who needs moved triangles has to add the offset separately.
    MeshUtils::ToTriangles(inward, Matrix4x4Utils::Translate({5, 6, 7}), moved);
    ASSERT_EQ(plain.size(), 12u);
    ASSERT_EQ(moved.size(), 12u);
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_TRUE(near3(plain[i].pointB(), moved[i].pointB()));
    std::vector<Triangle3d> scaled;
    MeshUtils::ToTriangles(inward, glm::scale(Mat4(1.f), {2, 1, 1}), scaled);
    EXPECT_TRUE(near3(scaled[0].pointA(), inward.vertices[inward.triangles[0]] * Vec3(2, 1, 1)));
}

TEST(MeshUtils_Refusals, BadTrianglesAndMissingChannels) {
    Mesh m = MeshUtils::Billboard();
    std::vector<Triangle3d> out;
    Mesh partial = m;
    // Seven indices are two triangles and a leftover index.
    partial.triangles.push_back(0);
    EXPECT_THROW(MeshUtils::ToTriangles(partial, out), std::invalid_argument);
    EXPECT_THROW(MeshUtils::GetVolume(partial), std::invalid_argument);
    Mesh outside = m;
    // Four vertices allow indices 0 to 3, so 4 is the first past the end; -1 below tests the other
    // side.
    outside.triangles[4] = 4;
    EXPECT_THROW(MeshUtils::ToTriangles(outside, out), std::invalid_argument);
    EXPECT_THROW(MeshUtils::RecalculateTangents(outside), std::invalid_argument);
    outside.triangles[4] = -1;
    EXPECT_THROW(outside.recalculateNormals(), std::invalid_argument);
    Mesh noNormals = m;
    noNormals.normals.clear();
    EXPECT_THROW(MeshUtils::RecalculateTangents(noNormals), std::invalid_argument);
    Mesh noUv = m;
    // Being one uv short of the vertex count is already refused, not just an empty channel.
    noUv.uv.pop_back();
    EXPECT_THROW(MeshUtils::RecalculateTangents(noUv), std::invalid_argument);
}

TEST(MeshUtils_RecalculateTangents, SharedScratchDoesNotLeakBetweenMeshes) {
    Mesh box;
    MeshUtils::Box(box, {1, 2, 3});
    Mesh quad = MeshUtils::Billboard();
    // The builders' own tangents are the reference. Running 24, 4 and again 24 vertices would
    // expose sums left over from the mesh before, and the comparison is exact.
    const std::vector<Vec4> boxAlone = box.tangents, quadAlone = quad.tangents;
    MeshUtils::RecalculateTangents(box);
    MeshUtils::RecalculateTangents(quad);
    MeshUtils::RecalculateTangents(box);
    EXPECT_EQ(box.tangents, boxAlone);
    EXPECT_EQ(quad.tangents, quadAlone);
    for (size_t i = 0; i < box.tangents.size(); ++i)
        EXPECT_NEAR(glm::dot(Vec3(box.tangents[i]), box.normals[i]), 0.f, 1e-5f);
}

TEST(MeshUtils_RecalculateTangents, CollinearUvsAddNothing) {
    Mesh m = MeshUtils::Billboard();
    // A third triangle over vertices 0, 1, 2 with its uvs squashed onto a line.
    m.vertices.push_back({-0.5f, -0.5f, 0});
    m.vertices.push_back({0.5f, -0.5f, 0});
    m.vertices.push_back({0.5f, 0.5f, 0});
    // Taken in the order 4, 6, 5 the uv edges are (1, 1) and (0.5, 0.5), whose determinant 1 × 0.5
    // - 1 × 0.5 is 0. The tangent array is not extended here, so RecalculateTangents has to grow
    // it from 4 to 7.
    m.uv.insert(m.uv.end(), {{0, 0}, {0.5f, 0.5f}, {1, 1}});
    m.normals.insert(m.normals.end(), 3, Vec3(0, 0, -1));
    m.triangles.insert(m.triangles.end(), {4, 6, 5});
    MeshUtils::RecalculateTangents(m);
    // Nothing summed: a defined unit tangent perpendicular to the normal, not NaN.
    for (size_t i = 4; i < 7; ++i) {
        EXPECT_NEAR(glm::length(Vec3(m.tangents[i])), 1.f, 1e-5f);
        EXPECT_NEAR(glm::dot(Vec3(m.tangents[i]), m.normals[i]), 0.f, 1e-5f);
    }
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(near3(Vec3(m.tangents[i]), {1, 0, 0}));
}

TEST(MeshUtils_SplitQuad, AlongTheShorterDiagonal) {
    Triangle3d t1, t2;
    MeshUtils::SplitQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, t1, t2);  // equal diagonals
    EXPECT_TRUE(near3(t1.pointC(), {0, 1, 0}));
    EXPECT_TRUE(near3(t2.pointA(), {1, 0, 0}));
    // Here a-c measures √1.25, about 1.12, and b-d √9.25, about 3.04, so both triangles contain c.
    // In the tie above the cut runs from b to d instead.
    MeshUtils::SplitQuad({0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}, t1, t2);  // a-c shorter
    EXPECT_TRUE(near3(t1.pointC(), {1, 0.5f, 0}));
    EXPECT_TRUE(near3(t2.pointB(), {1, 0.5f, 0}));
}

TEST(Matrix4x4Utils, TranslateRotateFromNormal) {
    EXPECT_TRUE(near3(Vec3(Matrix4x4Utils::Translate({1, 2, 3}) * Vec4(1, 1, 1, 1)), {2, 3, 4}));
    // The arguments are forward, then up: z lands on x and y stays. A w of 0 keeps translation out
    // of the result.
    const Mat4 r = Matrix4x4Utils::Rotate({1, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(near3(Vec3(r * Vec4(0, 0, 1, 0)), {1, 0, 0}));
    EXPECT_TRUE(near3(Vec3(r * Vec4(0, 1, 0, 0)), {0, 1, 0}));
    // The second normal is the z axis itself, where a side axis built as a cross product with z
    // would vanish.
    for (Vec3 n : {Vec3(0, 1, 0), Vec3(0, 0, 1), glm::normalize(Vec3(1, 2, -3))}) {
        const Mat4 m = Matrix4x4Utils::FromNormal(n);
        EXPECT_TRUE(near3(Vec3(m * Vec4(0, 1, 0, 0)), n));
        EXPECT_NEAR(glm::dot(Vec3(m * Vec4(0, 0, 1, 0)), n), 0.f, 1e-5f);
    }
}

TEST(Mesh_CopyTo, FillsTheEngineMeshRenderer) {
    engine::testkit::CoreEngine core;
    auto* go = engine::GameObject::create("quad");
    auto* renderer = go->addComponent<engine::MeshRenderer>();
    // The temporary mesh is gone after this statement, so the renderer must hold its own copy of
    // the data.
    MeshUtils::Billboard().copyTo(*renderer);
    ASSERT_EQ(renderer->vertices.size(), 4u);
    EXPECT_EQ(renderer->indices, (std::vector<int>{0, 2, 1, 0, 3, 2}));
    EXPECT_TRUE(near2(renderer->vertices[2].uv, {1, 1}));
    EXPECT_TRUE(renderer->hasBounds());
}

}  // namespace
