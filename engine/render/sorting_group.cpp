/*
 * Counts sorting groups as they are constructed, never subtracting on destruction, and registers
 * the component's enabled flag, layer name and order as named fields.
 */
#include "engine/render/sorting_group.hpp"

namespace engine {

namespace {
uint64_t gGroupsMade = 0;
}

SortingGroup::SortingGroup() {
    ++gGroupsMade;
}

uint64_t SortingGroup::madeCount() {
    return gGroupsMade;
}

ENGINE_DEFINE_TYPE(SortingGroup, "SortingGroup") {
    t.field("enabled", &SortingGroup::enabled);
    t.field("sortingLayerName", &SortingGroup::sortingLayerName);
    t.field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine
