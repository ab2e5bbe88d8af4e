#pragma once
// In the first scene of the build: loads `scene` (the boot scene) in the background with
// activation held, activates it once the load reports 0.9, then removes itself.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

namespace engine {
class AsyncLoad;
}

class splashscreen : public engine::Behaviour {
    ENGINE_TYPE(splashscreen, engine::Behaviour)
    std::string scene = "main";
    std::shared_ptr<engine::AsyncLoad> async;

    void start() override;
    engine::Routine loadscene();
};
