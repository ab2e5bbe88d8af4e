#pragma once
// The one handle of a registered listener: signals, log sinks, language listeners and overlay
// hooks all hand out a Connection. The source keeps a shared slot per listener and skips (then
// drops) the ones whose slot reads disconnected; the handle holds the slot weakly, so it may
// outlive its source.
#include <atomic>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
/// One listener's registration. Atomic: log sinks are read on any thread.
struct SignalSlot {
    std::atomic<bool> connected{true};
};
}  // namespace detail

/// Handle of one listener. Move-only; disconnects when destroyed unless released. Default
/// constructed: empty (never connected).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SignalSlot> slot) : slot_(std::move(slot)) {}
    Connection(Connection&& o) noexcept : slot_(std::move(o.slot_)) { o.slot_.reset(); }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            disconnect();
            slot_ = std::move(o.slot_);
            o.slot_.reset();
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    /// Removes the listener; harmless when already removed or when the source is gone.
    void disconnect() {
        if (auto s = slot_.lock()) s->connected = false;
        slot_.reset();
    }
    /// True while the listener is attached to a live source.
    bool connected() const {
        auto s = slot_.lock();
        return s && s->connected;
    }
    /// Keeps the listener for the source's whole life; the handle becomes empty.
    void release() { slot_.reset(); }

private:
    std::weak_ptr<detail::SignalSlot> slot_;
};

}  // namespace engine
