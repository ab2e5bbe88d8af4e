/*
 * Translates between masks over layer numbers and compact masks over the named layers. Both
 * directions and GetMaskFieldNames walk the layers in ascending order and count only the named
 * ones, so field bit c matches entry c of the name list as long as the names stay the same.
 */
#include "utility/Utils/LayerMaskUtils.hpp"

#include "engine/core/layer_mask.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

namespace {
constexpr uint32_t kEverything = 0xFFFFFFFFu;
}

bool LayerMaskUtils::IsLayerDefined(int index) {
    return !engine::LayerMask::layerToName(index).empty();
}

void LayerMaskUtils::GetLayerNames(std::vector<std::string>& output) {
    output.resize(TOTAL_LAYER_COUNT);
    for (int i = 0; i < TOTAL_LAYER_COUNT; ++i)
        output[i] = engine::LayerMask::layerToName(i);
}

int LayerMaskUtils::GetLayerCount() {
    int n = 0;
    for (int i = 0; i < TOTAL_LAYER_COUNT; ++i)
        if (IsLayerDefined(i)) ++n;
    return n;
}

void LayerMaskUtils::GetMaskFieldNames(std::vector<std::string>& output) {
    output.clear();
    for (int i = 0; i < TOTAL_LAYER_COUNT; ++i)
        if (IsLayerDefined(i)) output.push_back(engine::LayerMask::layerToName(i));
}

uint32_t LayerMaskUtils::MapToMaskField(uint32_t mask) {
    // Without this, a full mask would shrink to one bit per named layer and no longer read as
    // everything.
    if (mask == EMPTY || mask == kEverything) return mask;
    uint32_t field = 0;
    int c = 0;
    for (int layer = 0; layer < TOTAL_LAYER_COUNT; ++layer) {
        if (!IsLayerDefined(layer)) continue;
        // With only layers 0, 2 and 5 named, mask 0b100100 becomes field 0b110. Bits of unnamed
        // layers are lost.
        if (mask & (1u << layer)) field |= 1u << c;
        ++c;
    }
    return field;
}

uint32_t LayerMaskUtils::MapFromMaskField(uint32_t field) {
    if (field == EMPTY || field == kEverything) return field;
    uint32_t mask = 0;
    int c = 0;
    for (int layer = 0; layer < TOTAL_LAYER_COUNT; ++layer) {
        if (!IsLayerDefined(layer)) continue;
        // The reverse walk: field 0b110 gives back 0b100100, and bits beyond the last named layer
        // are ignored.
        if (field & (1u << c)) mask |= 1u << layer;
        ++c;
    }
    return mask;
}

}  // namespace Wyvrel::WyvrelCommon::Utils
