#include "engine/render/sorting_group.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(SortingGroup, "SortingGroup") {
    t.field("enabled", &SortingGroup::enabled);
    t.field("sortingLayerName", &SortingGroup::sortingLayerName);
    t.field("sortingOrder", &SortingGroup::sortingOrder);
}

}  // namespace engine
