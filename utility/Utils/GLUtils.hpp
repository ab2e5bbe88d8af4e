#pragma once
// Immediate-mode shapes. The caller opens the engine's immediate primitive before (quads for
// DrawQuad, lines for the others), sets the matrix and texture, and closes it after; these only
// emit vertices. s_DiscPoints is shared scratch (main thread only).
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class GLUtils {
public:
    static constexpr int DISC_POINTS = 60;

    /// Bottom-left, top-left, top-right, bottom-right of rect (top = minimum y), each after the
    /// same corner of uvs as its texture coordinate.
    static void DrawQuad(const Rect& rect, const Rect& uvs);
    static void DrawQuad(const Rect& rect) { DrawQuad(rect, Rect{0.f, 0.f, 1.f, 1.f}); }
    /// Vertex pairs (points[i], points[i - 1]) from i = 1: a line list joining the points.
    static void DrawPolyLine(const std::vector<Vec3>& points);
    /// Resizes dest to 60 points on an arc about normal, from `from` (scaled to radius) through
    /// `angle` degrees. A zero normal (or from) leaves every point at one place.
    static void SetDiscSectionPoints(std::vector<Vec3>& dest, Vec3 center, Vec3 normal, Vec3 from, float angle,
                                     float radius);
    /// The arc as 59 line segments.
    static void DrawWireArc(Vec3 center, Vec3 normal, Vec3 from, float angle, float radius);
    static void DrawCircle(Vec3 center, Vec3 normal, float radius);

    GLUtils() = delete;

private:
    static std::vector<Vec3> s_DiscPoints;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
