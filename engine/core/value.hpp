#pragma once
// Field values as templates, scenes and messages carry them.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class GameObject;

/// Argument of a message or an event: none, float, int, text or object.
using MessageArg = std::variant<std::monostate, float, int, std::string, GameObject*>;

/// An unresolved reference written in a template or scene: a slash path from the copy's root
/// (or from the scene's roots), optionally to a component of that object.
struct RefPath {
    std::string path;
    std::string component;
    bool operator==(const RefPath&) const = default;
};

/// One entry of an event list: call `method` with `arg` on every behaviour of `target`.
struct EventCall {
    RefPath targetPath;      // as written in data
    Ref<GameObject> target;  // resolved when the owner is created
    std::string method;
    MessageArg arg;
};

/// Event list of a button or toggle; invoked in order.
struct EventList {
    std::vector<EventCall> calls;
    /// Sends every call's message; an unknown method logs one error line per call.
    void invoke() const;
    /// Same, with an argument that replaces calls without their own (toggle value, etc.).
    void invoke(const MessageArg& dynamicArg) const;
};

/// A typed value of a registered field.
struct Value;
using ValueList = std::vector<Value>;
struct Value {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Vec4,
                                 Color, RefPath, EventList, ValueList>;
    Storage v;
};

}  // namespace engine
