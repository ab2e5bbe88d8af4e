#pragma once
// SDK callbacks reach game code only on the main tick: an SDK (or its stand-in) posts to the
// queue from any thread, and the SdkCallbackSystem runs what was posted at the start of the next
// tick (input step), before any behaviour updates.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/system.hpp"

namespace engine {

class MainThreadQueue {
public:
    /// Queues fn for the main tick; safe from any thread. Empty functions are dropped.
    void post(std::function<void()> fn);
    /// Runs, in order, what was queued before the call; callbacks posted meanwhile wait for the
    /// next drain. Main thread only. Returns how many ran.
    int drain();
    /// Number of callbacks waiting.
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

class SdkCallbackSystem final : public System {
public:
    MainThreadQueue& queue() { return queue_; }
    void onInput(Engine&) override { queue_.drain(); }

private:
    MainThreadQueue queue_;
};

/// The engine's SDK callback system, added on first use. Call at set-up, never inside a tick.
SdkCallbackSystem& sdkCallbacks(Engine& engine);

}  // namespace engine
