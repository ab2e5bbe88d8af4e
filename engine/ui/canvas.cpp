#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(Canvas, "Canvas") {
    t.field("referenceSize", &Canvas::referenceSize);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("fixedScale", &Canvas::fixedScale);
    t.field("sortingLayerName", &Canvas::sortingLayerName);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    float s = fixedScale;
    if (referenceSize.x > 0 && referenceSize.y > 0) {
        float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
        float lw = std::log2(static_cast<float>(Screen::width()) / referenceSize.x);
        float lh = std::log2(static_cast<float>(Screen::height()) / referenceSize.y);
        s = std::exp2(lw + (lh - lw) * m);
    }
    return (std::isfinite(s) && s > 0) ? s : 1.f;
}

Rect Canvas::rect() const {
    float s = scaleFactor();
    return {0.f, 0.f, static_cast<float>(Screen::width()) / s,
            static_cast<float>(Screen::height()) / s};
}

std::vector<Canvas*> Canvas::allByPriority() {
    Engine* e = Engine::current();
    if (!e) return {};
    // Asked for every frame; the canvases only change with the hierarchy, their orders at any
    // time. The version is never the same in two engines, so the raw pointers stay valid.
    static uint64_t version = 0;
    static std::vector<Canvas*> found;
    if (version != e->hierarchyVersion()) {
        found.clear();
        for (GameObject* go : e->allObjects()) {
            if (!go->isAlive() || !go->activeInHierarchy()) continue;
            for (const auto& c : go->components())
                if (c->isAlive() && c->type().isA(Canvas::staticType()))
                    found.push_back(static_cast<Canvas*>(c.get()));
        }
        // allObjects is in creation order: later canvases sit above equal orders.
        std::reverse(found.begin(), found.end());
        version = e->hierarchyVersion();
    }
    std::vector<Canvas*> out = found;
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return out;
}

}  // namespace engine
