/*
 * Turns a JSON layer table into plain lists, then applies them. load checks the key, reads the
 * text and hands it to parse, which tests only the form of each entry; names are resolved to
 * numbers later, in applyLayerSettings. That function sets the layer names first, because the
 * masks and collision pairs look them up.
 */
#include "engine/physics/layer_settings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/layer_mask.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/resources.hpp"

namespace engine {

using nlohmann::json;

LayerSettings LayerSettings::parse(const std::string& text, const std::string& source) {
    LayerSettings out;
    // With exceptions turned off, bad syntax comes back as a discarded value, which the next test
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logError(LogModule::Physics, "" + source + " is not a JSON object; no layer table applied");
        return out;
    }
    if (auto it = doc.find("layers"); it != doc.end() && it->is_object()) {
        for (auto& [name, v] : it->items()) {
            // The range is tested as long long, before the narrowing to int, so 4294967304 is
            // refused instead of wrapping to 8.
            if (!v.is_number_integer() || v.get<long long>() < 1 ||
                v.get<long long>() >= LayerMask::kSingleCastLayer || name.empty()) {
                logError(LogModule::Physics, "" + source + ": layer '" + name +
                                                 "' needs a number from 1 to 30; skipped");
                continue;
            }
            out.layers.emplace_back(name, v.get<int>());
        }
    }
    if (auto it = doc.find("collisions"); it != doc.end() && it->is_array()) {
        for (const json& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                logError(LogModule::Physics,
                         "" + source + ": a collision is a pair of layer names; skipped");
                continue;
            }
            out.collisions.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    if (auto it = doc.find("masks"); it != doc.end() && it->is_object()) {
        for (auto& [name, list] : it->items()) {
            std::vector<std::string> names;
            if (list.is_array())
                for (const json& n : list)
                    if (n.is_string()) names.push_back(n.get<std::string>());
            // One entry that is not a string makes the counts differ, and the whole mask is
            // dropped rather than stored with fewer layers.
            if (!list.is_array() || names.size() != list.size()) {
                logError(LogModule::Physics,
                         "" + source + ": mask '" + name + "' must list layer names; skipped");
                continue;
            }
            out.masks.emplace_back(name, std::move(names));
        }
    }
    return out;
}

std::optional<LayerSettings> LayerSettings::load(const std::string& key) {
    // The key becomes part of a path, so it is checked before anything is read.
    if (!Resources::isSafeKey(key)) {
        logError(LogModule::Physics, "refused layer table key '" + key + "'");
        return std::nullopt;
    }
    auto text = Resources::loadText("settings/" + key, {".json"});
    if (!text) {
        logError(LogModule::Physics, "layer table settings/" + key + ".json not found");
        return std::nullopt;
    }
    return parse(*text, "settings/" + key + ".json");
}

void applyLayerSettings(const LayerSettings& s, PhysicsWorld* world) {
    std::vector<int> named;
    // Layers the table leaves out keep their current names, and layerOf can still find them.
    for (auto& [name, layer] : s.layers) {
        LayerMask::setLayerName(layer, name);
        named.push_back(layer);
    }
    auto layerOf = [](const std::string& name) {
        int l = LayerMask::nameToLayer(name);
        if (l < 0)
            logError(LogModule::Physics, "layer table names an unknown layer '" + name + "'");
        return l;
    };
    for (auto& [name, list] : s.masks) {
        uint32_t mask = 0;
        // An unknown name is logged and left out; the mask is still stored, as 0 when no name
        // resolves.
        for (const std::string& n : list)
            if (int l = layerOf(n); l >= 0) mask |= 1u << l;
        LayerMask::setNamedMask(name, mask);
    }
    if (!world) return;
    // Closes every pair of named layers, a == b included, so a layer meets itself only if the
    // table lists it with itself. This must run before the listed pairs are opened below, or it
    // would close them again.
    for (int a : named)
        for (int b : named)
            world->ignoreLayerCollision(a, b, true);
    for (auto& [a, b] : s.collisions) {
        int la = layerOf(a), lb = layerOf(b);
        if (la >= 0 && lb >= 0) world->ignoreLayerCollision(la, lb, false);
    }
}

}  // namespace engine
