// Every event binding (button clicks, tween completions, scroll events) and every reference
// written in the scenes and templates names an object that the loader will find, and every
// bound method is answered by a component on that object. A binding that misses only logs an
// error when pressed, so nothing else would catch it before a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.hpp"
#include "app/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Node;

// One component as written in a file, kept until the whole tree exists. It holds plain pointers
// into the parsed document and the node tree, so both must outlive the check.
struct WrittenComponent {
    const json* spec;
    const engine::TypeInfo* type;
    Node* refRoot;      // references resolve inside this copy; null: from the scene's roots
    std::string where;  // file and object path for messages
};

// The part of an object that path lookup needs. Children are held by unique_ptr, so a Node keeps
// its address when the vectors grow or a subtree is moved, and a refRoot pointer stays valid.
struct Node {
    std::string name = "GameObject";
    // Holds registered types only; an unknown type is reported in build and left out.
    std::vector<const engine::TypeInfo*> types;
    std::vector<std::unique_ptr<Node>> children;
};

// Builds object trees the way the template loader does (nested templates take only their
// overrides; a copy's references resolve from its own root, a scene object's from the scene's
// roots) and collects what every component writes.
class BindingChecker {
public:
    // The first folder is the one that is read. The second only decides how a message names a
    // file.
    BindingChecker(std::string resources, std::string sourceRoot)
        : res_(std::move(resources)), src_(std::move(sourceRoot)) {}

    // Scenes come first, then templates, and a folder that does not exist is skipped without a
    // message.
    std::vector<std::string> checkAll() {
        for (const char* folder : {"scenes", "prefabs"}) {
            std::vector<fs::path> files;
            if (fs::is_directory(res_ + "/" + folder))
                for (auto& e : fs::directory_iterator(res_ + "/" + folder))
                    if (e.path().extension() == ".json") files.push_back(e.path());
            // Directory order is unspecified; sorting keeps the report the same from run to run.
            std::sort(files.begin(), files.end());
            for (auto& f : files) {
                // The key is relative to the resources folder and keeps the extension. Templates
                // pass only the stem, because checkTemplate builds the path again from a name, as
                // nested templates do.
                std::string key = std::string(folder) + "/" + f.filename().string();
                if (std::string(folder) == "scenes")
                    checkScene(key);
                else
                    checkTemplate(f.stem().string());
            }
        }
        return problems_;
    }

private:
    // The file a message names: hand-written content, or the generated folder.
    std::string label(const std::string& key) const {
        if (fs::exists(src_ + "/content/" + key)) return "content/" + key;
        return "generated " + key;
    }

    // Parses each file once and keeps the result, failures included: a missing or malformed file
    // is stored as null. The returned pointer stays valid while the checker lives, because the map
    // owns the document through a unique_ptr.
    const json* load(const std::string& key) {
        auto it = docs_.find(key);
        if (it != docs_.end()) return it->second.get();
        std::ifstream in(res_ + "/" + key);
        std::unique_ptr<json> doc;
        // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
        // which the next line turns into null.
        if (in) doc = std::make_unique<json>(json::parse(in, nullptr, false));
        if (doc && doc->is_discarded()) doc.reset();
        return (docs_[key] = std::move(doc)).get();
    }

    // Works in two passes: all roots are built first and the components are checked afterwards,
    // because a reference may name an object that stands later in the file.
    void checkScene(const std::string& key) {
        const json* doc = load(key);
        if (!doc || !doc->is_object()) return problem(label(key) + ": not a JSON object");
        std::vector<std::unique_ptr<Node>> roots;
        std::vector<WrittenComponent> written;
        if (auto it = doc->find("objects"); it != doc->end() && it->is_array())
            for (size_t i = 0; i < it->size(); ++i)
                if (auto n = build((*it)[i], nullptr, true, label(key), "", written, 0))
                    roots.push_back(std::move(n));
        for (auto& c : written)
            checkComponent(c, &roots);
    }

    // Checks a template as a copy of its own, with no scene around it, so its paths can only reach
    // objects inside it.
    void checkTemplate(const std::string& name) {
        std::vector<WrittenComponent> written;
        const json* doc = load("prefabs/" + name + ".json");
        if (!doc || !doc->is_object())
            return problem(label("prefabs/" + name + ".json") + ": not a JSON object");
        // The tree must stay in a variable even though only its components are looped over: their
        // refRoot points into it.
        auto root =
            build(*doc, nullptr, false, label("prefabs/" + name + ".json"), "", written, 0);
        for (auto& c : written)
            checkComponent(c, nullptr);
    }

