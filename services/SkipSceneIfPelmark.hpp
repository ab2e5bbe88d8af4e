#pragma once
// Edition marker: the partner edition skips its scene for SceneToLoad. In this build the scene
// is never skipped.
#include <string>

#include "engine/core/component.hpp"

class SkipSceneIfPelmark : public engine::Behaviour {
    ENGINE_TYPE(SkipSceneIfPelmark, engine::Behaviour)
    std::string SceneToLoad;
};
