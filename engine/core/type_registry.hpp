#pragma once
// Runtime type information for components: a short name, a base type, a factory, fields and
// callable methods. Templates, scenes, messages, button events and add-component-by-name all
// go through it. Each class registers next to its definition:
//
//   class Spinner : public engine::Behaviour {
//       ENGINE_TYPE(Spinner, engine::Behaviour)
//   public:
//       float speed = 1;
//       void spin();
//   };
//   ENGINE_DEFINE_TYPE(Spinner, "Spinner") {   // in the .cpp
//       t.field("speed", &Spinner::speed);
//       t.method("spin", &Spinner::spin);
//   }
//
// and the module's registerTypes() touches Spinner::staticType() so the type is known by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

class Component;
class GameObject;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<SomeComponent>
    EventList,
    List,  // std::vector of one of the kinds above
};

/// Turns an unresolved path into an object of the copy being built (null when unresolved).
using RefResolver = std::function<GameObject*(const RefPath&)>;

struct TypeInfo;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    FieldKind elementKind = FieldKind::Int;  // for List
    // For ComponentRef (or a List of them); a function so a type can refer to itself.
    const TypeInfo& (*refType)() = nullptr;
    bool isEnum = false;
    /// Stores a value already converted to this field's kind; refs resolve through `resolve`.
    /// Returns false (and changes nothing) when the value's kind does not fit.
    std::function<bool(Component&, const Value&, const RefResolver& resolve)> set;
    /// Reads the field (refs come back as empty paths).
    std::function<Value(const Component&)> get;
};

enum class ArgKind { None, Float, Int, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MessageArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// True when this type is `other` or derives from it.
    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    /// Field by name, searching base types too; null when none.
    const FieldInfo* findField(std::string_view n) const;
    /// Method by name, searching base types too (most derived first); null when none.
    const MethodInfo* findMethod(std::string_view n) const;
};

template <class T>
class TypeBuilder;

/// The process-wide registry of component types by short name.
class TypeRegistry {
public:
    static TypeRegistry& global();

    /// Registers T under `name` and runs T::reflect; called once per type by staticType().
    template <class T>
    const TypeInfo& registerType(std::string name);

    /// Type by short name; null for an unknown or empty name.
    const TypeInfo* find(std::string_view name) const;
    /// Every registered type, in registration order.
    const std::vector<const TypeInfo*>& all() const { return order_; }

private:
    const TypeInfo& add(std::unique_ptr<TypeInfo> info);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
    std::vector<const TypeInfo*> order_;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

bool assignScalar(bool& out, const Value& v);
bool assignScalar(int& out, const Value& v);
bool assignScalar(float& out, const Value& v);
bool assignScalar(std::string& out, const Value& v);
bool assignScalar(Vec2& out, const Value& v);
bool assignScalar(Vec3& out, const Value& v);
bool assignScalar(Vec4& out, const Value& v);
bool assignScalar(Color& out, const Value& v);
bool assignEvents(EventList& out, const Value& v, const RefResolver& resolve);
GameObject* resolveObject(const Value& v, const RefResolver& resolve, bool& ok);
Component* findComponentOf(GameObject* go, const TypeInfo& type);
bool argToFloat(const MessageArg& a, float& out);
bool argToInt(const MessageArg& a, int& out);

template <class M>
constexpr FieldKind scalarKind() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int> || std::is_enum_v<M> ||
                       std::is_same_v<M, uint32_t>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, Vec4>)
        return FieldKind::Vec4;
    else if constexpr (std::is_same_v<M, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<M, EventList>)
        return FieldKind::EventList;
    else if constexpr (IsRef<M>::value) {
        if constexpr (std::is_same_v<typename IsRef<M>::Target, GameObject>)
            return FieldKind::ObjectRef;
        else
            return FieldKind::ComponentRef;
    } else
        static_assert(sizeof(M) == 0, "unsupported field type");
}

template <class M>
bool assignAny(M& out, const Value& v, const RefResolver& resolve) {
    if constexpr (std::is_enum_v<M> || std::is_same_v<M, uint32_t>) {
        // Bit masks are written as their signed 32-bit pattern (-1: every bit).
        int i = 0;
        if (!assignScalar(i, v)) return false;
        out = static_cast<M>(i);
        return true;
    } else if constexpr (std::is_same_v<M, EventList>) {
        return assignEvents(out, v, resolve);
    } else if constexpr (IsRef<M>::value) {
        using Target = typename IsRef<M>::Target;
        bool ok = true;
        GameObject* go = resolveObject(v, resolve, ok);
        if (!ok) return false;
        if constexpr (std::is_same_v<Target, GameObject>) {
            out = go;
        } else {
            out = static_cast<Target*>(go ? findComponentOf(go, Target::staticType()) : nullptr);
        }
        return true;
    } else {
        return assignScalar(out, v);
    }
}