    // Turns one JSON object into a Node with its children and appends its components to written. A
    // null refRoot with sceneObject false means that this node starts a new copy. Returns null for
    // an entry that is not an object or a nested template that cannot be loaded, and the caller
    // then leaves that child out.
    std::unique_ptr<Node> build(const json& j, Node* refRoot, bool sceneObject,
                                const std::string& file, const std::string& parentPath,
                                std::vector<WrittenComponent>& written, int depth) {
        // The depth limit also ends a template that nests itself, directly or through others.
        if (!j.is_object() || depth > 64) return nullptr;
        if (auto t = j.find("template"); t != j.end() && t->is_string()) {
            std::string key = "prefabs/" + t->get<std::string>() + ".json";
            const json* nested = load(key);
            if (!nested || !nested->is_object()) {
                problem(file + ": '" + parentPath + "': nested template '" +
                        t->get<std::string>() + "' not found");
                return nullptr;
            }
            // The nested copy starts afresh, with no refRoot, an empty path and its own file
            // label. Its messages therefore read the same wherever it is nested, which lets
            // problem() drop the repeats.
            auto n = build(*nested, nullptr, false, label(key), "", written, depth + 1);
            // The new name counts for lookups from outside, so a parent finds the copy under it.
            // Messages already recorded for the copy keep the template's own name.
            if (n && j.contains("name") && j["name"].is_string()) n->name = j["name"];
            return n;
        }
        auto n = std::make_unique<Node>();
        if (j.contains("name") && j["name"].is_string()) n->name = j["name"];
        // The top node of a copy becomes the root for itself and, through the recursive calls, for
        // everything below it that is not a nested template.
        if (!refRoot && !sceneObject) refRoot = n.get();
        std::string path = parentPath + n->name;
        std::string here = file + ": '" + path + "'";
        if (auto cs = j.find("components"); cs != j.end() && cs->is_array())
            for (const json& c : *cs) {
                std::string type = c.value("type", std::string());
                const engine::TypeInfo* info = engine::TypeRegistry::global().find(type);
                if (!info) {
                    problem(here + ": component type '" + type + "' is not registered");
                    continue;
                }
                n->types.push_back(info);
                // Scene objects store null here, which later sends their paths to the scene's
                // roots. A component inside a template nested in a scene still keeps its copy's
                // root.
                written.push_back({&c, info, sceneObject ? nullptr : refRoot, here});
            }
        if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
            for (const json& c : *ch)
                if (auto child = build(c, refRoot, sceneObject, file, path + "/", written,
                                       depth + 1))
                    n->children.push_back(std::move(child));
        return n;
    }

    // Mirrors the loader: "" and "." are the copy's root; otherwise a slash path, from the
    // copy's root or, for a scene object, from the first scene root of that name.
    static const Node* resolve(const std::string& path, const Node* refRoot,
                               const std::vector<std::unique_ptr<Node>>* sceneRoots) {
        // A scene object has no copy root, so the empty path gives null and is reported as naming
        // no object.
        if (path.empty() || path == ".") return refRoot;
        std::vector<std::string> parts;
        // Splits at the slashes and drops empty pieces, so '/panel//close' gives 'panel' and
        // 'close'.
        for (size_t at = 0; at <= path.size();) {
            size_t slash = path.find('/', at);
            if (slash == std::string::npos) slash = path.size();
            if (slash > at) parts.push_back(path.substr(at, slash - at));
            at = slash + 1;
        }
        // Walks down from one node, one name per level, taking the first child that matches and
        // never going back to try a later one of the same name. With no names left it returns the
        // start node, so a scene path of one name finds the root itself.
        auto down = [&](const Node* from, size_t first) -> const Node* {
            const Node* cur = from;
            for (size_t i = first; i < parts.size() && cur; ++i) {
                const Node* next = nullptr;
                for (auto& c : cur->children)
                    if (c->name == parts[i]) {
                        next = c.get();
                        break;
                    }
                cur = next;
            }
            return cur == from && first < parts.size() ? nullptr : cur;
        };
        // Inside a copy the path starts at the root's children and leaves out the root's own name:
        // 'panel', not 'dialog/panel'.
        if (!sceneRoots) return parts.empty() ? nullptr : down(refRoot, 0);
        // Only the first root with the right name is searched. If the rest of the path fails
        // there, a later root of the same name is not tried.
        for (auto& r : *sceneRoots)
            if (!parts.empty() && r->name == parts[0]) return down(r.get(), 1);
        return nullptr;
    }

    // Looks at the fields as written in the JSON and follows only events and references; other
    // kinds of field pass through unchecked.
    void checkComponent(const WrittenComponent& c,
                        const std::vector<std::unique_ptr<Node>>* sceneRoots) {
        // Exactly one starting point is passed on: a component of a copy gets its root and no
        // scene roots, so its paths cannot reach out into the scene.
        const auto* roots = c.refRoot ? nullptr : sceneRoots;
        for (auto& [key, value] : c.spec->items()) {
            const engine::FieldInfo* f = c.type->findField(key);
            if (!f) continue;  // the loader reports unknown fields itself
            // For a list the kind of its elements counts, so one reference and a list of
            // references go through the same checks below.
            engine::FieldKind kind = f->kind == engine::FieldKind::List ? f->elementKind : f->kind;
            std::vector<const json*> items;
            if (f->kind == engine::FieldKind::List && value.is_array())
                for (const json& e : value)
                    items.push_back(&e);
            else
                items.push_back(&value);
            std::string field = c.where + ", " + c.type->name + "." + key;
            for (const json* item : items) {
                if (kind == engine::FieldKind::EventList && item->is_array()) {
                    for (const json& call : *item)
                        checkCall(call, field, c.refRoot, roots);
                } else if ((kind == engine::FieldKind::ObjectRef ||
                            kind == engine::FieldKind::ComponentRef) &&
                           item->is_object() && item->contains("ref") &&
                           (*item)["ref"].is_string()) {
                    std::string path = (*item)["ref"];
                    const Node* target = resolve(path, c.refRoot, roots);
                    if (!target)
                        problem(field + ": reference '" + path + "' names no object");
                    else if (kind == engine::FieldKind::ComponentRef && f->refType &&
                             !hasType(*target, f->refType()))
                        problem(field + ": reference '" + path + "' has no " + f->refType().name);
                }
            }
        }
    }

