/*
 * Turns pointer state into the shared fields of g and controls which buttons can be hit by
 * switching their colliders. Disabling a slot saves each button's collider state in that slot's
 * map in g, and enabling the same slot puts those states back. A separate flag per slot tells a
 * first disable from a nested one, so map and flag have to be kept in step. The tree helpers
 * switch colliders directly and leave the slot records alone.
 */
#include "framework/zub_input.hpp"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/render/camera.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "framework/zub.hpp"
#include "framework/zub_internal.hpp"
#include "state/g.hpp"

namespace {

// The null for an unknown slot also guards the array in holding(): callers return on it before
// they index, so only 1 to 5 get there and element 0 stays unused.
std::map<engine::Ref<engine::GameObject>, bool>* slotMap(int slot) {
    switch (slot) {
        case 1:
            return &g.buttonstatus1;
        case 2:
            return &g.buttonstatus2;
        case 3:
            return &g.buttonstatus3;
        case 4:
            return &g.buttonstatus4;
        case 5:
            return &g.buttonstatus5;
        default:
            return nullptr;
    }
}

// Which slots hold buttons switched off and not yet restored.
std::array<bool, 6>& holding() {
    static std::array<bool, 6> h{};
    return h;
}

}  // namespace

namespace zub {

// Call it once per frame, since g.mousepress counts calls rather than time.
void cekinput() {
    engine::InputSystem* in = engine::findSystem<engine::InputSystem>();
    // Set before the touch test, so it is refreshed even when the function returns early.
    g.mouseclick = in && in->pointerPressed();
    if (!in || in->touchCount() == 0) {
        g.mousepress = 0;
        // Comparisons with NaN are false, so a range test on these coordinates fails while nothing
        // touches.
        g.mousex = g.mousey = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    g.mousepress += 1;
    engine::Vec2 px = in->pointerPosition();
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the raw screen position is stored as the world position.
    engine::Vec3 w = cam ? cam->screenToWorldPoint({px.x, px.y, 1.f}) : engine::Vec3(px, 0.f);
    g.mousex = w.x;
    g.mousey = w.y;
}

engine::Vec2 GUImousepos() {
    engine::InputSystem* in = engine::findSystem<engine::InputSystem>();
    engine::ToolkitCamera* gui = g.GUIcam.get();
    if (!in || !gui) return {0.f, 0.f};
    return gui->screenToWorld(in->pointerPosition());
}

void multitouch(bool enabl) {
    if (engine::InputSystem* in = engine::findSystem<engine::InputSystem>())
        in->setMultiTouch(enabl);
}

void buttondown(engine::GameObject* button) {
    if (!button) return;
    // The scale is set, not multiplied, so repeated presses do not shrink the button further; z is
    // kept.
    button->transform().setLocalScale({0.8f, 0.8f, button->transform().localScale().z});
}

void pausegame(bool now) {
    // The flag is written even when there is no engine whose time scale could change.
    g.paused = now ? 1 : 0;
    if (engine::Engine* e = engine::Engine::current()) e->time().setTimeScale(now ? 0.f : 1.f);
}

void showpausescreen() {
    engine::GameObject* p = g.pausescreen.get();
    if (!p) return;
    // Moved before it is activated, so it never becomes active at its old place; z is kept.
    p->transform().setLocalPosition({0.f, 0.f, p->transform().localPosition().z});
    p->setActive(true);
}

// Takes only active objects that have both a UiItem and a box collider. Slots can overlap: if slot
// 1 has switched a button off, slot 2 records it as off, so enabling slot 2 leaves it off and
// enabling slot 1 then brings it back.
void disableallbuttons(int slot) {
    auto* records = slotMap(slot);
    if (!records) return;
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    bool nested = holding()[static_cast<size_t>(slot)];
    // Records outlive enableallbuttons, so a fresh disable must drop them or try_emplace would
    // keep outdated states.
    if (!nested) records->clear();
    for (engine::GameObject* go : e->allObjects()) {
        if (!go->activeInHierarchy() || go->scene() == 0) continue;
        if (!go->getComponent<engine::UiItem>()) continue;
        auto* box = go->getComponent<engine::BoxCollider2D>();
        if (!box) continue;
        // A nested call keeps what the slot first recorded: those are the states to restore.
        records->try_emplace(engine::Ref<engine::GameObject>(go), box->enabled());
        // Must follow the recording, or each button would be saved as off.
        box->setEnabled(false);
    }
    holding()[static_cast<size_t>(slot)] = true;
}

void enableallbuttons(int slot) {
    auto* records = slotMap(slot);
    if (!records) return;
    for (auto& [ref, wasOn] : *records) {
        engine::GameObject* go = ref.get();
        // Buttons destroyed since the recording are passed over.
        if (!go) continue;
        if (auto* box = go->getComponent<engine::BoxCollider2D>()) box->setEnabled(wasOn);
    }
    // Marks the slot as free, so the next disable records afresh.
    holding()[static_cast<size_t>(slot)] = false;
}

void enablebutton(engine::GameObject* button) {
    if (!button) return;
    if (auto* box = button->getComponent<engine::BoxCollider2D>()) box->setEnabled(true);
}

// Switches on every box collider it meets, whatever state a slot holds for it; a later
// enableallbuttons can overwrite the result with its recorded state.
void enablebuttonsinchildren(engine::GameObject* o) {
    zub::detail::forActiveTree(o, [](engine::GameObject& go) {
        for (auto* box : go.getComponents<engine::BoxCollider2D>())
            box->setEnabled(true);
    });
}

void disablebuttonsinchildren(engine::GameObject* o) {
    zub::detail::forActiveTree(o, [](engine::GameObject& go) {
        for (auto* box : go.getComponents<engine::BoxCollider2D>())
            box->setEnabled(false);
    });
}

void disablecollidersinchildren(engine::GameObject* o) {
    zub::detail::forActiveTree(o, [](engine::GameObject& go) {
        for (auto* c : go.getComponents<engine::Collider2D>())
            c->setEnabled(false);
    });
}

engine::RaycastHit2D Raycast(engine::Collider2D* collider, engine::Vec2 origin,
                             engine::Vec2 direction, float maxDistance) {
    engine::PhysicsWorld* world = engine::findSystem<engine::PhysicsWorld>();
    // An empty result stands for both a missing collider and a missing physics world.
    if (!collider || !world) return {};
    return world->raycastCollider(*collider, origin, direction, maxDistance);
}

void resetButtonSlots() {
    // The maps in g stay filled, but with the flags down the next disable of a slot clears its map
    // first.
    holding().fill(false);
}

}  // namespace zub
