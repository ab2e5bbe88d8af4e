#pragma once
// Edition marker: objects left out of the partner edition. In this build they simply stay.
#include "engine/core/component.hpp"

class NotInPelmark : public engine::Behaviour {
    ENGINE_TYPE(NotInPelmark, engine::Behaviour)
};
