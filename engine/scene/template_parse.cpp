// Templates, first half: JSON to the compiled tree (TemplateNode), every field checked against
// the type registry. Nested templates load through the library while parsing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/layer_mask.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/scene/json_util.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/template_node.hpp"

namespace engine {

using nlohmann::json;

namespace {

// Keys of templates being parsed right now, to refuse a template that includes itself.
std::vector<std::string>& loadingStack() {
    static std::vector<std::string> s;
    return s;
}

// Parsing and building recurse once per level, so deep nesting would end in a stack overflow.
// Content stays far below this; the count runs on through nested template loads.
constexpr int kMaxDepth = 64;
int& parseDepth() {
    static int d = 0;
    return d;
}
// Counts one level for the lifetime of a node() call, so each early return gives it back. A copy
// would decrement twice for one increment.
struct DepthGuard {
    DepthGuard() { ++parseDepth(); }
    ~DepthGuard() { --parseDepth(); }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// An integer (or a whole float) that fits an int; false otherwise, so no cast goes out of range.
bool intOf(const json& j, int& out) {
    // Non-negative integers in parsed text are stored as unsigned, and is_number_integer() is true
    // for them too, so they come first: 18446744073709551615 read as int64_t would become -1 and
    // pass the range check below.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // The negated test also rejects NaN, which fails both comparisons. 3.0 gives 3; 3.5 is
        // refused because truncation changes it.
        if (!(d >= INT_MIN && d <= INT_MAX) || d != std::trunc(d)) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// A number that fits a float.
bool floatOf(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Negated so that NaN fails too; 1e39 is above the float maximum of about 3.4e38 and is
    // refused before the cast.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

std::string typeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// Reads n numbers (at most 4, the size of names) from an array of exactly n or from an object with
// keys x, y, z, w. Extra object keys are ignored, so {x, y, z} also reads as 2 numbers; callers
// try the longer form first. On false, out may be partly written and must not be used.
bool readVec(const json& j, int n, float* out) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) return false;
        for (int i = 0; i < n; ++i)
            if (!floatOf(j[static_cast<size_t>(i)], out[i])) return false;
        return true;
    }
    if (j.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end() || !floatOf(*it, out[i])) return false;
        }
        return true;
    }
    return false;
}

// Turns JSON into the Value that a field's kind calls for. When a conversion returns false,
// component() leaves the field out of the spec, so it is not set on the component. The form
// "return out.v = x, true" assigns first and then yields true.
struct Converter {
    const std::string& source;
    std::string where;
    // Returns false so that a caller can report and give up in one statement.
    bool fail(const std::string& field, const std::string& expected, const json& got) const {
        logError(LogModule::Scene, source + ": " + where + ": field '" + field + "' expects " +
                                       expected + ", got " + typeName(got) + "; field skipped");
        return false;
    }

    // The JSON type decides the argument type. 7 becomes an int, while 2.0 stays a float because
    // of the is_number_integer() test, as intOf() alone would make it 2. An integer beyond int
    // range, such as 3000000000, falls through to float. Booleans become 1 or 0.
    bool arg(const json& j, MessageArg& out) const {
        int i = 0;
        float f = 0.f;
        if (j.is_null()) return out = std::monostate{}, true;
        if (j.is_number_integer() && intOf(j, i)) return out = i, true;
        if (floatOf(j, f)) return out = f, true;
        if (j.is_boolean()) return out = j.get<bool>() ? 1 : 0, true;
        if (j.is_string()) return out = j.get<std::string>(), true;
        return false;
    }

    // operator[] on a const json needs the key to exist, so contains() comes first. A "component"
    // that is not a string is ignored and the reference still counts.
    bool ref(const json& j, RefPath& out) const {
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
        out.path = j["ref"].get<std::string>();
        if (j.contains("component") && j["component"].is_string())
            out.component = j["component"].get<std::string>();
        return true;
    }

