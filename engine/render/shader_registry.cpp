#include "engine/render/shader_registry.hpp"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.hpp"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, BlendMode> modes{
        {"BlendVertexColor", BlendMode::Alpha},
        {"Sprites/Default", BlendMode::Alpha},
        {"Transparent", BlendMode::Alpha},
        {"Additive", BlendMode::Additive},
        {"AddVertexColor", BlendMode::Additive},
        {"Multiply", BlendMode::Multiply},
        {"Premultiplied", BlendMode::Premultiplied},
        {"SolidVertexColor", BlendMode::Opaque},
        {"Opaque", BlendMode::Opaque},
    };
    std::unordered_set<std::string> warned;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

BlendMode ShaderRegistry::blendMode(std::string_view shaderName) {
    Registry& r = registry();
    auto it = r.modes.find(std::string(shaderName));
    if (it != r.modes.end()) return it->second;
    if (r.warned.insert(std::string(shaderName)).second)
        logWarning(LogModule::Render, "ShaderRegistry: unknown shader '" + std::string(shaderName) +
                                          "', drawing with alpha blending");
    return BlendMode::Alpha;
}

bool ShaderRegistry::contains(std::string_view shaderName) {
    return registry().modes.count(std::string(shaderName)) != 0;
}

void ShaderRegistry::add(std::string shaderName, BlendMode mode) {
    registry().modes[std::move(shaderName)] = mode;
}

}  // namespace engine
