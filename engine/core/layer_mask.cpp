/*
 * Keeps layer names and named cast masks in one engine-local record and turns names into layer
 * indices or bit masks. Layer lookups scan the 32 name slots, while named masks come from a map in
 * the same record. Unknown input gets a fallback: -1, an empty name, a skipped bit or every layer.
 */
#include "engine/core/layer_mask.hpp"

#include <array>
#include <map>
#include <set>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names;
    std::map<std::string, uint32_t, std::less<>> masks;
    std::set<std::string, std::less<>> warned;  // mask names already logged as missing
    LayerNames() {
        names[0] = "Default";
        names[LayerMask::kSingleCastLayer] = "SingleCast";
    }
};

// The names belong to the engine: a new engine starts with the two built-in ones.
std::array<std::string, LayerMask::kLayerCount>& names() {
    return engineLocal<LayerNames>().names;
}

std::map<std::string, uint32_t, std::less<>>& masks() {
    return engineLocal<LayerNames>().masks;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    // When two layers share a name the lowest index wins; setLayerName accepts duplicates.
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::layerToName(int layer) {
    static const std::string kEmpty;
    if (layer < 0 || layer >= kLayerCount) return kEmpty;
    return names()[static_cast<size_t>(layer)];
}

void LayerMask::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        logWarning(LogModule::Core, "LayerMask: layer " + std::to_string(layer) +
                                        " is outside 0..31; name '" + name + "' ignored");
        return;
    }
    if (layer == kSingleCastLayer) {
        logWarning(LogModule::Core,
                   "LayerMask: layer 31 is reserved for single-collider casts; name '" + name +
                       "' ignored");
        return;
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t LayerMask::getMask(std::initializer_list<std::string_view> list) {
    uint32_t mask = 0;
    for (std::string_view n : list) {
        int l = nameToLayer(n);
        if (l < 0) {
            logWarning(LogModule::Core, "LayerMask: unknown layer name '" + std::string(n) + "'");
            continue;
        }
        // Layers 0 and 31 together give 0x80000001; a list with no known name gives 0, which
        // selects no layer.
        mask |= 1u << l;
    }
    return mask;
}

void LayerMask::resetNames() {
    // Replacing the whole record also empties the warned set, so a missing mask is logged again
    // after a reset.
    engineLocal<LayerNames>() = LayerNames();
}

void LayerMask::setNamedMask(std::string name, uint32_t mask) {
    masks()[std::move(name)] = mask;
}

uint32_t LayerMask::namedMask(std::string_view name) {
    if (auto it = masks().find(name); it != masks().end()) return it->second;
    // insert reports true just for a name not yet in the set, which limits the warning to the
    // first miss.
    if (engineLocal<LayerNames>().warned.insert(std::string(name)).second)
        logWarning(LogModule::Core,
                   "LayerMask: no mask named '" + std::string(name) + "'; every layer is used");
    return kAllLayers;
}

}  // namespace engine
