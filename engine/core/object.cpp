#include "engine/core/object.hpp"

#include <atomic>

#include "engine/core/engine.hpp"

namespace engine {
namespace {
std::atomic<int> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId.fetch_add(1)) {
    if (Engine* e = Engine::current()) handle_ = e->registerObject(this);
}

Object::~Object() {
    // Objects freed through the engine have already left the table; this covers the rest
    // (components never attached, teardown).
    if (Engine* e = Engine::current(); e && !handle_.isNull() && e->resolve(handle_) == this)
        e->forgetObject(handle_);
}

Object* resolveHandle(ObjectHandle h) {
    Engine* e = Engine::current();
    return e ? e->resolve(h) : nullptr;
}

}  // namespace engine
