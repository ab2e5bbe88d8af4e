#pragma once
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

class RectUtils {
public:
    /// The rectangle (min.x, min.y, max.x - min.x, max.y - min.y); the ends are not reordered.
    static Rect MinMaxRect(Vec2 min, Vec2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }

    RectUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
