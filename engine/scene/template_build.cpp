// Templates, second half: a compiled tree to objects. Objects and components are made with no
// hook running, fields are set and references resolved inside the copy, then the tree is
// activated (awake, onEnable) in one go.
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/template_node.hpp"
#include "engine/scene/tree_builder.hpp"

namespace engine {

namespace {

// One component whose fields wait until all objects of the copy exist. spec points into the
// template's node tree, so the template must stay alive until applyFields() is done. A null root
// marks a scene object, whose references are searched by name across the scene roots.
struct PendingFields {
    Component* component;
    const ComponentSpec* spec;
    GameObject* root;  // refs of this component resolve from here
};

// With sceneRoots, the first path segment picks a root by name and the rest is searched below it:
// "UI/Panel/Button" needs a live root "UI", then "Panel/Button" under it. Without sceneRoots the
// whole path is relative to root. Null when nothing matches.
GameObject* resolvePath(GameObject* root, const RefPath& p,
                        const std::vector<GameObject*>* sceneRoots) {
    if (p.path.empty() || p.path == ".") return root;
    if (sceneRoots) {
        std::string_view path = p.path;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* r : *sceneRoots) {
            if (!r->isAlive() || r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            // Root names may repeat, so a failed search goes on to the next root of the same name.
            if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    Transform* t = root->transform().find(p.path);
    return t ? &t->gameObject() : nullptr;
}

// Collects the components of one or more trees in pending_, then fills their fields in one pass.
// Call build() for each root, then applyFields(), then activate, so a reference can point to an
// object built later.
class InstanceBuilder {
public:
    InstanceBuilder(Engine& e, const std::string& source) : tree_(e), source_(source) {}

    // Creates the object for n and recurses into its children. With a null refRoot the new object
    // becomes the root its references resolve from. sceneRoot is passed down the tree and leaves
    // the pending root null instead.
    GameObject* build(const TemplateNode& n, Transform* parent, SceneId scene, GameObject* refRoot,
                      bool sceneRoot) {
        GameObject* go;
        if (n.nested) {
            // The nested template gets its own reference root, so its paths stay inside its copy.
            // Overrides come after the inner build and win: layer 2 inside and an override of 5
            // ends as 5.
            go = build(*n.nested->rootNode(), parent, scene, nullptr, false);
            if (!go) return nullptr;
            if (n.overrideName) go->setName(n.name);
            if (n.overrideTag) go->setTag(n.tag);
            if (n.overrideLayer) go->setLayer(n.layer);
            if (n.overrideRenderLayer) go->setRenderLayer(n.renderLayer);
            if (n.overrideActive) TreeBuilder::setActive(*go, n.active);
            Transform& t = go->transform();
            if (n.overridePosition) t.setLocalPosition(n.position);
            if (n.overrideRotation) t.setLocalRotation(n.rotation);
            if (n.overrideScale) t.setLocalScale(n.scale);
            return go;
        }
        go = tree_.createObject(n.name, scene, parent);
        if (!refRoot) refRoot = go;
        go->setTag(n.tag);
        go->setLayer(n.layer);
        go->setRenderLayer(n.renderLayer);
        TreeBuilder::setActive(*go, n.active);
        Transform& t = go->transform();
        t.setLocalPosition(n.position);
        t.setLocalRotation(n.rotation);
        t.setLocalScale(n.scale);
        for (const ComponentSpec& spec : n.components) {
            Component* c = tree_.addComponent(*go, *spec.type);
            // Without a component there is nothing to fill, so its fields are dropped.
            if (c) pending_.push_back({c, &spec, sceneRoot ? nullptr : refRoot});
        }
        for (auto& child : n.children)
            build(*child, &t, scene, refRoot, sceneRoot);
        return go;
    }

    void applyFields(const std::vector<GameObject*>* sceneRoots) {
        for (PendingFields& p : pending_) {
            for (const auto& fieldValue : p.spec->values) {
                const FieldInfo* field = fieldValue.first;
                const Value& value = fieldValue.second;
                RefResolver resolve = [&](const RefPath& path) -> GameObject* {
                    GameObject* target = p.root ? resolvePath(p.root, path, nullptr)
                                                : resolvePath(nullptr, path, sceneRoots);
                    if (!target)
                        logError(LogModule::Scene, source_ + ": reference '" + path.path +
                                                       "' of field '" + field->name + "' on '" +
                                                       p.spec->type->name +
                                                       "' does not resolve; left empty");
                    return target;
                };
                if (!field->set(*p.component, value, resolve))
                    logError(LogModule::Scene,
                             source_ + ": field '" + field->name + "' on '" + p.spec->type->name +
                                 "' has a value of the wrong kind or out of range; skipped");
            }
        }
    }

    TreeBuilder& tree() { return tree_; }

private:
    TreeBuilder tree_;
    // Held by reference: the string must outlive the builder.
    const std::string& source_;
    std::vector<PendingFields> pending_;
};

}  // namespace

GameObject* Template::instantiate(Transform* parent, const std::string* rootName,
                                  SceneId scene) const {
    Engine* e = Engine::current();
    if (!e) {
        logError(LogModule::Scene, "instantiate '" + key_ + "': no engine");
        return nullptr;
    }
    std::string source = key_.empty() ? "template" : "prefabs/" + key_ + ".json";
    InstanceBuilder b(*e, source);
    GameObject* root = b.build(*root_, parent, scene, nullptr, false);
    if (!root) return nullptr;
    // Renamed before activation, so awake already sees the final name.
    if (rootName) root->setName(*rootName);
    b.applyFields(nullptr);
    b.tree().activate(root);
    return root;
}

std::vector<GameObject*> Template::instantiateScene(
    const std::vector<std::shared_ptr<Template>>& roots, SceneId scene, const std::string& source) {
    std::vector<GameObject*> out;
    Engine* e = Engine::current();
    if (!e) return out;
    InstanceBuilder b(*e, source);
    // A root that is itself a nested template gets sceneRoot false: its inner references stay
    // inside it, while other roots can still reach it by name through out.
    for (auto& t : roots)
        if (t)
            if (GameObject* go = b.build(*t->root_, nullptr, scene, nullptr, !t->root_->nested))
                out.push_back(go);
    b.applyFields(&out);
    // Roots wake only after the fields of all of them are set, so a hook in the first can already
    // follow a reference into the last.
    for (GameObject* go : out)
        b.tree().activate(go);
    return out;
}

}  // namespace engine
