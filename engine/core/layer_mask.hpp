#pragma once
// Names of the 32 physics layers (GameObject::layer()) and named cast masks. Layer 0 is
// "Default". Layer 31 is reserved for casts against a single collider: the caller moves that
// collider's object to layer 31 for the duration of one cast, so no other object may live there.
// The game's table (content/settings/physics.json) is applied by the scenes that name it.
// The names belong to the current engine (one set for the process while none exists).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kSingleCastLayer = 31;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// The layer with that name, or -1 when no layer has it (empty names never match).
    static int nameToLayer(std::string_view name);
    /// The layer's name; empty for an unnamed layer or an index outside 0..31.
    static const std::string& layerToName(int layer);
    /// Names a layer (names are process-wide, like the layer settings of a project). An index
    /// outside 0..31 is logged and ignored; renaming layer 31 is refused (reserved).
    static void setLayerName(int layer, std::string name);
    /// Mask with the bit of every named layer set; unknown names are logged and skipped.
    static uint32_t getMask(std::initializer_list<std::string_view> names);
    /// Restores the current engine's default names ("Default" on 0, "SingleCast" on 31, the rest unnamed) and
    /// forgets the named masks.
    static void resetNames();
    /// Stores a cast mask under a name (the masks a game's casts use, from its layer table).
    static void setNamedMask(std::string name, uint32_t mask);
    /// The mask stored under that name; kAllLayers (logged once per name) when none is.
    static uint32_t namedMask(std::string_view name);
};

}  // namespace engine
