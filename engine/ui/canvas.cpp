#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/instance_list.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {
InstanceList<Canvas>& canvases() {
    static InstanceList<Canvas> list;
    return list;
}
}  // namespace

Canvas::Canvas() {
    canvases().add(this);
}
Canvas::~Canvas() {
    canvases().remove(this);
}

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
        for (Canvas* c : canvases().snapshot()) {
            const GameObject& go = c->gameObject();
            // Only this engine's: its handle resolves to itself here.
            if (c->isAlive() && go.isAlive() && go.activeInHierarchy() &&
                resolveHandle(c->handle()) == c)
                found.push_back(c);
        }
        // The canvases of later made objects sit above equal orders (on one object, the later
        // canvas), so the list runs from the last made object to the first.
        std::sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
            const int ga = a->gameObject().instanceId(), gb = b->gameObject().instanceId();
            return ga != gb ? ga > gb : a->instanceId() > b->instanceId();
        });
        version = e->hierarchyVersion();
    }
    std::vector<Canvas*> out = found;
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    return out;
}

}  // namespace engine
