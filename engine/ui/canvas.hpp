#pragma once
// Screen-space canvas: the root of a tree of RectTransforms laid out in canvas units over the
// whole screen. One canvas unit is scaleFactor() screen pixels. Graphics under it are drawn by
// whichever camera renders their object's render layer (screen pixels are turned into that
// camera's world), ordered by the canvas's sorting layer and order, then by hierarchy.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Canvas : public Component {
    ENGINE_TYPE(Canvas, Component)

    Canvas();
    ~Canvas() override;

    /// With both components above 0 the scale follows the screen (see scaleFactor()).
    Vec2 referenceSize{0.f, 0.f};
    /// 0 matches the reference width, 1 the height, between blends them (log scale).
    float matchWidthOrHeight = 0.f;
    /// Pixels per canvas unit when referenceSize is unset.
    float fixedScale = 1.f;
    std::string sortingLayerName = "Default";
    /// Canvases with a higher order draw above and take the pointer first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit (> 0).
    float scaleFactor() const;
    /// The screen in canvas units, origin bottom-left.
    Rect rect() const;

    /// Canvases on active objects, topmost first (order, then later created first).
    static std::vector<Canvas*> allByPriority();
};

}  // namespace engine
