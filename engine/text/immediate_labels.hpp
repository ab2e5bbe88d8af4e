#pragma once
// Immediate-mode labels: call drawLabel any time during a tick and the text is drawn over every
// camera, in the render system's screen overlay, by the next rendered frame of this tick or the
// next; then it is forgotten. Without a render system labels are dropped. Positions and sizes
// are screen pixels with the origin at the top-left corner and y down, the way immediate
// interface passes measure. Rasterised texts are reused while they are drawn every frame.
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/text/text_layout.hpp"

namespace engine {

struct ImmediateLabelStyle {
    int fontSize = 14;  // pixels
    Color color = Color::white();
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
};

/// Draws rich text inside `screenRect` (x, y: its top-left corner), aligned within it.
void drawLabel(Rect screenRect, std::string_view text, const ImmediateLabelStyle& style = {});
/// Draws rich text with its top-left corner at `screenPos`.
void drawLabel(Vec2 screenPos, std::string_view text, const ImmediateLabelStyle& style = {});
/// Labels queued for the next rendered frame in this tick (tests).
int immediateLabelCount();

}  // namespace engine
