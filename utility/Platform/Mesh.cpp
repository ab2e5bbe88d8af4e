/*
 * Checks a triangle mesh, derives its normals and bounds from the vertex positions, and copies it
 * into an engine renderer. Normals and bounds are not updated when vertices change; the
 * recalculate methods must be called again.
 */
#include "utility/Platform/Mesh.hpp"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "utility/Platform/Rotations.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

void Mesh::validateTriangles() const {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("Mesh '" + name + "': triangle index count " +
                                    std::to_string(triangles.size()) + " is not a multiple of 3");
    const int count = static_cast<int>(vertices.size());
    for (int index : triangles)
        if (index < 0 || index >= count)
            throw std::invalid_argument("Mesh '" + name + "': triangle index " +
                                        std::to_string(index) + " is outside the " +
                                        std::to_string(count) + " vertices");
}

void Mesh::recalculateNormals() {
    // Must come first: the loop below indexes vertices unchecked, and a throw here leaves the old
    // normals untouched.
    validateTriangles();
    normals.assign(vertices.size(), Vec3(0.f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
        // larger triangles weigh more in a shared vertex's normal.
        Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals)
        n = normalizedOrZero(n);
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds{};
        return;
    }
    // Seeding from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vec3 mn = vertices[0], mx = vertices[0];
    for (const Vec3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds = Bounds::fromMinMax(mn, mx);
}

void Mesh::copyTo(engine::MeshRenderer& renderer) const {
    renderer.vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        renderer.vertices[i].position = vertices[i];
        // The uv list may be shorter than the vertex list; the rest get (0, 0).
        renderer.vertices[i].uv = i < uv.size() ? uv[i] : Vec2(0.f);
        renderer.vertices[i].color = Color::white();
    }
    renderer.indices = triangles;
}

}  // namespace Wyvrel::WyvrelCommon::Platform
