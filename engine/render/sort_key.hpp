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

/// Strict weak order: lexicographic over levels. Inline: it runs n log n times a frame.
inline bool sortsBefore(const SortKey& a, const SortKey& b) {
    const int n = a.count < b.count ? a.count : b.count;
    for (int i = 0; i < n; ++i) {
        const SortLevel& x = a.levels[i];
        const SortLevel& y = b.levels[i];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.id != y.id) return x.id < y.id;
    }
    return a.count < b.count;
}

/// Key of a renderer; groups beyond the three outermost are ignored.
SortKey makeSortKey(const Renderer& r, const std::function<int(std::string_view)>& layerIndex);

}  // namespace detail
}  // namespace engine
