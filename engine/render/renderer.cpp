/*
 * Keeps the list of live renderers: the constructor appends, the destructor removes. Each renderer
 * stores its own position, so removal needs no search.
 */
#include "engine/render/renderer.hpp"

namespace engine {

namespace {
// Built on first use, so it exists even for a renderer constructed during static initialisation.
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

ENGINE_DEFINE_TYPE(Renderer, "Renderer") {
    t.field("enabled", &Renderer::enabled);
    t.field("sortingLayerName", &Renderer::sortingLayerName);
    t.field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() {
    auto& r = registry();
    registryIndex_ = static_cast<int>(r.size());
    r.push_back(this);
}

Renderer::~Renderer() {
    auto& r = registry();
    if (registryIndex_ < 0 || registryIndex_ >= static_cast<int>(r.size())) return;
    // Swap-remove: order does not matter, sorting uses creation ids.
    Renderer* last = r.back();
    // Destroying A in [A, B, C] leaves [C, B], with C's index now 0.
    r[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    r.pop_back();
}

const std::vector<Renderer*>& Renderer::all() {
    return registry();
}

}  // namespace engine
