#pragma once
// Moves its object at a constant world velocity in units per second of scaled time, on the
// update pass. Demo and test scenes use it to give trails something to follow.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class LinearMover : public Behaviour {
    ENGINE_TYPE(LinearMover, Behaviour)

    Vec3 velocity{0.f};

    void update() override;
};

}  // namespace engine
