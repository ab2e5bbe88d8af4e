#pragma once
// The one live instance of a process-wide component, kept in a static. A bare Ref would outlive
// its engine and could name an unrelated object of the next engine (tests make many), so the
// slot also keeps the target's process-unique id and reads null unless both agree.
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

template <class T>
class InstanceSlot {
public:
    /// The instance, or null when none was set, it died, or it belonged to another engine.
    T* get() const {
        engine::Object* o = engine::resolveHandle(handle_);
        return o && o->instanceId() == id_ ? static_cast<T*>(o) : nullptr;
    }
    void set(T* p) {
        const engine::Object* o = p;
        handle_ = o ? o->handle() : engine::ObjectHandle{};
        id_ = o ? o->instanceId() : 0;
    }
    void reset() { set(nullptr); }
    /// Makes `self` the instance, kept across scene loads when its object is a root. False, with
    /// `self`'s object destroyed, when another instance already lives: the first one stays.
    bool claim(T* self) {
        T* live = get();
        if (live && live != self) {
            engine::destroy(&self->gameObject());
            return false;
        }
        set(self);
        if (engine::Engine* e = engine::Engine::current())
            if (!self->transform().parent()) e->dontDestroyOnLoad(&self->gameObject());
        return true;
    }

private:
    engine::ObjectHandle handle_{};
    int id_ = 0;
};
