/*
 * Combines the settings of nested groups for one object: each query walks from the object up its
 * transform parents and folds in the groups it meets, keeping no cache, so a changed field counts
 * from the next call.
 */
#include "engine/ui/canvas_group.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasGroup, "CanvasGroup") {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

namespace {
template <class F>
void forEachGroup(const GameObject& go, F&& f) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
            f(*g);
}
}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject& go) {
    float a = 1.f;
    // Clamped group by group, so an alpha of 2 cannot cancel a parent's 0.5: the result stays 0.5.
    forEachGroup(go, [&](CanvasGroup& g) { a *= std::clamp(g.alpha, 0.f, 1.f); });
    return a;
}

bool CanvasGroup::effectiveInteractable(const GameObject& go) {
    bool on = true;
    forEachGroup(go, [&](CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::effectiveBlocksRaycasts(const GameObject& go) {
    bool on = true;
    forEachGroup(go, [&](CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

}  // namespace engine
