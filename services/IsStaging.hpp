#pragma once
// The staging switch of the link buttons (OpenURL), bound to a toggle.
#include "engine/core/component.hpp"

class IsStaging : public engine::Behaviour {
    ENGINE_TYPE(IsStaging, engine::Behaviour)
    bool staging = false;

    /// Flips the switch whatever `toggle` says: each change of the bound toggle flips it once.
    void toggleStaging(bool toggle);
};