template <class M>
Value readAny(const M& in) {
    if constexpr (std::is_enum_v<M> || std::is_same_v<M, uint32_t>)
        return Value{static_cast<int>(in)};
    else if constexpr (IsRef<M>::value)
        return Value{RefPath{}};
    else
        return Value{in};
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Registers a data member as a field settable from templates and scenes.
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            f.kind = FieldKind::List;
            f.elementKind = detail::scalarKind<E>();
            f.isEnum = std::is_enum_v<E>;
            if constexpr (detail::IsRef<E>::value) {
                if constexpr (!std::is_same_v<typename detail::IsRef<E>::Target, GameObject>)
                    f.refType = &detail::IsRef<E>::Target::staticType;
            }
            f.set = [member](Component& c, const Value& v, const RefResolver& r) {
                const auto* list = std::get_if<ValueList>(&v.v);
                if (!list) return false;
                M tmp;
                tmp.reserve(list->size());
                for (const Value& e : *list) {
                    E item{};
                    if (!detail::assignAny(item, e, r)) return false;
                    tmp.push_back(std::move(item));
                }
                static_cast<T&>(c).*member = std::move(tmp);
                return true;
            };
            f.get = [member](const Component& c) {
                ValueList out;
                for (const E& e : static_cast<const T&>(c).*member)
                    out.push_back(detail::readAny(e));
                return Value{std::move(out)};
            };
        } else {
            f.kind = detail::scalarKind<M>();
            f.isEnum = std::is_enum_v<M>;
            if constexpr (detail::IsRef<M>::value) {
                if constexpr (!std::is_same_v<typename detail::IsRef<M>::Target, GameObject>)
                    f.refType = &detail::IsRef<M>::Target::staticType;
            }
            f.set = [member](Component& c, const Value& v, const RefResolver& r) {
                return detail::assignAny(static_cast<T&>(c).*member, v, r);
            };
            f.get = [member](const Component& c) {
                return detail::readAny(static_cast<const T&>(c).*member);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// Registers a method callable by message or event with no argument (a return is ignored).
    template <class R>
    TypeBuilder& method(std::string name, R (T::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.arg = ArgKind::None;
        m.invoke = [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// Registers a method with one float, int, bool, text or object argument.
    template <class R, class A>
    TypeBuilder& method(std::string name, R (T::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (std::is_same_v<P, float>) {
            m.arg = ArgKind::Float;
            m.invoke = [fn](Component& c, const MessageArg& a) {
                float f = 0;
                detail::argToFloat(a, f);
                (static_cast<T&>(c).*fn)(f);
            };
        } else if constexpr (std::is_same_v<P, int> || std::is_same_v<P, bool>) {
            m.arg = ArgKind::Int;
            m.invoke = [fn](Component& c, const MessageArg& a) {
                int i = 0;
                detail::argToInt(a, i);
                (static_cast<T&>(c).*fn)(static_cast<P>(i));
            };
        } else if constexpr (std::is_same_v<P, std::string>) {
            m.arg = ArgKind::String;
            m.invoke = [fn](Component& c, const MessageArg& a) {
                const std::string* s = std::get_if<std::string>(&a);
                (static_cast<T&>(c).*fn)(s ? *s : std::string());
            };
        } else if constexpr (std::is_same_v<P, GameObject*>) {
            m.arg = ArgKind::Object;
            m.invoke = [fn](Component& c, const MessageArg& a) {
                GameObject* const* g = std::get_if<GameObject*>(&a);
                (static_cast<T&>(c).*fn)(g ? *g : nullptr);
            };
        } else {
            static_assert(sizeof(P) == 0, "unsupported message argument type");
        }
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeRegistry::registerType(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    if constexpr (!std::is_same_v<typename T::Super, void>) info->base = &T::Super::staticType();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeInfo& ref = const_cast<TypeInfo&>(add(std::move(info)));
    TypeBuilder<T> b(ref);
    T::reflect(b);
    return ref;
}

}  // namespace engine

/// Declares the type hooks inside a component class body. Leaves access at public.
#define ENGINE_TYPE(Class, Base)                          \
public:                                                   \
    using Super = Base;                                   \
    static const ::engine::TypeInfo& staticType();        \
    const ::engine::TypeInfo& type() const override {     \
        return staticType();                              \
    }                                                     \
    static void reflect(::engine::TypeBuilder<Class>& t); \
                                                          \
public:

/// Defines the registration of a component type; follow with the reflect body `{ ... }`.
#define ENGINE_DEFINE_TYPE(Class, Name)                                 \
    const ::engine::TypeInfo& Class::staticType() {                     \
        static const ::engine::TypeInfo& info =                         \
            ::engine::TypeRegistry::global().registerType<Class>(Name); \
        return info;                                                    \
    }                                                                   \
    void Class::reflect([[maybe_unused]] ::engine::TypeBuilder<Class>& t)