    // Converts a single value; value() also calls it for each element of a list.
    bool scalar(const std::string& field, FieldKind kind, const json& j, Value& out) const {
        float v[4];
        int i = 0;
        switch (kind) {
            case FieldKind::Bool:
                if (j.is_boolean()) return out.v = j.get<bool>(), true;
                // Integers count as booleans, so 2 gives true and 0 false, but 1.0 is refused.
                if (j.is_number_integer()) return out.v = j.get<int64_t>() != 0, true;
                return fail(field, "a boolean", j);
            case FieldKind::Int:
                if (intOf(j, i)) return out.v = i, true;
                if (j.is_boolean()) return out.v = j.get<bool>() ? 1 : 0, true;
                return fail(field, "an integer", j);
            case FieldKind::Float:
                if (floatOf(j, v[0])) return out.v = v[0], true;
                return fail(field, "a number", j);
            case FieldKind::String:
                if (j.is_string()) return out.v = j.get<std::string>(), true;
                return fail(field, "a string", j);
            case FieldKind::Vec2:
                if (readVec(j, 2, v)) return out.v = Vec2(v[0], v[1]), true;
                return fail(field, "[x, y]", j);
            case FieldKind::Vec3:
                if (readVec(j, 3, v)) return out.v = Vec3(v[0], v[1], v[2]), true;
                // [3, 4] becomes (3, 4, 0). The three-number form is tried first, or an object
                // with a z would lose it here.
                if (readVec(j, 2, v)) return out.v = Vec3(v[0], v[1], 0.f), true;
                return fail(field, "[x, y, z]", j);
            case FieldKind::Vec4:
                if (readVec(j, 4, v)) return out.v = Vec4(v[0], v[1], v[2], v[3]), true;
                return fail(field, "[x, y, z, w]", j);
            case FieldKind::Color: {
                Color c;
                // A string that does not parse as hex falls through to fail(), since readVec()
                // rejects strings. Three numbers get alpha 1.
                if (j.is_string() && Color::parseHex(j.get<std::string>(), c))
                    return out.v = c, true;
                if (readVec(j, 4, v)) return out.v = Color(v[0], v[1], v[2], v[3]), true;
                if (readVec(j, 3, v)) return out.v = Color(v[0], v[1], v[2], 1.f), true;
                return fail(field, "a colour (\"#RRGGBB[AA]\" or [r, g, b, a])", j);
            }
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: {
                // null is accepted and stored as the empty value. A path is only stored here;
                // applyFields() looks it up once the copy exists.
                if (j.is_null()) return out.v = std::monostate{}, true;
                RefPath r;
                if (ref(j, r)) return out.v = r, true;
                return fail(field, "a reference {\"ref\": \"path\"}", j);
            }
            // One bad event refuses the whole list, so a half-read list does not reach the field.
            // "method" is required; without "target" the path stays empty, and without "arg" the
            // argument keeps its default.
            case FieldKind::EventList: {
                if (!j.is_array()) return fail(field, "an event list", j);
                EventList list;
                for (const json& e : j) {
                    EventCall call;
                    if (!e.is_object() || !e.contains("method") || !e["method"].is_string())
                        return fail(field, "events {\"target\", \"method\", \"arg\"}", e);
                    call.method = e["method"].get<std::string>();
                    if (e.contains("target")) {
                        if (!e["target"].is_string())
                            return fail(field, "a target path", e["target"]);
                        call.targetPath.path = e["target"].get<std::string>();
                    }
                    if (e.contains("arg") && !arg(e["arg"], call.arg))
                        return fail(field, "an event argument (number or string)", e["arg"]);
                    list.calls.push_back(std::move(call));
                }
                return out.v = std::move(list), true;
            }
            // value() handles lists itself, so this is reached only when a list's elements are
            // declared as lists, which are not converted.
            case FieldKind::List:
                break;
        }
        return false;
    }

    // A list is all or nothing: with Int elements, [1, 2.5, 3] fails at 2.5 and the whole field is
    // skipped.
    bool value(const FieldInfo& f, const json& j, Value& out) const {
        if (f.kind != FieldKind::List) return scalar(f.name, f.kind, j, out);
        if (!j.is_array()) return fail(f.name, "a list", j);
        ValueList list;
        for (const json& e : j) {
            Value item;
            if (!scalar(f.name, f.elementKind, e, item)) return false;
            list.push_back(std::move(item));
        }
        out.v = std::move(list);
        return true;
    }
};

}  // namespace

// Compiles JSON objects into nodes: node() recurses into children and hands placement to
// transformFields() and each component entry to component(). The where string grows on the way
// down, as in root/children[0]/components[1], so a message points to its place in the file.
struct TemplateParser {
    const std::string& source;

