#pragma once
// A mesh as the library builds and measures it: positions, one uv channel, a triangle index
// list (three per triangle), normals, tangents and bounds, all in the mesh's own space. It is a
// value; copy it into an engine::MeshRenderer to show it.
#include <string>
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace engine {
class MeshRenderer;
}

namespace Wyvrel::WyvrelCommon::Platform {

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    /// Set by recalculateBounds (or by hand: an empty mesh may still have bounds).
    Bounds bounds;

    /// Throws std::invalid_argument unless the index count is a multiple of 3 and every index
    /// names a vertex.
    void validateTriangles() const;
    /// Per vertex: the normalised sum of (b - a) × (c - a) of the triangles that use it (zero for
    /// a vertex no triangle uses). Throws as validateTriangles does.
    void recalculateNormals();
    /// The smallest box holding every vertex; the zero box without vertices.
    void recalculateBounds();
    /// Replaces the renderer's vertices (positions, uvs, white) and indices with this mesh.
    void copyTo(engine::MeshRenderer& renderer) const;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
