#pragma once
// Blend modes stand in for shaders: a shader is known by name and gives a blend mode.
#include <string>
#include <string_view>

#include "engine/render/renderer.hpp"

namespace engine {

class ShaderRegistry {
public:
    /// Blend mode of a shader name; an unknown name logs one line (once per name) and gives Alpha.
    static BlendMode blendMode(std::string_view shaderName);
    /// True when the name is registered.
    static bool contains(std::string_view shaderName);
    /// Adds or replaces a shader name.
    static void add(std::string shaderName, BlendMode mode);
};

}  // namespace engine
