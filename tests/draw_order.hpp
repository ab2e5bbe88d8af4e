#pragma once
// Draw order of real templates without drawing: the key the render pass sorts a renderer by,
// with the game's sorting layers, and a check that one set of renderers draws over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sort_key.hpp"

namespace drawtest {

inline engine::detail::SortKey keyOf(const engine::Renderer& r) {
    const auto& layers = engine::RenderSystem::defaultSortingLayers();
    engine::detail::SortKeyInputs in;
    in.hierarchyVersion = 1;
    in.layerClock = 1;
    in.layers = &layers;
    in.layerIndex = [&layers](std::string_view n) {
        auto it = std::find(layers.begin(), layers.end(), n);
        return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
    };
    engine::detail::SortKeyCache cache;
    engine::detail::makeSortKey(r, cache, in);
    return cache.key;
}

/// Every renderer under the object, shown or not.
inline std::vector<engine::Renderer*> renderersOf(const engine::GameObject* o) {
    return o ? o->getComponentsInChildren<engine::Renderer>(true)
             : std::vector<engine::Renderer*>{};
}

/// Success when every renderer of `above` draws after every one of `below` (same camera).
inline ::testing::AssertionResult drawsOver(const std::vector<engine::Renderer*>& above,
                                            const std::vector<engine::Renderer*>& below) {
    for (engine::Renderer* a : above)
        for (engine::Renderer* b : below)
            if (!engine::detail::sortsBefore(keyOf(*b), keyOf(*a)))
                return ::testing::AssertionFailure() << a->gameObject().name() << " draws under "
                                                     << b->gameObject().name();
    return ::testing::AssertionSuccess();
}

}  // namespace drawtest
