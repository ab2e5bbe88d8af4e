/*
 * Normalises, clamps and grows rectangles passed by value, so a caller's rectangle never changes.
 * Clamping runs the bounding rectangle through Abs first and therefore accepts negative sizes
 * there, while the Encapsulate overloads reduce to the one-point form, which moves one edge at a
 * time.
 */
#include "utility/Extensions/RectExtensions.hpp"

#include "utility/Utils/RectUtils.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Extensions {

using Utils::WyvrelMathUtils;

namespace {
// Moving one edge keeps the opposite edge where it was.
void setXMin(Rect& r, float v) {
    // Read before x changes, since the right edge is derived from x and width.
    float xMax = r.xMax();
    r.x = v;
    r.width = xMax - v;
}
void setXMax(Rect& r, float v) {
    r.width = v - r.x;
}
void setYMin(Rect& r, float v) {
    float yMax = r.yMax();
    r.y = v;
    r.height = yMax - v;
}
void setYMax(Rect& r, float v) {
    r.height = v - r.y;
}
}  // namespace

Rect RectExtensions::Abs(Rect rect) {
    if (rect.width < 0.f) {
        // x = 5, width = -3 becomes x = 2, width = 3; x has to move while width is still negative.
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.f) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

Vec2 RectExtensions::Clamp(Rect rect, Vec2 point) {
    Rect r = Abs(rect);
    return {WyvrelMathUtils::Clamp(point.x, r.xMin(), r.xMax()),
            WyvrelMathUtils::Clamp(point.y, r.yMin(), r.yMax())};
}

Rect RectExtensions::Clamp(Rect rect, Rect other) {
    Vec2 mn{other.xMin(), other.yMin()};
    Vec2 mx{other.xMax(), other.yMax()};
    // When the two do not overlap on an axis, both corners land on the same edge and the result
    // has zero size there.
    return Utils::RectUtils::MinMaxRect(Clamp(rect, mn), Clamp(rect, mx));
}

Rect RectExtensions::Encapsulate(Rect rect, Vec2 point) {
    setXMin(rect, WyvrelMathUtils::Min(point.x, rect.xMin()));
    setXMax(rect, WyvrelMathUtils::Max(point.x, rect.xMax()));
    setYMin(rect, WyvrelMathUtils::Min(point.y, rect.yMin()));
    setYMax(rect, WyvrelMathUtils::Max(point.y, rect.yMax()));
    return rect;
}

Rect RectExtensions::Encapsulate(Rect rect, Vec2 pointA, Vec2 pointB) {
    return Encapsulate(Encapsulate(rect, pointA), pointB);
}

Rect RectExtensions::Encapsulate(Rect rect, Rect other) {
    return Encapsulate(rect, Vec2{other.xMin(), other.yMin()}, Vec2{other.xMax(), other.yMax()});
}

}  // namespace Wyvrel::WyvrelCommon::Extensions
