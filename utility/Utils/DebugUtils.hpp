#pragma once
// Developer output: joined values written to the engine's log, and shapes drawn as the
// engine's timed debug lines (colour, then how many seconds the line stays).
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "utility/Platform/EngineTypes.hpp"
#include "utility/Platform/Mesh.hpp"
#include "utility/Platform/Physics3D.hpp"
#include "utility/Utils/Shapes/Line2d.hpp"
#include "utility/Utils/Shapes/Line3d.hpp"
#include "utility/Utils/Shapes/Triangle3d.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class DebugUtils {
public:
    /// "null" for a null pointer, else the item's own text form (a pointer's target's).
    template <class T>
    static std::string GetObjectString(const T& item);
    static std::string GetObjectString(std::nullptr_t) { return "null"; }
    static std::string GetObjectString(const char* item) { return item ? item : "null"; }
    /// The items' texts joined by ", " on one log line (an empty line for none).
    template <class... T>
    static void Log(const T&... items) {
        LogJoined({GetObjectString(items)...});
    }
    static void LogJoined(const std::vector<std::string>& texts);
    /// From the hit point: the normal in red, back along the direction in green, and with
    /// reflection the reflected direction in blue. Rays are as long as the vectors.
    static void RaycastHitLines(const Platform::RaycastHit& hit, Vec3 direction, bool reflection, float duration);
    /// In the z = 0 plane.
    static void DrawLine(const Shapes::_2d::Line2d& line, Color color, float duration);
    static void DrawLine(const Shapes::_3d::Line3d& line, Color color, float duration);
    /// Three lines through position along the rotated axes, each as long as the scale on its axis.
    static void DrawCross(Vec3 position, Quat rotation, Vec3 scale, Color color, float duration);
    static void DrawTriangle(const Shapes::_3d::Triangle3d& triangle, Color color, float duration);
    static void DrawTriangle(Vec3 pointA, Vec3 pointB, Vec3 pointC, Color color, float duration);
    /// Top, bottom, left, right edge (top = minimum y), in the z = 0 plane.
    static void DrawRect(const Rect& rect, Color color, float duration);
    /// The twelve edges: bottom face, top face, then the uprights.
    static void DrawBounds(const Bounds& bounds, Color color, float duration);
    /// A ray along each vertex normal, in the mesh's own space.
    static void DrawNormals(const Platform::Mesh& mesh, Color color, float duration);

    DebugUtils() = delete;
};

template <class T>
std::string DebugUtils::GetObjectString(const T& item) {
    std::ostringstream out;
    if constexpr (std::is_pointer_v<T>) {
        if (!item) return "null";
        out << *item;
    } else {
        out << item;
    }
    return out.str();
}

}  // namespace Wyvrel::WyvrelCommon::Utils
