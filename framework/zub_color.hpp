#pragma once
// Colour helpers of `zub`: tints and alphas of toolkit sprites, sliced sprites and rich text,
// hexadecimal colour text, gradient sampling and shader switching by name. A none sprite or
// object changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class Transform;
class SpriteBase;
}  // namespace engine

namespace zub {

/// An 8-bit colour (0..255 per component).
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// A colour ramp over 0..1: keys by time, blended linearly, held flat before the first and
/// after the last key; opaque white without keys.
struct Gradient {
    std::vector<std::pair<float, engine::Color>> keys;
    engine::Color evaluate(float t) const;
};

/// Colour = (tint red, green, blue, tint alpha x the sprite's current alpha).
void tint(engine::SpriteBase* sprite, engine::Color tint);
/// Keeps red, green and blue; alpha = value.
void setalpha(engine::SpriteBase* sprite, float value);
/// The same for every sprite, sliced sprite and rich text of the object and its active
/// descendants.
void setalpha(engine::GameObject* o, float value);
/// The object's own toolkit sprite (not a child's) takes the colour.
void setcolor(engine::GameObject* o, engine::Color c);
void setcolor(engine::Transform* t, engine::Color c);
/// The colour (1, 1, 1, value).
engine::Color alpha(float value);
/// Six (RGB) or eight (RGBA) hexadecimal digits, "0x" and "#" ignored; other lengths from six up
/// read the first six with full alpha. Fewer digits or a non-hex digit are traced and give
/// opaque white.
engine::Color hex2color(std::string_view text);
/// Six upper-case hexadecimal digits, red, green, blue (alpha left out).
std::string color2hex(Color32 c);
/// The gradient at ((game seconds since start-up mod duration) / duration), clamped to 0..1;
/// the gradient's start for a duration of 0 or less.
engine::Color getgradientcolor(const Gradient& gradient, float duration);
/// The sprite draws with the shader of that name; an empty name does nothing, an unknown one is
/// traced and changes nothing.
void switchshader(engine::SpriteBase* sprite, std::string_view shadername);

}  // namespace zub
