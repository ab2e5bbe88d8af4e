#pragma once
// Touch sampling into g, pause, and the five nested button-state slots.
#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
class GameObject;
}

namespace zub {

/// Samples the pointer once: g.mouseclick (press this frame), g.mousepress (frames held, 0
/// without touch) and g.mousex / g.mousey (world position by the main camera, NaN without touch).
void cekinput();
/// The pointer in the interface camera's world (g.GUIcam); (0, 0) without one.
engine::Vec2 GUImousepos();
/// Switches multi-touch of the input manager.
void multitouch(bool enabl);
/// Shrinks a pressed button to (0.8, 0.8).
void buttondown(engine::GameObject* button);
/// Pauses (g.paused 1, time scale 0) or resumes (0 and 1).
void pausegame(bool now);
/// Places g.pausescreen at local (0, 0) and activates it, when there is one.
void showpausescreen();
/// Records and switches off every button of the scene in slot 1..5 (other slots: nothing).
/// Disabling a slot that is still disabled keeps its first records, so nesting never locks.
void disableallbuttons(int slot);
/// Restores the buttons recorded in slot 1..5 that still exist; the slot keeps its records.
void enableallbuttons(int slot);
/// Switches on the box collider of one button.
void enablebutton(engine::GameObject* button);
/// Switches every box collider of the object and its active descendants on / off.
void enablebuttonsinchildren(engine::GameObject* o);
void disablebuttonsinchildren(engine::GameObject* o);
/// Switches off every 2D collider of the object and its active descendants.
void disablecollidersinchildren(engine::GameObject* o);
/// Forgets which slots are holding buttons (tests, a fresh run of the process state).
void resetButtonSlots();
/// A 2D ray that can only hit the given collider (no hit for none).
engine::RaycastHit2D Raycast(engine::Collider2D* collider, engine::Vec2 origin,
                             engine::Vec2 direction, float maxDistance);

}  // namespace zub
