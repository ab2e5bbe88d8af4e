/*
 * Connects pointer input and draw order to the canvas trees. One depth-first walk serves both
 * jobs: raycast() keeps the last graphic hit, and the late step numbers graphics in the same
 * sequence, so what is drawn on top also takes the pointer. A click spans two input steps: the
 * press remembers a control, and the release fires it only if the pointer is still over that
 * control.
 */
#include "engine/ui/ui_system.hpp"

#include <functional>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_area.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

void registerUiTypes() {
    (void)Canvas::staticType();
    (void)RectTransform::staticType();
    (void)CanvasGroup::staticType();
    (void)Graphic::staticType();
    (void)Image::staticType();
    (void)RawImage::staticType();
    (void)Selectable::staticType();
    (void)Button::staticType();
    (void)Toggle::staticType();
    (void)ScrollArea::staticType();
}

namespace {

// Depth-first over active objects in sibling order: the draw order inside a canvas.
void walk(const Transform& t, const std::function<void(GameObject&)>& fn) {
    GameObject& go = t.gameObject();
    // An inactive object ends the walk for its whole subtree.
    if (!go.isAlive() || !go.activeInHierarchy()) return;
    fn(go);
    for (Transform* c : t.children())
        walk(*c, fn);
}

bool catches(const Graphic& g, Vec2 p) {
    // Colour and alpha are not consulted, so a fully transparent graphic still catches the
    // pointer.
    if (!g.enabled || !g.raycastTarget) return false;
    RectTransform* rt = g.gameObject().getComponent<RectTransform>();
    return rt && rt->containsScreenPoint(p) && CanvasGroup::effectiveBlocksRaycasts(g.gameObject());
}

}  // namespace

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() {
    // Clears the hit test only if this system installed it.
    if (!hooked_) return;
    if (InputSystem* in = findSystem<InputSystem>()) in->setOverlayHitTest({});
}

GameObject* UiSystem::raycast(Vec2 p) {
    for (Canvas* canvas : Canvas::allByPriority()) {
        GameObject* top = nullptr;
        walk(canvas->transform(), [&](GameObject& go) {
            for (Graphic* g : go.getComponents<Graphic>())
                if (catches(*g, p)) top = &go;
        });
        if (top) return top;
    }
    return nullptr;
}

void UiSystem::onInput(Engine& engine) {
    InputSystem* input = engine.system<InputSystem>();
    if (!input) return;
    if (!hooked_) {
        // raycast() is static and the lambda captures nothing, so the callback holds no pointer to
        // this system.
        input->setOverlayHitTest([](Vec2 p) { return raycast(p) != nullptr; });
        hooked_ = true;
    }
    Vec2 p = input->pointerPosition();
    if (input->pointerPressed()) {
        pressed_.reset();
        if (GameObject* hit = raycast(p)) {
            // The hit is often a label or icon, so the control is searched for upwards from it.
            Selectable* s = hit->getComponentInParent<Selectable>();
            if (s && s->isInteractable()) pressed_ = s;
        }
    }
    if (input->pointerReleased()) {
        Selectable* s = pressed_.get();
        // Cleared before the early returns, so no path leaves an old press behind.
        pressed_.reset();
        if (!s) return;
        // A drag of a scroll area above the control swallows the click.
        for (Transform* t = &s->transform(); t; t = t->parent())
            for (ScrollArea* a : t->gameObject().getComponents<ScrollArea>())
                if (a->isDragging()) return;
        GameObject* hit = raycast(p);
        if (hit && hit->getComponentInParent<Selectable>() == s) s->click();
    }
}

void UiSystem::onLateRoutines(Engine&) {
    for (Canvas* canvas : Canvas::allByPriority()) {
        // Restarts per canvas: with canvas order 2 the graphics get 20000, 20001 and so on, and
        // those past the limit share 29999.
        int order = 0;
        walk(canvas->transform(), [&](GameObject& go) {
            for (Graphic* g : go.getComponents<Graphic>()) {
                g->sortingLayerName = canvas->sortingLayerName;
                // Canvas order first, hierarchy next; 10000 graphics per canvas is plenty.
                g->sortingOrder = canvas->sortingOrder * 10000 + std::min(order++, 9999);
            }
        });
    }
}

}  // namespace engine
