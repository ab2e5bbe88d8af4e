/*
 * Walks an object and its descendants depth first and merges the world boxes of the renderers that
 * count. The any flag travels through the recursion, so the first box found replaces the output
 * and later ones extend it.
 */
#include "engine/render/bounds.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {
void collect(const GameObject& go, bool includeInactive, Bounds& out, bool& any) {
    for (auto& c : go.components()) {
        if (!c->isAlive() || !c->type().isA(Renderer::staticType())) continue;
        const auto& r = static_cast<const Renderer&>(*c);
        if (!r.enabled || !r.hasBounds()) continue;
        const Bounds b = r.worldBounds();
        if (!any) {
            out = b;
            any = true;
        } else {
            out.encapsulate(b);
        }
    }
    for (const Transform* child : go.transform().children()) {
        const GameObject& cg = child->gameObject();
        // A child's own flag is enough here, because rendererBounds has checked the root's whole
        // ancestry and each inactive level stops the descent.
        if (!cg.isAlive() || (!includeInactive && !cg.activeSelf())) continue;
        collect(cg, includeInactive, out, any);
    }
}
}  // namespace

Bounds rendererBounds(const GameObject& object, bool includeInactive, bool* found) {
    Bounds out;
    bool any = false;
    if (includeInactive || object.activeInHierarchy()) collect(object, includeInactive, out, any);
    if (!any) out = Bounds{object.transform().position(), Vec3(0.f)};
    if (found) *found = any;
    return out;
}

}  // namespace engine
