/*
 * Builds simple meshes, derives their tangents and splits meshes into triangles for measuring.
 * Both builders fill vertices, uvs and indices and then call finish, which recalculates the
 * normals before the tangents because the tangents are made perpendicular to them. GetVolume works
 * on the output of ToTriangles. The tangent and volume passes keep their working data in static
 * vectors, so calls must not overlap.
 */
#include "utility/Utils/MeshUtils.hpp"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

using Platform::Mesh;
using Shapes::_3d::Triangle3d;

std::vector<Vec3> MeshUtils::s_Tan1;
std::vector<Vec3> MeshUtils::s_Tan2;
std::vector<Vec4> MeshUtils::s_Tangents;
std::vector<Triangle3d> MeshUtils::s_VolumeTriangles;

namespace {
void finish(Mesh& mesh) {
    mesh.recalculateNormals();
    mesh.recalculateBounds();
    MeshUtils::RecalculateTangents(mesh);
}

// t made perpendicular to the unit normal n and normalised; any perpendicular when t lies
// along n (or is zero), (1, 0, 0) when n is zero too.
Vec3 orthoNormalTangent(Vec3 n, Vec3 t) {
    // Subtracting the part along n leaves the perpendicular part: n = (0, 0, 1) and t = (3, 0, 4)
    // give (3, 0, 0), normalised to (1, 0, 0).
    Vec3 r = Platform::normalizedOrZero(t - n * glm::dot(n, t));
    if (r != Vec3(0.f)) return r;
    r = Platform::normalizedOrZero(WyvrelMathUtils::Tangent(n));
    return r != Vec3(0.f) ? r : Vec3(1.f, 0.f, 0.f);
}
}  // namespace

Mesh MeshUtils::Billboard() {
    Mesh mesh;
    mesh.name = "Billboard";
    Billboard(mesh);
    return mesh;
}

void MeshUtils::Billboard(Mesh& mesh) {
    mesh.vertices = {{-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}};
    mesh.uv = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    // Both triangles are ordered so that cross(p2 - p1, p3 - p1) points along -z.
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    finish(mesh);
}

void MeshUtils::Box(Mesh& mesh, Vec3 size) {
    Box(mesh, Vec3(0.f), size);
}

void MeshUtils::Box(Mesh& mesh, Vec3 center, Vec3 size) {
    const Vec3 n = center - size * 0.5f, p = center + size * 0.5f;
    // Each face has four vertices of its own, 24 in all, because a corner needs a different normal
    // and uv on each of the three faces that meet there.
    mesh.vertices = {
        // bottom (y = n)
        {n.x, n.y, n.z}, {n.x, n.y, p.z}, {p.x, n.y, p.z}, {p.x, n.y, n.z},
        // top (y = p)
        {n.x, p.y, n.z}, {n.x, p.y, p.z}, {p.x, p.y, p.z}, {p.x, p.y, n.z},
        // back (z = n)
        {n.x, n.y, n.z}, {n.x, p.y, n.z}, {p.x, p.y, n.z}, {p.x, n.y, n.z},
        // front (z = p)
        {n.x, n.y, p.z}, {n.x, p.y, p.z}, {p.x, p.y, p.z}, {p.x, n.y, p.z},
        // left (x = n)
        {n.x, n.y, p.z}, {n.x, p.y, p.z}, {n.x, p.y, n.z}, {n.x, n.y, n.z},
        // right (x = p)
        {p.x, n.y, p.z}, {p.x, p.y, p.z}, {p.x, p.y, n.z}, {p.x, n.y, n.z},
    };
    mesh.uv = {
        {1, 0}, {1, 1}, {0, 1}, {0, 0},  // bottom
        {1, 1}, {1, 0}, {0, 0}, {0, 1},  // top
        {1, 1}, {1, 0}, {0, 0}, {0, 1},  // back
        {1, 0}, {1, 1}, {0, 1}, {0, 0},  // front
        {0, 0}, {0, 1}, {1, 1}, {1, 0},  // left
        {1, 0}, {1, 1}, {0, 1}, {0, 0},  // right
    };
    // The index pattern differs between faces because their vertex orders do; in each triangle
    // cross(p2 - p1, p3 - p1) points out of the box.
    mesh.triangles = {0,  2,  1,  0,  3,  2,  4,  5,  6,  7,  4,  6,  8,  9,  10, 10, 11, 8,
                      12, 14, 13, 14, 12, 15, 16, 17, 18, 18, 19, 16, 20, 22, 21, 22, 20, 23};
    finish(mesh);
}

