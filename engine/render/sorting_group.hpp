#pragma once
// A sorting group makes its object's whole subtree sort as one unit at the group's layer and
// order; inside the group, members sort by their own layer, order and creation order.
// Nested groups sort as units inside their enclosing group.
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"

namespace engine {

class SortingGroup : public Component {
    ENGINE_TYPE(SortingGroup, Component)

    SortingGroup();

    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Moves whenever a sorting group is made (any engine): a renderer keyed with no group above
    /// it keeps its key across hierarchy changes that leave its parents and this count alone.
    static uint64_t madeCount();
};

}  // namespace engine
