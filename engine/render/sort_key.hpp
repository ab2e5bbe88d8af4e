#pragma once
// Internal: the draw-order key of one renderer. Levels run from the outermost sorting group
// down to the renderer itself; keys compare level by level (layer index, order, creation id).
// A renderer keeps its key with what it was made from, and the key is made again only when one
// of those changed: most renderers keep their key for their whole life.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Renderer;
class SortingGroup;

namespace detail {

struct SortLevel {
    int layer = 0;
    int order = 0;
    int id = 0;
    auto operator<=>(const SortLevel&) const = default;
};

struct SortKey {
    static constexpr int kMaxLevels = 4;  // three nested groups plus the renderer
    std::array<SortLevel, kMaxLevels> levels{};
    int count = 0;
};

/// Strict weak order: lexicographic over levels. Inline: it runs n log n times a frame.
inline bool sortsBefore(const SortKey& a, const SortKey& b) {
    const int n = a.count < b.count ? a.count : b.count;
    for (int i = 0; i < n; ++i) {
        const SortLevel& x = a.levels[i];
        const SortLevel& y = b.levels[i];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.id != y.id) return x.id < y.id;
    }
    return a.count < b.count;
}

/// What a key depends on besides the ids: the hierarchy (which sorting groups lie above the
/// renderer), the layer list, and the layer name, order and enabled flag of the renderer and of
/// each of those groups.
struct SortKeyInputs {
    uint64_t hierarchyVersion = 0;
    uint64_t layerClock = 0;  // moves whenever a render system's layer list is set
    uint64_t groupsMade = 0;   // SortingGroup::madeCount()
    uint64_t attachClock = 0;  // GameObject::attachClock()
    const std::vector<std::string>* layers = nullptr;
    /// Index of a layer name in `layers`; unknown names give 0. Asked only when a key is made.
    std::function<int(std::string_view)> layerIndex;
};

/// A renderer's key and the inputs it was made from.
struct SortKeyCache {
    // Sorting groups on the path to the root, enabled or not, that are watched for changes; a
    // renderer under more is keyed again every frame.
    static constexpr int kWatchedGroups = 4;
    struct Group {
        const SortingGroup* group;
        ObjectHandle handle;  // read before `group`: the group may have been destroyed since
        bool enabled;
        int layer;
        int order;
    };
    // The parents of a renderer, nearest first, as far as this many: while they hold and no
    // component was attached to them or to the renderer's object since a group was last made,
    // no group can have come above it, and while the groups it watches live and read as they
    // did, none has gone or changed, so its key outlives changes elsewhere in the hierarchy
    // (objects made or destroyed, with groups of their own, every tick).
    static constexpr int kKeptParents = 6;
    uint64_t hierarchyVersion = 0;  // 0: never made
    uint64_t layerClock = 0;
    uint64_t groupsMade = 0;
    uint64_t attachClock = 0;
    int parentCount = -1;  // -1: not kept (deeper)
    std::array<const void*, kKeptParents> parents{};
    int layer = -1;  // the renderer's own layer index and order when the key was made
    int order = 0;
    int groupCount = 0;
    SortKey key;
    std::unique_ptr<std::array<Group, kWatchedGroups>> groups;  // only under sorting groups
    // The renderer's index among those the render system collected in frame `itemFrame`.
    int item = -1;
    uint64_t itemFrame = 0;
};

/// Whether `name` is entry `index` of the layer list.
inline bool isLayer(const std::vector<std::string>& layers, int index, const std::string& name) {
    return index >= 0 && index < static_cast<int>(layers.size()) &&
           layers[static_cast<size_t>(index)] == name;
}

/// True when the watched sorting groups read as they did when the key was made.
bool groupsHold(const SortKeyCache& cache, const SortKeyInputs& in);
/// True when the renderer's parents are those it was keyed under, no group can have been added
/// to them or to its object since, and the groups it watches are alive and read as they did.
bool parentsHold(const Renderer& r, const SortKeyCache& cache, const SortKeyInputs& in);
/// Makes the key of `r` and notes what it was made from.
void makeSortKey(const Renderer& r, SortKeyCache& cache, const SortKeyInputs& in);

/// The key of a renderer whose own layer name and order are `layerName` and `order`, kept in
/// `cache` and made again only when an input changed (then `remade` is set). Groups beyond the
/// three outermost are left out of the key. Inline: it runs for every renderer every frame.
inline const SortKey& sortKeyOf(const Renderer& r, const std::string& layerName, int order,
                                SortKeyCache& cache, const SortKeyInputs& in, bool& remade) {
    bool holds = cache.layerClock == in.layerClock && cache.order == order &&
                 cache.groupCount <= SortKeyCache::kWatchedGroups &&
                 isLayer(*in.layers, cache.layer, layerName);
    if (holds && cache.hierarchyVersion != in.hierarchyVersion) {
        holds = parentsHold(r, cache, in);
        if (holds) {
            cache.hierarchyVersion = in.hierarchyVersion;
            cache.groupsMade = in.groupsMade;
            cache.attachClock = in.attachClock;
        }
    } else if (holds && cache.groupCount != 0) {
        holds = groupsHold(cache, in);
    }
    if (!holds) {
        makeSortKey(r, cache, in);
        remade = true;
    }
    return cache.key;
}

}  // namespace detail
}  // namespace engine
