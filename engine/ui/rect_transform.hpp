#pragma once
// Layout rectangle of a canvas element, beside the object's Transform. The anchored position is
// the Transform's local x and y (so moves and tweens of the transform move the element); the
// Transform's local scale scales the element about its pivot. Rotation is ignored.
#include <array>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ENGINE_TYPE(RectTransform, Component)

    /// Normalised corners of the parent rectangle the element is anchored to.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// Normalised point of the element that sits at the anchored position.
    Vec2 pivot{0.5f, 0.5f};
    /// Size added to the anchors' span, in the parent's units.
    Vec2 sizeDelta{100.f, 100.f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    /// Size in own units: anchor span of the parent plus sizeDelta.
    Vec2 size() const;
    /// Own rectangle relative to the pivot, in own units.
    Rect rect() const;
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    /// Axis-aligned screen rectangle (pixels, origin bottom-left).
    Rect screenRect() const;
    /// Screen pixels per own unit.
    Vec2 screenScale() const;
    /// Own point (relative to the pivot) to screen pixels.
    Vec2 toScreen(Vec2 local) const;
    bool containsScreenPoint(Vec2 screenPx) const { return screenRect().contains(screenPx); }

    /// Nearest RectTransform above (null at the canvas root).
    RectTransform* parentRect() const;
    /// The canvas this element lays out under (on itself or an ancestor); null when none.
    Canvas* canvas() const;
};

}  // namespace engine
