#pragma once
// Rectangle operations. "Top" is the minimum y (the downward-growing screen convention), so
// GetTopLeft is (xMin, yMin) and GetBottomRight (xMax, yMax).
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

class RectExtensions {
public:
    /// A negative width or height flipped to positive, the rectangle covering the same area.
    static Rect Abs(Rect rect);
    /// The point clamped into Abs(rect).
    static Vec2 Clamp(Rect rect, Vec2 point);
    /// `other` cut down to rect (both corners clamped).
    static Rect Clamp(Rect rect, Rect other);
    /// Grown to hold the point: xMin, then xMax (keeping the other edge), then the same for y.
    static Rect Encapsulate(Rect rect, Vec2 point);
    static Rect Encapsulate(Rect rect, Vec2 pointA, Vec2 pointB);
    static Rect Encapsulate(Rect rect, Rect other);
    static Vec2 GetTopLeft(Rect rect) { return {rect.xMin(), rect.yMin()}; }
    static Vec2 GetTopRight(Rect rect) { return {rect.xMax(), rect.yMin()}; }
    static Vec2 GetBottomLeft(Rect rect) { return {rect.xMin(), rect.yMax()}; }
    static Vec2 GetBottomRight(Rect rect) { return {rect.xMax(), rect.yMax()}; }

    RectExtensions() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Extensions
