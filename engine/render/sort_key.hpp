#pragma once
// Internal: the draw-order key of one renderer. Levels run from the outermost sorting group
// down to the renderer itself; keys compare level by level (layer index, order, creation id).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

class Renderer;

namespace detail {

struct SortLevel {
    int layer = 0;
    int order = 0;
    int id = 0;
    auto operator<=>(const SortLevel&) const = default;
};

struct SortKey {
    static constexpr int kMaxLevels = 4;  // three nested groups plus the renderer
    std::array<SortLevel, kMaxLevels> levels{};
    int count = 0;
};

/// Strict weak order: lexicographic over levels.
bool sortsBefore(const SortKey& a, const SortKey& b);

/// Key of a renderer; groups beyond the three outermost are ignored.
SortKey makeSortKey(const Renderer& r, const std::function<int(std::string_view)>& layerIndex);

}  // namespace detail
}  // namespace engine
