#pragma once
// Edition marker: objects meant only for the partner edition. In this build the object is
// destroyed at its creation, so it never reaches its first frame.
#include "engine/core/component.hpp"

class OnlyInPelmark : public engine::Behaviour {
    ENGINE_TYPE(OnlyInPelmark, engine::Behaviour)
    void awake() override;
};