void MeshUtils::RecalculateTangents(Mesh& mesh) {
    const size_t count = mesh.vertices.size();
    // All checks come before any work: the loops below index these arrays unchecked, and a mesh
    // that is refused keeps its old tangents.
    if (mesh.normals.size() != count)
        throw std::invalid_argument("Mesh '" + mesh.name + "': tangents need a normal per vertex");
    if (mesh.uv.size() != count)
        throw std::invalid_argument("Mesh '" + mesh.name + "': tangents need a uv per vertex");
    mesh.validateTriangles();

    s_Tan1.assign(count, Vec3(0.f));
    s_Tan2.assign(count, Vec3(0.f));
    s_Tangents.resize(count);
    const std::vector<int>& tris = mesh.triangles;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const int i1 = tris[i], i2 = tris[i + 1], i3 = tris[i + 2];
        const Vec3 p1 = mesh.vertices[i1], p2 = mesh.vertices[i2], p3 = mesh.vertices[i3];
        const Vec2 q1 = mesh.uv[i1], q2 = mesh.uv[i2], q3 = mesh.uv[i3];
        const Vec3 x1 = p2 - p1, x2 = p3 - p1;
        const float s1 = q2.x - q1.x, s2 = q3.x - q1.x;
        const float t1 = q2.y - q1.y, t2 = q3.y - q1.y;
        const float den = s1 * t2 - s2 * t1;
        // Collinear uvs give no direction: such a triangle adds nothing.
        const float r = WyvrelMathUtils::Approximately(den, 0.f) ? 0.f : 1.f / den;
        // Solves x1 = s1 * sdir + t1 * tdir and x2 = s2 * sdir + t2 * tdir for the directions in
        // which u and v grow. Edges (2, 0, 0) and (0, 3, 0) with uv steps (1, 0) and (0, 1) give
        // den = 1, sdir = (2, 0, 0) and tdir = (0, 3, 0).
        const Vec3 sdir = (x1 * t2 - x2 * t1) * r;
        const Vec3 tdir = (x2 * s1 - x1 * s2) * r;
        // The sums let triangles that share a vertex blend their directions; the length is
        // normalised later.
        for (int k : {i1, i2, i3}) {
            s_Tan1[k] += sdir;
            s_Tan2[k] += tdir;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const Vec3 n = Platform::normalizedOrZero(mesh.normals[i]);
        const Vec3 t = orthoNormalTangent(n, s_Tan1[i]);
        // The sign records handedness: cross(n, t) * w points to the side on which v grows, so
        // mirrored uvs give -1. A vertex with no contribution gets 1.
        const float w = glm::dot(glm::cross(n, t), s_Tan2[i]) < 0.f ? -1.f : 1.f;
        s_Tangents[i] = Vec4(t, w);
    }
    // Copied rather than moved, so the scratch vector keeps its storage for the next mesh.
    mesh.tangents = s_Tangents;
}

void MeshUtils::SplitQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Triangle3d& t1, Triangle3d& t2) {
    const Vec3 ac = a - c, bd = b - d;
    // Cuts along the shorter diagonal, and along b-d when they are equal. Both cuts keep the a, b,
    // c, d winding in each triangle.
    if (glm::dot(ac, ac) < glm::dot(bd, bd)) {
        t1 = Triangle3d(a, b, c);
        t2 = Triangle3d(a, c, d);
    } else {
        t1 = Triangle3d(a, b, d);
        t2 = Triangle3d(b, c, d);
    }
}

void MeshUtils::ToTriangles(const Mesh& mesh, std::vector<Triangle3d>& output) {
    ToTriangles(mesh, Mat4(1.f), output);
}

void MeshUtils::ToTriangles(const Mesh& mesh, const Mat4& transform,
                            std::vector<Triangle3d>& output) {
    // Has to come first, since corner uses the indices without checking them.
    mesh.validateTriangles();
    const std::vector<int>& tris = mesh.triangles;
    output.resize(tris.size() / 3);
    auto corner = [&](size_t i) { return Vec3(transform * Vec4(mesh.vertices[tris[i]], 0.f)); };
    for (size_t k = 0; k < output.size(); ++k)
        output[k] = Triangle3d(corner(3 * k), corner(3 * k + 1), corner(3 * k + 2));
}

float MeshUtils::GetVolume(const Mesh& mesh) {
    ToTriangles(mesh, s_VolumeTriangles);
    float sum = 0.f;
    for (const Triangle3d& t : s_VolumeTriangles)
        sum += t.SignedVolume();
    // The absolute value is taken after the sum, so that volumes of opposite sign can cancel; it
    // also makes the result the same for inward and outward winding.
    return std::fabs(sum);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
