/*
 * Collects callbacks under a mutex and runs them in batches on the draining thread.
 */
#include "engine/ads/sdk_callbacks.hpp"

#include "engine/core/engine.hpp"

namespace engine {

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the batch and releasing the lock before running it lets a callback post again
        // without deadlocking on the non-recursive mutex.
        batch.swap(queue_);
    }
    for (auto& fn : batch)
        fn();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

SdkCallbackSystem& sdkCallbacks(Engine& engine) {
    if (auto* s = engine.system<SdkCallbackSystem>()) return *s;
    return engine.addSystem<SdkCallbackSystem>();
}

}  // namespace engine
