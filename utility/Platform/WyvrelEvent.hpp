#pragma once
// Events of the library. Anyone may subscribe; only the owner type raises. A subscription is a
// move-only handle that unsubscribes when reset or destroyed, and outliving the event is
// harmless. A handler removed while the event is raised is not called from then on; one added
// then is first called at the next raise.
#include <functional>
#include <memory>
#include <vector>

namespace Wyvrel::WyvrelCommon {

/// The standard empty event arguments; the library's argument records derive from it.
struct EventArgs {
    virtual ~EventArgs() = default;
    static const EventArgs Empty;
};

namespace detail {
struct EventSlot {
    bool active = true;
    virtual ~EventSlot() = default;
};
struct EventList {
    std::vector<std::shared_ptr<EventSlot>> slots;
    void remove(const EventSlot* slot);
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventList> list, std::weak_ptr<detail::EventSlot> slot)
        : list_(std::move(list)), slot_(std::move(slot)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            list_ = std::move(o.list_);
            slot_ = std::move(o.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    /// Unsubscribes now; harmless when already gone.
    void reset();
    /// True while subscribed to a live event.
    bool active() const;

private:
    std::weak_ptr<detail::EventList> list_;
    std::weak_ptr<detail::EventSlot> slot_;
};

template <class Owner, class... Args>
class WyvrelEvent {
public:
    using Handler = std::function<void(Args...)>;

    WyvrelEvent() = default;
    WyvrelEvent(const WyvrelEvent&) = delete;
    WyvrelEvent& operator=(const WyvrelEvent&) = delete;

    /// Adds a handler; keep the subscription for as long as it should be called.
    [[nodiscard]] Subscription Add(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        list_->slots.push_back(slot);
        return Subscription(list_, slot);
    }
    bool HasHandlers() const { return !list_->slots.empty(); }

private:
    friend Owner;
    struct Slot : detail::EventSlot {
        Handler handler;
    };
    void Raise(Args... args) {
        if (list_->slots.empty()) return;
        const auto snapshot = list_->slots;
        for (const auto& s : snapshot)
            if (s->active) static_cast<Slot&>(*s).handler(args...);
    }
    std::shared_ptr<detail::EventList> list_ = std::make_shared<detail::EventList>();
};

}  // namespace Wyvrel::WyvrelCommon
