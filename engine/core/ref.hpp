#pragma once
// Ref<T>: a weak, generation-checked reference to an engine object or component.
// A destroyed target reads as null from the moment it is destroyed.
#include <type_traits>

#include "engine/core/object.hpp"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Works with incomplete T as long as T derives from Object where it is used.
    Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : ObjectHandle{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : h_(o.handle()) {}

    /// The target, or null when it was never set, is destroyed or its slot was reused.
    T* get() const { return static_cast<T*>(resolveHandle(h_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Identity of the slot, whether the target is alive or not.
    ObjectHandle handle() const { return h_; }
    /// True when a target was set, even if it has died since.
    bool wasSet() const { return !h_.isNull(); }
    void reset() { h_ = {}; }

    bool operator==(const Ref& o) const { return h_ == o.h_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    auto operator<=>(const Ref& o) const { return h_ <=> o.h_; }

    /// Builds a ref from a raw handle (the handle's type must be T).
    static Ref fromHandle(ObjectHandle h) {
        Ref r;
        r.h_ = h;
        return r;
    }

private:
    ObjectHandle h_{};
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::ObjectHandle>{}(r.handle());
    }
};
