/*
 * Stores component types by name, looks up their fields and methods, and converts loosely typed
 * values into what those fields and methods take. The setters and invokers that TypeBuilder makes
 * call the conversions here. Event lists are resolved to live targets when a field is set, and
 * later send their calls as messages.
 */
#include "engine/core/type_registry.hpp"

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

// Takes ownership. The TypeInfo stays at its heap address when the map grows, so the raw pointers
// in order_ and in derived types' base remain valid. registerType() fetches the base type first,
// so bases come before derived types in order_.
const TypeInfo& TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
    auto it = types_.find(info->name);
    if (it != types_.end()) {
        logError(LogModule::Core,
                 "type registry: '" + info->name + "' registered twice; keeping the first");
        return *it->second;
    }
    const TypeInfo* raw = info.get();
    order_.push_back(raw);
    types_.emplace(info->name, std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second.get();
}

// Starts at the most derived type, so a name registered again there hides the base's field. The
// pointer leads into the type's vector and holds only while no field is added.
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

namespace detail {

// In these overloads the comma expression assigns and then returns true; on a kind that does not
// fit, out is left untouched, as FieldInfo::set promises.
bool assignScalar(bool& out, const Value& v) {
    if (auto* b = std::get_if<bool>(&v.v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v.v)) return out = *i != 0, true;
    return false;
}
// A float is refused rather than cut to a whole number, unlike in argToInt(). Enum and uint32_t
// fields come through here as well.
bool assignScalar(int& out, const Value& v) {
    if (auto* i = std::get_if<int>(&v.v)) return out = *i, true;
    if (auto* b = std::get_if<bool>(&v.v)) return out = *b ? 1 : 0, true;
    return false;
}
bool assignScalar(float& out, const Value& v) {
    if (auto* f = std::get_if<float>(&v.v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v.v)) return out = static_cast<float>(*i), true;
    return false;
}
bool assignScalar(std::string& out, const Value& v) {
    if (auto* s = std::get_if<std::string>(&v.v)) return out = *s, true;
    return false;
}
bool assignScalar(Vec2& out, const Value& v) {
    if (auto* p = std::get_if<Vec2>(&v.v)) return out = *p, true;
    if (auto* p = std::get_if<Vec3>(&v.v)) return out = Vec2(*p), true;
    return false;
}
bool assignScalar(Vec3& out, const Value& v) {
    if (auto* p = std::get_if<Vec3>(&v.v)) return out = *p, true;
    if (auto* p = std::get_if<Vec2>(&v.v)) return out = Vec3(*p, 0.f), true;
    return false;
}
bool assignScalar(Vec4& out, const Value& v) {
    if (auto* p = std::get_if<Vec4>(&v.v)) return out = *p, true;
    if (auto* c = std::get_if<Color>(&v.v)) return out = Vec4(c->r, c->g, c->b, c->a), true;
    return false;
}
bool assignScalar(Color& out, const Value& v) {
    if (auto* c = std::get_if<Color>(&v.v)) return out = *c, true;
    if (auto* p = std::get_if<Vec4>(&v.v)) return out = Color(p->x, p->y, p->z, p->w), true;
    if (auto* p = std::get_if<Vec3>(&v.v)) return out = Color(p->x, p->y, p->z, 1.f), true;
    return false;
}

bool assignEvents(EventList& out, const Value& v, const RefResolver& resolve) {
    auto* list = std::get_if<EventList>(&v.v);
    if (!list) return false;
    // Resolves in the field's own copy, so the source value keeps its bare paths and can be used
    // for another object.
    out = *list;
    for (EventCall& c : out.calls)
        c.target = resolve ? resolve(c.targetPath) : nullptr;
    return true;
}

// ok is false only for a value of the wrong kind. An empty value or a path that finds nothing
// gives null with ok true, so the reference is cleared and the set succeeds.
GameObject* resolveObject(const Value& v, const RefResolver& resolve, bool& ok) {
    ok = true;
    if (std::holds_alternative<std::monostate>(v.v)) return nullptr;
    auto* path = std::get_if<RefPath>(&v.v);
    if (!path) {
        ok = false;
        return nullptr;
    }
    return resolve ? resolve(*path) : nullptr;
}

Component* findComponentOf(GameObject* go, const TypeInfo& type) {
    return go->getComponent(type);
}

// On a mismatch out keeps the caller's value; the invokers preset 0, so a text sent to a float
// method arrives as 0.
bool argToFloat(const MessageArg& a, float& out) {
    if (auto* f = std::get_if<float>(&a)) return out = *f, true;
    if (auto* i = std::get_if<int>(&a)) return out = static_cast<float>(*i), true;
    return false;
}
// Cuts toward zero: 2.9 gives 2, and 0.5 sent to a bool method arrives as false. The float must
// fit an int.
bool argToInt(const MessageArg& a, int& out) {
    if (auto* i = std::get_if<int>(&a)) return out = *i, true;
    if (auto* f = std::get_if<float>(&a)) return out = static_cast<int>(*f), true;
    return false;
}

}  // namespace detail

void EventList::invoke() const {
    invoke(MessageArg{});
}

void EventList::invoke(const MessageArg& dynamicArg) const {
    // Copy first: a handler may change the list (e.g. a button removing its own listener).
    std::vector<EventCall> snapshot = calls;
    for (const EventCall& c : snapshot) {
        // Fetched at each call's turn, since an earlier handler in this run may have destroyed the
        // target.
        GameObject* target = c.target.get();
        if (!target) {
            // An entry that never had a target or a path is skipped silently.
            if (c.target.wasSet() || !c.targetPath.path.empty())
                logWarning(LogModule::Core,
                           "event '" + c.method + "': target '" + c.targetPath.path + "' is gone");
            continue;
        }
        // An argument stored with the call wins over the one passed in: invoked with 0.7, a call
        // that stores 3 sends 3.
        const MessageArg& arg = std::holds_alternative<std::monostate>(c.arg) ? dynamicArg : c.arg;
        target->sendMessage(c.method, arg, true);
    }
}

}  // namespace engine
