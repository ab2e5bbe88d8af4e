#pragma once
// A game's physics layer table, written once as a settings asset and applied by every scene that
// names it in its settings ({"settings": {"physics": "physics"}} reads settings/physics.json):
//   {"layers":     {"runner": 8, "head": 9, ...},
//    "collisions": [["runner", "head"], ...],
//    "masks":      {"dive": ["head", "ground"], ...}}
// Applying names the layers, stores the named cast masks (LayerMask::namedMask), and sets the
// world's collision matrix: among the named layers only the listed pairs meet; a layer the
// table does not name keeps meeting every layer. Bad entries are logged and skipped.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PhysicsWorld;

struct LayerSettings {
    std::vector<std::pair<std::string, int>> layers;
    std::vector<std::pair<std::string, std::string>> collisions;
    std::vector<std::pair<std::string, std::vector<std::string>>> masks;

    /// Parses the asset's JSON text; `source` names it in log lines.
    static LayerSettings parse(const std::string& jsonText, const std::string& source);
    /// Reads settings/KEY.json from the resource root; nullopt (logged) when missing.
    static std::optional<LayerSettings> load(const std::string& key);
};

/// Applies the table to the process-wide layer names and masks and to `world`'s matrix (when
/// given). Safe outside the physics step only.
void applyLayerSettings(const LayerSettings& settings, PhysicsWorld* world);

}  // namespace engine
