/*
 * Builds a renderer's draw-order key from its sorting groups and its own layer, and decides
 * whether a cached key still stands. makeSortKey walks towards the root and writes the key along
 * with a snapshot of groups, parents and counters; parentsHold and groupsHold later compare that
 * snapshot with the live scene. Both need a groupCount within the watched slots, which sortKeyOf
 * checks before calling them.
 */
#include "engine/render/sort_key.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sorting_group.hpp"

namespace engine::detail {

bool groupsHold(const SortKeyCache& c, const SortKeyInputs& in) {
    for (int i = 0; i < c.groupCount; ++i) {
        const SortKeyCache::Group& g = (*c.groups)[static_cast<size_t>(i)];
        if (g.group->enabled != g.enabled) return false;
        // A disabled group is not in the key, so its layer and order may change freely until it is
        // enabled.
        if (g.enabled && (g.group->sortingOrder != g.order ||
                          !isLayer(*in.layers, g.layer, g.group->sortingLayerName)))
            return false;
    }
    return true;
}

bool parentsHold(const Renderer& r, const SortKeyCache& c, const SortKeyInputs& in) {
    if (c.parentCount < 0) return false;
    // A group made since lies above only if it was attached to one of these objects (a new
    // object's group comes with the object, and moving under it changes the parents).
    const bool groupsMade = c.groupsMade != in.groupsMade;
    auto added = [&](const Transform* at) {
        return groupsMade && at->gameObject().componentsAddedAt() > c.attachClock;
    };
    if (added(&r.transform())) return false;
    const Transform* t = r.transform().parent();
    // With fewer parents than before, t becomes null, differs from the stored parent and returns
    // before it is dereferenced.
    for (int i = 0; i < c.parentCount; ++i, t = t->parent())
        if (t != c.parents[static_cast<size_t>(i)] || added(t)) return false;
    if (t != nullptr) return false;
    // A group destroyed on one of the same parents leaves no other trace here.
    for (int i = 0; i < c.groupCount; ++i) {
        const SortKeyCache::Group& g = (*c.groups)[static_cast<size_t>(i)];
        // The handle is resolved before groupsHold reads through the raw pointer, which would
        // dangle once the group is destroyed.
        if (resolveHandle(g.handle) != g.group) return false;
    }
    return groupsHold(c, in);
}

void makeSortKey(const Renderer& r, SortKeyCache& c, const SortKeyInputs& in) {
    // Sorting groups innermost first while walking up: every one is watched, the first enabled
    // one of each object goes into the key.
    std::array<const SortingGroup*, 16> used{};
    int found = 0, watched = 0;
    for (const Transform* t = &r.transform(); t && found < static_cast<int>(used.size());
         t = t->parent()) {
        bool usedHere = false;
        for (auto& comp : t->gameObject().components()) {
            if (!comp->isAlive() || &comp->type() != &SortingGroup::staticType()) continue;
            const auto& g = static_cast<const SortingGroup&>(*comp);
            if (watched < SortKeyCache::kWatchedGroups) {
                if (!c.groups)
                    c.groups = std::make_unique<
                        std::array<SortKeyCache::Group, SortKeyCache::kWatchedGroups>>();
                (*c.groups)[static_cast<size_t>(watched)] = {
                    &g, g.handle(), g.enabled,
                    g.enabled ? in.layerIndex(g.sortingLayerName) : -1, g.sortingOrder};
            }
            // Counts past the stored slots: a fifth group gives groupCount 5, which makes
            // sortKeyOf build the key again on every call.
            ++watched;
            if (g.enabled && !usedHere) {
                used[static_cast<size_t>(found++)] = &g;
                usedHere = true;
            }
        }
    }
    SortKey& key = c.key;
    key = {};
    const int levels = found < SortKey::kMaxLevels - 1 ? found : SortKey::kMaxLevels - 1;
    for (int i = 0; i < levels; ++i) {
        // used runs innermost first, so it is read backwards. With found = 5, levels is 3 and
        // indexes 4, 3, 2 are taken: the outermost three, leaving the last slot for the renderer.
        const SortingGroup* g = used[static_cast<size_t>(found - 1 - i)];
        key.levels[static_cast<size_t>(key.count++)] = {in.layerIndex(g->sortingLayerName),
                                                        g->sortingOrder, g->instanceId()};
    }
    c.layer = in.layerIndex(r.sortingLayerName);
    c.order = r.sortingOrder;
    key.levels[static_cast<size_t>(key.count++)] = {c.layer, c.order, r.instanceId()};
    c.groupCount = watched;
    c.hierarchyVersion = in.hierarchyVersion;
    c.layerClock = in.layerClock;
    c.groupsMade = in.groupsMade;
    c.attachClock = in.attachClock;
    c.parentCount = -1;
    int n = 0;
    const Transform* t = r.transform().parent();
    for (; t && n < SortKeyCache::kKeptParents; t = t->parent())
        c.parents[static_cast<size_t>(n++)] = t;
    // Six parents leave t null and are kept; with a seventh the count stays -1, so parentsHold
    // fails at once.
    if (!t) c.parentCount = n;
}

}  // namespace engine::detail
