#include "engine/render/sort_key.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"

namespace engine::detail {

SortKey makeSortKey(const Renderer& r, const std::function<int(std::string_view)>& layerIndex) {
    // Groups innermost first while walking up, then reversed into the key.
    std::array<const SortingGroup*, 16> groups{};
    int found = 0;
    for (const Transform* t = &r.transform(); t && found < static_cast<int>(groups.size());
         t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (!c->isAlive() || &c->type() != &SortingGroup::staticType()) continue;
            const auto& g = static_cast<const SortingGroup&>(*c);
            if (g.enabled) {
                groups[found++] = &g;
                break;
            }
        }
    }
    SortKey key;
    const int used = found < SortKey::kMaxLevels - 1 ? found : SortKey::kMaxLevels - 1;
    for (int i = 0; i < used; ++i) {
        const SortingGroup* g = groups[found - 1 - i];
        key.levels[key.count++] = {layerIndex(g->sortingLayerName), g->sortingOrder,
                                   g->instanceId()};
    }
    key.levels[key.count++] = {layerIndex(r.sortingLayerName), r.sortingOrder, r.instanceId()};
    return key;
}

}  // namespace engine::detail