    // An entry without a method name is skipped. A missing target reads as the empty path, which
    // means the copy's root in a template and nothing in a scene.
    void checkCall(const json& call, const std::string& field, const Node* refRoot,
                   const std::vector<std::unique_ptr<Node>>* roots) {
        if (!call.is_object() || !call.contains("method") || !call["method"].is_string()) return;
        std::string method = call["method"];
        std::string path = call.value("target", std::string());
        std::string binding = field + " -> '" + path + "'." + method;
        const Node* target = resolve(path, refRoot, roots);
        if (!target) return problem(binding + ": the target names no object");
        // One component that knows the method is enough; the others on the object need not have
        // it.
        for (const engine::TypeInfo* t : target->types)
            if (t->findMethod(method)) return;
        problem(binding + ": no component on '" + target->name + "' answers '" + method + "'");
    }

    // Accepts derived types through isA, so a field that asks for a base type is satisfied by any
    // subclass.
    static bool hasType(const Node& n, const engine::TypeInfo& type) {
        // Every object has its transform without writing it.
        if (&type == engine::TypeRegistry::global().find("Transform")) return true;
        for (const engine::TypeInfo* t : n.types)
            if (t->isA(type)) return true;
        return false;
    }

    // A template nested in several places is reported once.
    void problem(const std::string& p) {
        if (std::find(problems_.begin(), problems_.end(), p) == problems_.end())
            problems_.push_back(p);
    }

    std::string res_, src_;
    // A null value means that the file was tried and could not be read or parsed. Entries must not
    // be removed during a check, since written components point into these documents.
    std::map<std::string, std::unique_ptr<json>> docs_;
    std::vector<std::string> problems_;
};

class ContentBindings : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Without the registration every component
    // would be reported as an unregistered type and no field would be followed.
    static void SetUpTestSuite() { registerGameTypes(AppOptions{}); }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines)
        s += "\n  " + l;
    return s;
}

}  // namespace

TEST_F(ContentBindings, EveryBindingAndReferenceOfTheGameResolves) {
    // checkAll skips missing folders, so a wrong path would otherwise give an empty list and pass.
    ASSERT_TRUE(fs::is_directory(std::string(TEST_RESOURCES_DIR) + "/scenes"));
    // The parent of the fixtures folder serves as the source root, so a message says 'content/'
    // for a file found in its content folder and 'generated' for the rest.
    auto problems = BindingChecker(TEST_RESOURCES_DIR, std::string(TEST_FIXTURES_DIR) + "/..")
                        .checkAll();
    EXPECT_TRUE(problems.empty()) << problems.size() << " broken:" << joined(problems);
}

// The checker itself, on a small folder holding one fault of each kind and the cases that
// resolve (a nested template's own paths, a scene's absolute paths, "" as a copy's root).
TEST_F(ContentBindings, FindsEachKindOfBrokenBindingAndNamesFileAndBinding) {
    std::string dir = std::string(TEST_FIXTURES_DIR) + "/content/fixtures/bindings";
    // The fixture folder is both resources and source root, which is why the expected messages all
    // start with 'generated'.
    auto problems = BindingChecker(dir, dir).checkAll();
    std::vector<std::string> want = {
        "generated scenes/menu.json: 'panel/close', UiItem.onClick -> 'panel'.nosuch: no "
        "component on 'panel' answers 'nosuch'",
        "generated scenes/menu.json: 'panel/close', UiItem.onClick -> 'missing'.leave: the "
        "target names no object",
        "generated scenes/menu.json: 'top', UiItem.onClick -> ''.die: the target names no object",
        "generated prefabs/dialog.json: 'dialog', UiItem.onClick -> 'panel'.die: the target names "
        "no object",
        "generated prefabs/dialog.json: 'dialog', TweenAnimation.target: reference 'ghost' names "
        "no object",
        "generated prefabs/dialog.json: 'dialog', UIlanguage.buttonplay: reference 'label' has no "
        "UiItem",
    };
    // Searches for each message by itself, so the order does not matter and a failure shows which
    // one is absent along with everything reported.
    for (auto& w : want)
        EXPECT_NE(std::find(problems.begin(), problems.end(), w), problems.end())
            << "not reported: " << w << "\nreported:" << joined(problems);
    // With every expected message found, an equal count proves that nothing else was reported, so
    // the valid bindings in the folder raised no false alarm.
    EXPECT_EQ(problems.size(), want.size()) << joined(problems);
}
