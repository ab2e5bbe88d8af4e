#pragma once
// The engine's 32 physics layers as a mask field: a compact mask over only the layers that
// have a name, bit c standing for the c-th named layer. Masks are unsigned, so layer 31 maps
// like any other; the empty mask (0) and the full mask (every bit) pass through unchanged.
#include <cstdint>
#include <string>
#include <vector>

namespace Wyvrel::WyvrelCommon::Utils {

class LayerMaskUtils {
public:
    static constexpr uint32_t EMPTY = 0;
    static constexpr int TOTAL_LAYER_COUNT = 32;

    /// The layer has a name (false outside 0..31).
    static bool IsLayerDefined(int index);
    /// Resizes output to 32: each layer's name, empty when undefined.
    static void GetLayerNames(std::vector<std::string>& output);
    /// The number of named layers.
    static int GetLayerCount();
    /// Resizes output to GetLayerCount(): the named layers' names in layer order.
    static void GetMaskFieldNames(std::vector<std::string>& output);
    static uint32_t MapToMaskField(uint32_t mask);
    static uint32_t MapFromMaskField(uint32_t field);

    LayerMaskUtils() = delete;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