    void transformFields(const json& j, TemplateNode& n, const std::string& where) {
        float v[3];
        if (auto it = j.find("position"); it != j.end()) {
            if (readVec(*it, 3, v))
                n.position = {v[0], v[1], v[2]};
            else if (readVec(*it, 2, v))
                n.position = {v[0], v[1], 0};
            else
                logError(LogModule::Scene,
                         source + ": " + where + ": 'position' expects [x, y(, z)]; ignored");
            n.overridePosition = true;
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            // A single number is a turn about z, in degrees: 90 becomes the Euler angles (0, 0,
            // 90).
            if (floatOf(*it, v[0]))
                n.rotation = Transform::fromEuler({0, 0, v[0]});
            else if (readVec(*it, 3, v))
                n.rotation = Transform::fromEuler({v[0], v[1], v[2]});
            else
                logError(
                    LogModule::Scene,
                    source + ": " + where + ": 'rotation' expects degrees or [x, y, z]; ignored");
            n.overrideRotation = true;
        }
        if (auto it = j.find("scale"); it != j.end()) {
            // A single number scales all axes alike; two numbers leave z at 1, so [2, 3] gives (2,
            // 3, 1).
            if (floatOf(*it, v[0]))
                n.scale = Vec3(v[0]);
            else if (readVec(*it, 3, v))
                n.scale = {v[0], v[1], v[2]};
            else if (readVec(*it, 2, v))
                n.scale = {v[0], v[1], 1};
            else
                logError(LogModule::Scene, source + ": " + where +
                                               ": 'scale' expects a number or [x, y, z]; ignored");
            n.overrideScale = true;
        }
    }

    // Parses one object with its subtree. Null means it was skipped and logged, and the caller
    // leaves it out. The root of a top-level template is level 1, so level 64 is still accepted
    // and level 65 refused.
    std::unique_ptr<TemplateNode> node(const json& j, const std::string& where) {
        DepthGuard depth;
        if (parseDepth() > kMaxDepth) {
            logError(LogModule::Scene, source + ": " + where + ": objects nest deeper than " +
                                           std::to_string(kMaxDepth) + " levels; skipped");
            return nullptr;
        }
        if (!j.is_object()) {
            logError(LogModule::Scene, source + ": " + where +
                                           ": an object must be a JSON object, got " + typeName(j) +
                                           "; skipped");
            return nullptr;
        }
        auto n = std::make_unique<TemplateNode>();
        if (auto it = j.find("template"); it != j.end()) {
            if (!it->is_string()) {
                logError(LogModule::Scene,
                         source + ": " + where + ": 'template' must be a key string; skipped");
                return nullptr;
            }
            std::string key = it->get<std::string>();
            auto& stack = loadingStack();
            // Must come before get(): a template enters the cache only after its parse ends, so a
            // cycle would load the same files again and again. If A nests B and B nests A, the
            // stack holds A and B when the inner A is met, and that child is dropped.
            if (std::find(stack.begin(), stack.end(), key) != stack.end()) {
                logError(LogModule::Scene, source + ": " + where + ": template '" + key +
                                               "' includes itself; child skipped");
                return nullptr;
            }
            n->nested = TemplateLibrary::global().get(key);
            if (!n->nested) {
                logError(LogModule::Scene, source + ": " + where + ": nested template '" + key +
                                               "' not found; child skipped");
                return nullptr;
            }
            // A cached template is not parsed again, so its levels are added from its stored
            // height. Its root takes this node's own level, hence the -1: at level 60, height 5
            // gives 59 + 5 = 64 and passes, while height 6 gives 65 and is refused.
            n->height = n->nested->rootNode()->height;
            if (parseDepth() - 1 + n->height > kMaxDepth) {
                logError(LogModule::Scene, source + ": " + where + ": nested template '" + key +
                                               "' would nest objects deeper than " +
                                               std::to_string(kMaxDepth) +
                                               " levels; child skipped");
                return nullptr;
            }
        }
        // The flag records that the key was written. It matters only for nested nodes, because
        // build() applies the values of a plain node whether written or default.
        auto str = [&](const char* k, std::string& out, bool& flag) {
            if (auto it = j.find(k); it != j.end()) {
                if (it->is_string())
                    out = it->get<std::string>(), flag = true;
                else
                    logError(LogModule::Scene,
                             source + ": " + where + ": '" + k + "' must be a string; ignored");
            }
        };
        str("name", n->name, n->overrideName);
        str("tag", n->tag, n->overrideTag);
        int layer = 0;
        // A name that maps to a negative layer is refused like a number outside 0..31. 3.0 is
        // refused too, although intOf() would take it, because is_number_integer() is false for
        // floats.
        if (auto it = j.find("layer"); it != j.end()) {
            // A number, or a name from the physics layer table.
            if (it->is_string()) layer = LayerMask::nameToLayer(it->get<std::string>());
            if (it->is_string()
                    ? layer >= 0
                    : it->is_number_integer() && intOf(*it, layer) && layer >= 0 && layer <= 31)
                n->layer = layer, n->overrideLayer = true;
            else
                logError(LogModule::Scene,
                         source + ": " + where +
                             ": 'layer' must be an integer 0..31 or a named layer; ignored");
        }
        if (auto it = j.find("renderLayer"); it != j.end()) {
            if (it->is_number_integer() && intOf(*it, layer) && layer >= 0 && layer <= 31)
                n->renderLayer = layer, n->overrideRenderLayer = true;
            else
                logError(LogModule::Scene, source + ": " + where +
                                               ": 'renderLayer' must be an integer 0..31; ignored");
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                n->active = it->get<bool>(), n->overrideActive = true;
            else
                logError(LogModule::Scene,
                         source + ": " + where + ": 'active' must be a boolean; ignored");
        }
        transformFields(j, *n, where);
        if (n->nested) return n;  // nested templates take only overrides

        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) {
                logError(LogModule::Scene,
                         source + ": " + where + ": 'components' must be an array; ignored");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    component((*it)[i], *n, where + "/components[" + std::to_string(i) + "]");
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                logError(LogModule::Scene,
                         source + ": " + where + ": 'children' must be an array; ignored");
            } else {
                for (size_t i = 0; i < it->size(); ++i)
                    if (auto c = node((*it)[i], where + "/children[" + std::to_string(i) + "]")) {
                        // One more than the tallest child: children of height 1 and 3 make this
                        // node 4. Skipped children do not count.
                        n->height = std::max(n->height, c->height + 1);
                        n->children.push_back(std::move(c));
                    }
            }
        }
        return n;
    }

    // A problem with the type drops the whole component; an unknown or badly typed field drops
    // only that field, and the component is still added.
    void component(const json& j, TemplateNode& n, const std::string& where) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            logError(LogModule::Scene,
                     source + ": " + where + ": a component needs a \"type\" string; skipped");
            return;
        }
        std::string type = j["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::global().find(type);
        if (!info || !info->isA(Component::staticType())) {
            logError(LogModule::Scene, source + ": " + where + ": unknown component type '" + type +
                                           "'; component skipped");
            return;
        }
        if (!info->create) {
            logError(LogModule::Scene, source + ": " + where + ": component type '" + type +
                                           "' cannot be created; skipped");
            return;
        }
        ComponentSpec spec;
        // The spec keeps plain pointers to registry data, so the type and its fields must stay
        // registered while the template lives.
        spec.type = info;
        Converter conv{source, where};
        // json keeps object keys sorted, so fields are stored, and later set by applyFields(), in
        // key order and not in file order. "type" names the component type, so a field of that
        // name cannot be set from here.
        for (auto& [k, v] : j.items()) {
            if (k == "type") continue;
            const FieldInfo* f = info->findField(k);
            if (!f) {
                logError(LogModule::Scene, source + ": " + where + ": unknown field '" + k +
                                               "' on '" + type + "'; skipped");
                continue;
            }
            Value val;
            if (conv.value(*f, v, val)) spec.values.emplace_back(f, std::move(val));
        }
        n.components.push_back(std::move(spec));
    }
};

