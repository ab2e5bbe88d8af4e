/*
 * Implements unsubscribing: weak references reach the slot and its list if they still exist, so a
 * handle works after its event has gone.
 */
#include "utility/Platform/WyvrelEvent.hpp"

#include <algorithm>

namespace Wyvrel::WyvrelCommon {

const EventArgs EventArgs::Empty{};

namespace detail {
void EventList::remove(const EventSlot* slot) {
    slots.erase(std::remove_if(slots.begin(), slots.end(),
                               [&](const std::shared_ptr<EventSlot>& s) { return s.get() == slot; }),
                slots.end());
}
}  // namespace detail

void Subscription::reset() {
    auto slot = slot_.lock();
    auto list = list_.lock();
    // Raise walks a copied list, so erasing the slot is not enough; clearing the flag stops a
    // pending call.
    if (slot) slot->active = false;
    if (slot && list) list->remove(slot.get());
    slot_.reset();
    list_.reset();
}

bool Subscription::active() const {
    auto slot = slot_.lock();
    return slot && slot->active && !list_.expired();
}

}  // namespace Wyvrel::WyvrelCommon
