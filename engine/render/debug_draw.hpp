#pragma once
// Developer drawing: timed debug lines and an immediate-mode shape recorder, both in world
// space, drawn by the main camera on top of its renderers. Without a render system they are
// dropped silently.
#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace debug {
/// A line for `duration` unscaled seconds (0: the next rendered frame only).
void drawLine(Vec3 from, Vec3 to, Color color = Color::white(), float durationSeconds = 0.f);
/// A line from `start` to `start + direction`.
void drawRay(Vec3 start, Vec3 direction, Color color = Color::white(), float durationSeconds = 0.f);
}  // namespace debug

enum class ImmediatePrimitive { Lines, Triangles, Quads };

/// Immediate-mode shapes for the next rendered frame: begin, colour/texCoord/vertex..., end.
/// Vertices go through the current matrix; lines are one pixel wide.
class Immediate {
public:
    /// Starts a primitive; a begin without end is closed (and logged) by the next begin.
    static void begin(ImmediatePrimitive primitive);
    static void end();
    static void color(Color c);
    static void texCoord(Vec2 uv);
    static void vertex(Vec3 position);
    /// Texture for the following primitives (null: untextured).
    static void setTexture(const Texture* texture);
    static void setBlend(BlendMode blend);
    /// Model matrix applied to following vertices (identity by default, reset every frame).
    static void loadMatrix(const Mat4& m);
    static void loadIdentity();
    /// Shapes recorded and not yet drawn.
    static int pendingVertexCount();
};

}  // namespace engine
