#pragma once
// Index reuse of generational slot tables (the object table, the tween table).
#include <cstdint>
#include <vector>

namespace engine {

/// A free slot index (reusing a released one first, else appending a default slot).
template <class Slot>
uint32_t takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        uint32_t index = freeSlots.back();
        freeSlots.pop_back();
        return index;
    }
    slots.push_back({});
    return static_cast<uint32_t>(slots.size() - 1);
}

}  // namespace engine
