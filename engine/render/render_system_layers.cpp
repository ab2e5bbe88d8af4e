/*
 * Maps sorting layer names to their place in the draw order. The `layers` list is the source; the
 * hash map and the last-name memo are derived from it, so a change to the list must be followed by
 * rebuildLayerIndex, as setSortingLayers does. Unknown names fall back to index 0 by both lookup
 * paths.
 */
#include "engine/render/render_system.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/render_system_internal.hpp"

namespace engine {

namespace {

// One clock for the layer lists of every render system, so that a key made against one list is
// never taken for one made against another.
uint64_t gLayerClock = 0;

}  // namespace

// The new clock value marks keys made against the former list as stale, and the memo is dropped
// because its index belonged to that list. emplace keeps the first of duplicate names: with {"a",
// "b", "a"}, "a" is 0, the same answer the scan in frameLayerIndex gives.
void RenderSystem::Impl::rebuildLayerIndex() {
    layerClock = ++gLayerClock;
    lastLayerIndex = -1;
    layerIndex.clear();
    for (size_t i = 0; i < layers.size(); ++i)
        layerIndex.emplace(layers[i], static_cast<int>(i));
}

int RenderSystem::Impl::indexOf(std::string_view name) const {
    auto it = layerIndex.find(std::string(name));
    if (it != layerIndex.end()) return it->second;
    return unknownLayer(name);
}

// Only names that were found are remembered; an unknown one is scanned for again on each call.
int RenderSystem::Impl::frameLayerIndex(std::string_view name) {
    if (lastLayerIndex >= 0 && name == lastLayerName) return lastLayerIndex;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) {
            lastLayerName.assign(name);
            lastLayerIndex = static_cast<int>(i);
            return lastLayerIndex;
        }
    return unknownLayer(name);
}

// insert() reports true only for a name not yet in the set, which limits the warning to one per
// name until setSortingLayers clears the set. The result 0 equals that of the first layer;
// hasSortingLayer tells the two apart.
int RenderSystem::Impl::unknownLayer(std::string_view name) const {
    if (warnedLayers.insert(std::string(name)).second)
        logWarning(LogModule::Render, "RenderSystem: unknown sorting layer '" + std::string(name) +
                                          "', drawn as layer 0");
    return 0;
}

const std::vector<std::string>& RenderSystem::defaultSortingLayers() {
    static const std::vector<std::string> names{"Default", "bg1",   "bg2", "bg3",         "m0",
                                                "m1",      "m2",    "m3",  "m4",          "m5",
                                                "over",    "stats", "all", "notification"};
    return names;
}

void RenderSystem::setSortingLayers(std::vector<std::string> names) {
    impl_->layers = names.empty() ? defaultSortingLayers() : std::move(names);
    impl_->rebuildLayerIndex();
    impl_->warnedLayers.clear();
}

const std::vector<std::string>& RenderSystem::sortingLayers() const {
    return impl_->layers;
}
int RenderSystem::sortingLayerIndex(std::string_view name) const {
    return impl_->indexOf(name);
}
bool RenderSystem::hasSortingLayer(std::string_view name) const {
    return impl_->layerIndex.count(std::string(name)) != 0;
}

}  // namespace engine
