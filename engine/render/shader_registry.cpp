/*
 * Maps shader names to blend modes through one process-wide table, seeded with built-in names and
 * extended or overridden at run time. Lookups and additions share that table and its linear
 * search, and a name with no match falls back to alpha blending instead of failing.
 */
#include "engine/render/shader_registry.hpp"

#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {

namespace {
struct Registry {
    // A handful of names, asked once per draw: a scan of views beats hashing a new string.
    std::vector<std::pair<std::string, BlendMode>> modes{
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

    // The pointer aims into the vector, so a later append may leave it dangling; callers use it at
    // once and don't keep it. Names must match exactly, case included.
    BlendMode* find(std::string_view name) {
        for (auto& [n, mode] : modes)
            if (n == name) return &mode;
        return nullptr;
    }
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

BlendMode ShaderRegistry::blendMode(std::string_view shaderName) {
    Registry& r = registry();
    if (const BlendMode* mode = r.find(shaderName)) return *mode;
    // insert reports true only the first time a name comes in, so an unknown shader drawn every
    // frame logs once.
    if (r.warned.insert(std::string(shaderName)).second)
        logWarning(LogModule::Render, "ShaderRegistry: unknown shader '" + std::string(shaderName) +
                                          "', drawing with alpha blending");
    return BlendMode::Alpha;
}

bool ShaderRegistry::contains(std::string_view shaderName) {
    return registry().find(shaderName) != nullptr;
}

void ShaderRegistry::add(std::string shaderName, BlendMode mode) {
    Registry& r = registry();
    if (BlendMode* known = r.find(shaderName))
        *known = mode;
    else
        r.modes.emplace_back(std::move(shaderName), mode);
}

}  // namespace engine
