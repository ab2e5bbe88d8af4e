#pragma once
// Internal: debug lines and immediate-mode shapes waiting for the next rendered frame.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/debug_draw.hpp"
#include "engine/render/renderer.hpp"

namespace engine::detail {

struct DebugLine {
    Vec3 from, to;
    Color color;
    double expiresAt = 0;  // unscaled seconds; drawn by every render up to and including then
};

struct ImmediateBatch {
    ImmediatePrimitive primitive = ImmediatePrimitive::Lines;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::vector<RenderVertex> vertices;
};

struct OverlayStore {
    std::vector<DebugLine> lines;
    std::vector<ImmediateBatch> batches;
    bool open = false;
    ImmediateBatch current;
    Color color = Color::white();
    Vec2 uv{0.f};
    Mat4 matrix{1.f};
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    double now = 0;  // unscaled time of the last render step
};

/// The overlay of the current render system; null without one.
OverlayStore* currentOverlay();

}  // namespace engine::detail
