#pragma once
// Templates (prefabs/KEY.json) and the object trees they describe. A template is parsed once
// into a compiled tree (fields checked against the type registry; template_parse.cpp) and then
// instantiated as often as needed (template_build.cpp); the library caches them by key
// (template_library.cpp). JSON form of one object:
//
//   { "name": "coin", "tag": "bigbonus", "layer": 0, "renderLayer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": 0 | [x, y, z], "scale": 1 | [x, y, z],
//     "components": [ { "type": "Sprite", "picture": "coin1", "color": "#FFFFFFFF" } ],
//     "children": [ ... ] }
//
// A child may instead be { "template": "KEY", ...overrides of name, tag, layer, renderLayer,
// active and the transform }. Field values: numbers, strings, booleans, arrays for vectors,
// "#RRGGBB[AA]" or arrays for colours, refs {"ref": "child/path"} or {"ref": "path",
// "component": "Type"} ("" is the root), and event lists [{"target": "path", "method": "name",
// "arg": ...}]. Every error names the file and the place, and skips the bad object or field.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/value.hpp"

namespace engine {

struct TemplateNode;
struct FieldInfo;
struct TypeInfo;

class Template {
public:
    ~Template();
    /// Key it was loaded under ("" for inline trees).
    const std::string& key() const { return key_; }
    /// Name of the root object as written.
    const std::string& rootName() const;

    /// Parses one object tree. `source` names the file in error lines. Null on a fatal error
    /// (malformed JSON, root not an object); field-level errors are logged and skipped.
    static std::shared_ptr<Template> fromJson(const nlohmann::json& j, const std::string& source,
                                              std::string key = {});
    static std::shared_ptr<Template> fromText(std::string_view text, const std::string& source,
                                              std::string key = {});

    /// Builds a copy under `parent` (or at the root of the active scene), runs awake/onEnable
    /// for the whole tree, and returns its root. The root is named `rootName` when given. Safe
    /// inside every hook; the copy's start() comes with the next tick.
    GameObject* instantiate(Transform* parent = nullptr, const std::string* rootName = nullptr,
                            SceneId scene = 0) const;

    /// Builds every root of a scene, resolves references across them (absolute paths from the
    /// scene's roots), then runs awake/onEnable. Used by the scene loader.
    static std::vector<GameObject*> instantiateScene(
        const std::vector<std::shared_ptr<Template>>& roots, SceneId scene,
        const std::string& source);
    const TemplateNode* rootNode() const;

    /// Every component written in the tree, nested templates included: its type and the fields
    /// written for it. For readers that look ahead at content (e.g. which fonts labels use).
    using FieldValues = std::vector<std::pair<const FieldInfo*, Value>>;
    void forEachComponent(const std::function<void(const TypeInfo&, const FieldValues&)>& fn) const;

private:
    friend struct TemplateParser;
    std::string key_;
    std::unique_ptr<TemplateNode> root_;
};

/// Cache of templates loaded from "prefabs/KEY" under the resource root.
class TemplateLibrary {
public:
    /// The current engine's cache (a new engine loads afresh); one for the process while no
    /// engine exists.
    static TemplateLibrary& global();
    /// Loads (once) and returns the template; null when missing or broken (logged once per call).
    std::shared_ptr<Template> get(const std::string& key);
    /// Loads folder + key + ".json" without caching; null when missing, broken or refused (a key
    /// that would leave the resource folder), logged.
    static std::shared_ptr<Template> load(const std::string& key,
                                          std::string_view folder = "prefabs/");
    void clear();

private:
    std::unordered_map<std::string, std::shared_ptr<Template>> cache_;
};

/// Instantiates prefabs/KEY and names the copy KEY + "(Clone)"; null when missing.
GameObject* instantiate(const std::string& key, Transform* parent = nullptr);

}  // namespace engine
