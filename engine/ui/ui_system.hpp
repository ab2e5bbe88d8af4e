#pragma once
// Pointer delivery and draw order for canvases. Add it after the InputSystem: at the input step
// it reads the tick's pointer, finds the topmost canvas graphic under it and presses, clicks or
// releases the Button / Toggle on it or above it; it also tells the InputSystem which points the
// canvases cover, so colliders under a canvas graphic get no press. Before rendering it gives
// each graphic its canvas's sorting layer and an order that follows the hierarchy.
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"

namespace engine {

class GameObject;
class Selectable;

class UiSystem final : public System {
public:
    UiSystem();
    ~UiSystem() override;

    /// Topmost graphic that catches the pointer at a screen point; null when none.
    static GameObject* raycast(Vec2 screenPx);

    void onInput(Engine& engine) override;
    void onLateRoutines(Engine& engine) override;

private:
    Ref<Selectable> pressed_;
    bool hooked_ = false;
};

}  // namespace engine
