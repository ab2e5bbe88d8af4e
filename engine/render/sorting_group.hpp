#pragma once
// A sorting group makes its object's whole subtree sort as one unit at the group's layer and
// order; inside the group, members sort by their own layer, order and creation order.
// Nested groups sort as units inside their enclosing group.
#include <string>

#include "engine/core/component.hpp"

namespace engine {

class SortingGroup : public Component {
    ENGINE_TYPE(SortingGroup, Component)

    bool enabled = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
