/*
 * Gathers the lowest and highest coordinates of points or boxes and hands them to MinMax, which
 * turns the pair into a Bounds. The transformed box works the same way on the input's moved
 * corners, and the mesh overload only picks the box to start from.
 */
#include "utility/Utils/BoundsUtils.hpp"

#include <glm/common.hpp>

#include "utility/Platform/Mesh.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

Bounds BoundsUtils::MinMax(Vec3 min, Vec3 max) {
    // Bounds is filled with its centre and half its size: min (0, 0, 0) and max (4, 2, 2) give (2,
    // 1, 1) for both.
    return Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

Bounds BoundsUtils::GetBounds(const std::vector<Vec3>& positions) {
    if (positions.empty()) return Bounds{};
    // Seeded from the first position, not from zero, which would stretch the box to the origin: x
    // values 5 and 7 must give 5..7, not 0..7.
    Vec3 mn = positions[0], mx = positions[0];
    for (const Vec3& p : positions) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return MinMax(mn, mx);
}

Bounds BoundsUtils::CombineBounds(const std::vector<Bounds>& bounds) {
    if (bounds.empty()) return Bounds{};
    Vec3 mn = bounds[0].min(), mx = bounds[0].max();
    for (const Bounds& b : bounds) {
        mn = glm::min(mn, b.min());
        mx = glm::max(mx, b.max());
    }
    return MinMax(mn, mx);
}

void BoundsUtils::GetCorners(const Bounds& bounds, std::vector<Vec3>& corners) {
    const Vec3 n = bounds.min(), x = bounds.max();
    corners.resize(8);
    corners[0] = {n.x, n.y, n.z};
    corners[1] = {x.x, n.y, n.z};
    corners[2] = {x.x, n.y, x.z};
    corners[3] = {n.x, n.y, x.z};
    corners[4] = {x.x, x.y, x.z};
    corners[5] = {x.x, x.y, n.z};
    corners[6] = {n.x, x.y, n.z};
    corners[7] = {n.x, x.y, x.z};
}

Bounds BoundsUtils::AABB(const Bounds& input, const Mat4& transform) {
    // All eight corners: two opposite ones are enough only without rotation, and a mirrored
    // axis would come out with a negative size.
    const Vec3 n = input.min(), x = input.max();
    Vec3 mn(0.f), mx(0.f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the end on each axis: i = 5 (binary 101) takes max x, min
        // y, max z.
        Vec3 c((i & 1) ? x.x : n.x, (i & 2) ? x.y : n.y, (i & 4) ? x.z : n.z);
        // w = 1 lets the matrix's translation act; the resulting w is dropped without a divide, so
        // the matrix is expected to be affine.
        Vec3 p = Vec3(transform * Vec4(c, 1.f));
        if (i == 0) {
            mn = mx = p;
        } else {
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
    }
    return MinMax(mn, mx);
}

Bounds BoundsUtils::AABB(const Platform::Mesh* mesh, const Mat4& transform) {
    return AABB(mesh ? mesh->bounds : Bounds{}, transform);
}

Vec3 BoundsUtils::FindBase(const Bounds& bounds) {
    return {bounds.center.x, bounds.min().y, bounds.center.z};
}

}  // namespace Wyvrel::WyvrelCommon::Utils
