#pragma once
// The engine's value types under the names the library uses. A rectangle is (x, y) = its
// minimum corner plus width and height; a box ("bounds") is a centre plus half sizes.
#include "engine/core/math.hpp"

namespace Wyvrel::WyvrelCommon {

using engine::Bounds;
using engine::Color;
using engine::Mat4;
using engine::Quat;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

}  // namespace Wyvrel::WyvrelCommon
