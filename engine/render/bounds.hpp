#pragma once
#include "engine/core/math.hpp"

namespace engine {

class GameObject;

/// World bounds of every enabled renderer with bounds on the object and its descendants
/// (inactive objects only with includeInactive). `found` (optional) tells whether any renderer
/// counted; with none the result is a zero box at the object's position.
Bounds rendererBounds(const GameObject& object, bool includeInactive = false,
                      bool* found = nullptr);

}  // namespace engine
