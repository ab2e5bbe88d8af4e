#include "engine/core/object.hpp"

#include <atomic>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object_memory.hpp"

namespace engine {
namespace {
std::atomic<int> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId.fetch_add(1)) {
    if (Engine* e = Engine::current()) handle_ = e->registerObject(this);
}

Object::~Object() {
    // Objects freed through the engine have already left the table (the dead, whose handles
    // read stale from their death on); this covers the rest (components never attached,
    // teardown).
    if (!alive_) return;
    if (Engine* e = Engine::current(); e && !handle_.isNull() && e->resolve(handle_) == this) {
        e->hierarchyChanged();
        e->forgetObject(handle_);
    }
}

void* Object::operator new(std::size_t size) {
    return detail::allocateObject(size);
}

void* Object::operator new(std::size_t size, [[maybe_unused]] std::align_val_t align) {
    ENGINE_ASSERT(static_cast<size_t>(align) <= detail::SizeClassPool::kAlign);
    return detail::allocateObject(size);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    detail::releaseObject(block, size);
}

void Object::operator delete(void* block, std::size_t size, std::align_val_t) noexcept {
    detail::releaseObject(block, size);
}

Object* resolveHandle(ObjectHandle h) {
    Engine* e = Engine::current();
    return e ? e->resolve(h) : nullptr;
}

}  // namespace engine