// Defined here because destroying the node tree needs the complete TemplateNode.
Template::~Template() = default;

// The key sits on the loading stack only while node() runs, which is when nested lookups can meet
// it; a template with an empty key is not tracked. If the root is refused there is no template, so
// root_ is set in each one returned.
std::shared_ptr<Template> Template::fromJson(const json& j, const std::string& source,
                                             std::string key) {
    if (!j.is_object()) {
        logError(LogModule::Scene, source + ": the root of a template must be a JSON object");
        return nullptr;
    }
    auto& stack = loadingStack();
    if (!key.empty()) stack.push_back(key);
    TemplateParser parser{source};
    auto root = parser.node(j, "root");
    if (!key.empty()) stack.pop_back();
    if (!root) return nullptr;
    auto t = std::shared_ptr<Template>(new Template());
    t->key_ = std::move(key);
    t->root_ = std::move(root);
    return t;
}

std::shared_ptr<Template> Template::fromText(std::string_view text, const std::string& source,
                                             std::string key) {
    auto j = parseJsonText(text, source);
    return j ? fromJson(*j, source, std::move(key)) : nullptr;
}

// The reference is valid only as long as the template lives.
const std::string& Template::rootName() const {
    return root_->name;
}

const TemplateNode* Template::rootNode() const {
    return root_.get();
}

}  // namespace engine
