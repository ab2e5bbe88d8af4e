#pragma once
// Compiled form of a template tree (private to engine/scene).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

class Template;

struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, Value>> values;
};

struct TemplateNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    int renderLayer = 0;
    bool active = true;
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<TemplateNode>> children;
    // Levels of objects from this node down, nested templates included (a leaf is 1).
    int height = 1;

    // A child that instantiates another template, with the overrides written beside it.
    std::shared_ptr<Template> nested;
    bool overrideName = false, overrideTag = false, overrideLayer = false;
    bool overrideRenderLayer = false, overrideActive = false;
    bool overridePosition = false, overrideRotation = false, overrideScale = false;
};

}  // namespace engine
