#include "engine/core/layer_mask.hpp"

#include <array>
#include <map>
#include <set>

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

std::map<std::string, uint32_t, std::less<>>& masks() {
    static std::map<std::string, uint32_t, std::less<>> m;
    return m;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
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
        mask |= 1u << l;
    }
    return mask;
}

void LayerMask::resetNames() {
    for (auto& n : names())
        n.clear();
    names()[0] = "Default";
    names()[kSingleCastLayer] = "SingleCast";
    masks().clear();
}

void LayerMask::setNamedMask(std::string name, uint32_t mask) {
    masks()[std::move(name)] = mask;
}

uint32_t LayerMask::namedMask(std::string_view name) {
    if (auto it = masks().find(name); it != masks().end()) return it->second;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        logWarning(LogModule::Core,
                   "LayerMask: no mask named '" + std::string(name) + "'; every layer is used");
    return kAllLayers;
}

}  // namespace engine
