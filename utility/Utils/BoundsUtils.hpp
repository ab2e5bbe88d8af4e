#pragma once
// Axis-aligned boxes: building, combining, corners, and the box around a transformed box.
// The array-filling calls take the caller's vector and resize it in place.
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Platform {
class Mesh;
}

namespace Wyvrel::WyvrelCommon::Utils {

class BoundsUtils {
public:
    /// Centre (min + max) / 2 and size max - min; the ends are not reordered.
    static Bounds MinMax(Vec3 min, Vec3 max);
    /// The smallest box holding every position; the zero box for none.
    static Bounds GetBounds(const std::vector<Vec3>& positions);
    /// The smallest box holding every box; the zero box for none.
    static Bounds CombineBounds(const std::vector<Bounds>& bounds);
    /// Resizes corners to 8: the bottom face (min y) n-n-n, x-n-n, x-n-x, n-n-x, then the top
    /// face x-x-x, x-x-n, n-x-n, n-x-x (n = min, x = max per axis).
    static void GetCorners(const Bounds& bounds, std::vector<Vec3>& corners);
    /// The axis-aligned box around the input's eight corners moved by the matrix (as points).
    static Bounds AABB(const Bounds& input, const Mat4& transform);
    /// The same for a mesh's own bounds; a missing mesh counts as the zero box.
    static Bounds AABB(const Platform::Mesh* mesh, const Mat4& transform);
    /// The middle of the bottom face: (centre.x, min.y, centre.z).
    static Vec3 FindBase(const Bounds& bounds);

    BoundsUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
