/*
 * Keeps one table of layer names for the whole process and translates between names and layer
 * numbers. Lookups scan the table, and getMask builds its bits through nameToLayer, so a name must
 * be set before it is used. Bad input gives -1, an empty string or a logged skip.
 */
#include "engine/physics/layer_mask.hpp"

#include <array>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& names() {
    static std::array<std::string, LayerMask::kLayerCount> n = [] {
        std::array<std::string, LayerMask::kLayerCount> a;
        a[0] = "Default";
        a[LayerMask::kSingleCastLayer] = "SingleCast";
        return a;
    }();
    return n;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    // Names are not kept unique; when two layers share one, the lowest number wins.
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
        logWarning("LayerMask: layer " + std::to_string(layer) + " is outside 0..31; name '" +
                   name + "' ignored");
        return;
    }
    if (layer == kSingleCastLayer) {
        logWarning("LayerMask: layer 31 is reserved for single-collider casts; name '" + name +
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
            logWarning("LayerMask: unknown layer name '" + std::string(n) + "'");
            continue;
        }
        // Layers 8 and 9 give 0x300; a repeated name changes nothing.
        mask |= 1u << l;
    }
    return mask;
}

void LayerMask::resetNames() {
    for (auto& n : names())
        n.clear();
    names()[0] = "Default";
    // Written directly, since setLayerName refuses this layer.
    names()[kSingleCastLayer] = "SingleCast";
}

}  // namespace engine
