#pragma once
// Code listeners (buttons, toggles, scroll areas, engine events). connect() returns a Connection
// handle; dropping or disconnecting it removes the listener. A listener added or removed while the
// signal is being emitted takes effect from the next emit (removed ones are skipped at once).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/connection.hpp"

namespace engine {

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    /// Adds a listener; keep the returned handle (or release() it) for as long as it should run.
    [[nodiscard]] Connection connect(Fn fn) {
        auto slot = std::make_shared<detail::SignalSlot>();
        entries_.push_back({slot, std::move(fn)});
        return Connection(slot);
    }
    /// Calls every connected listener in the order they were added.
    void emit(Args... args) {
        prune();
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e.slot->connected) e.fn(args...);
    }
    /// Number of connected listeners.
    int count() const {
        int n = 0;
        for (auto& e : entries_)
            n += e.slot->connected ? 1 : 0;
        return n;
    }
    /// Removes every listener (their handles read as disconnected).
    void clear() {
        for (auto& e : entries_)
            e.slot->connected = false;
        entries_.clear();
    }

private:
    struct Entry {
        std::shared_ptr<detail::SignalSlot> slot;
        Fn fn;
    };
    void prune() {
        std::erase_if(entries_, [](const Entry& e) { return !e.slot->connected; });
    }
    std::vector<Entry> entries_;
};

}  // namespace engine
