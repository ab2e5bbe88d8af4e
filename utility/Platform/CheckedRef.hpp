#pragma once
// A Ref that also remembers its target's instance id. The library keeps some refs in statics
// that outlive an engine; a later engine may hand the same slot and generation to an unrelated
// object, which a plain Ref would then name. Instance ids are never reused, so this one reads
// null instead.
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

template <class T>
class CheckedRef {
public:
    CheckedRef() = default;
    CheckedRef(std::nullptr_t) {}
    CheckedRef(T* p) : ref_(p), id_(p ? static_cast<const engine::Object*>(p)->instanceId() : 0) {}

    /// The target, or null when it is gone or the slot now holds something else.
    T* get() const {
        engine::Object* o = engine::resolveHandle(ref_.handle());
        return o && o->instanceId() == id_ ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const CheckedRef& o) const { return id_ == o.id_ && ref_ == o.ref_; }
    void reset() {
        ref_.reset();
        id_ = 0;
    }

private:
    engine::Ref<T> ref_;
    int id_ = 0;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
