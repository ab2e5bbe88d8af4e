#pragma once
// Fades and gates a subtree of canvas elements. Values multiply (alpha) or AND (interactable,
// blocksRaycasts) down nested groups.
#include "engine/core/component.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
    ENGINE_TYPE(CanvasGroup, Component)

    float alpha = 1.f;
    /// Buttons, toggles and scroll areas below react to the pointer.
    bool interactable = true;
    /// Graphics below catch the pointer (and hide what lies under them from it).
    bool blocksRaycasts = true;

    /// Product of the alphas of every group on the object and its ancestors (1 when none).
    static float effectiveAlpha(const GameObject& go);
    /// False when any group on the object or above is not interactable.
    static bool effectiveInteractable(const GameObject& go);
    /// False when any group on the object or above does not block raycasts.
    static bool effectiveBlocksRaycasts(const GameObject& go);
};

}  // namespace engine
