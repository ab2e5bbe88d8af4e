#pragma once
// A scene loader bound to interface events in scene data: LoadScene replaces the open scene.
#include <string>

#include "engine/core/component.hpp"

class SceneLoad : public engine::Behaviour {
    ENGINE_TYPE(SceneLoad, engine::Behaviour)

    /// Synchronous load of `scene`, applied at the end of this frame; a missing scene is logged.
    void LoadScene(std::string scene);
};
