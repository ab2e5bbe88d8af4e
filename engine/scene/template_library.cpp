// The template library: templates loaded by key from "prefabs/KEY.json" and kept for reuse.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/template_node.hpp"

namespace engine {

TemplateLibrary& TemplateLibrary::global() {
    return engineLocal<TemplateLibrary>();
}

// Reads and parses the file without storing the result; get() does that. Both the bare key and
// folder + key must pass isSafeKey, since the joined string is what loadText receives.
std::shared_ptr<Template> TemplateLibrary::load(const std::string& key, std::string_view folder) {
    std::string full = std::string(folder) + key;
    if (!Resources::isSafeKey(key) || !Resources::isSafeKey(full)) {
        logError(LogModule::Scene, "templates: refused key '" + key + "'");
        return nullptr;
    }
    auto text = Resources::loadText(full, {".json"});
    if (!text) return nullptr;
    return Template::fromText(*text, full + ".json", key);
}

std::shared_ptr<Template> TemplateLibrary::get(const std::string& key) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Parsing may call get() for nested templates and add entries to cache_, so no iterator is
    // kept across load(). A failed load is not stored, and the next call tries again.
    auto t = load(key);
    if (t) cache_[key] = t;
    return t;
}

namespace {
// Walks depth first, a node's components before its children. A nested node carries no components
// of its own, so the walk continues in the template it refers to.
void visit(const TemplateNode& n,
           const std::function<void(const TypeInfo&, const Template::FieldValues&)>& fn) {
    if (n.nested) {
        n.nested->forEachComponent(fn);
        return;
    }
    for (const ComponentSpec& c : n.components)
        if (c.type) fn(*c.type, c.values);
    for (const auto& child : n.children)
        if (child) visit(*child, fn);
}
}  // namespace

void Template::forEachComponent(
    const std::function<void(const TypeInfo&, const FieldValues&)>& fn) const {
    if (const TemplateNode* root = rootNode()) visit(*root, fn);
}

void TemplateLibrary::clear() {
    cache_.clear();
}

GameObject* instantiate(const std::string& key, Transform* parent) {
    auto t = TemplateLibrary::global().get(key);
    if (!t) {
        logError(LogModule::Scene, "instantiate: template '" + key + "' not found");
        return nullptr;
    }
    std::string name = key + "(Clone)";
    // The copy is built and activated without a parent, so its awake and onEnable run before it is
    // attached.
    GameObject* go = t->instantiate(nullptr, &name);
    if (go && parent) go->transform().setParent(parent, false);
    return go;
}

}  // namespace engine
