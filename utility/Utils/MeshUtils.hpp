#pragma once
// Procedural meshes (a unit billboard quad, a 24-vertex box), per-vertex tangents, quad splits,
// triangles and the volume of a closed mesh. Triangles wind so that (b - a) × (c - a) points
// out of each face (towards -z for the billboard). Four shared scratch vectors live between
// calls (main thread only).
#include <vector>

#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Mesh.hpp"
#include "utility/Utils/Shapes/Triangle3d.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class MeshUtils {
public:
    /// The 16-bit index limit of a mesh (not enforced here).
    static constexpr int MAX_VERTS = 65535;

    /// A new mesh named "Billboard" filled by Billboard(mesh).
    static Platform::Mesh Billboard();
    /// The 1 x 1 quad in the z = 0 plane centred on the origin, with normals, bounds, tangents.
    static void Billboard(Platform::Mesh& mesh);
    static void Box(Platform::Mesh& mesh, Vec3 size);
    /// The axis-aligned box, 4 vertices per face, with normals, bounds and tangents.
    static void Box(Platform::Mesh& mesh, Vec3 center, Vec3 size);
    static Platform::Mesh Copy(const Platform::Mesh& mesh) { return mesh; }
    /// Per-vertex tangents (xyz, with the bitangent's handedness in w) from positions, uvs and
    /// normals. Throws std::invalid_argument without a normal and a uv per vertex, or with
    /// triangles Mesh::validateTriangles refuses.
    static void RecalculateTangents(Platform::Mesh& mesh);
    /// Splits the quad a-b-c-d along its shorter diagonal (b-d when they are equal).
    static void SplitQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Shapes::_3d::Triangle3d& t1,
                          Shapes::_3d::Triangle3d& t2);
    static void ToTriangles(const Platform::Mesh& mesh, std::vector<Shapes::_3d::Triangle3d>& output);
    /// Resizes output to a triangle per index triple, its corners multiplied by the matrix as
    /// directions (the translation is not applied). Throws as Mesh::validateTriangles does.
    static void ToTriangles(const Platform::Mesh& mesh, const Mat4& transform,
                            std::vector<Shapes::_3d::Triangle3d>& output);
    /// The enclosed volume of a closed mesh, whichever way its triangles face.
    static float GetVolume(const Platform::Mesh& mesh);

    MeshUtils() = delete;

private:
    static std::vector<Vec3> s_Tan1;
    static std::vector<Vec3> s_Tan2;
    static std::vector<Vec4> s_Tangents;
    static std::vector<Shapes::_3d::Triangle3d> s_VolumeTriangles;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
