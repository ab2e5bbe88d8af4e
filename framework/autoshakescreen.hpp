#pragma once
// Camera shake: after every frame while g.shakescreen is at least 1, offsets the scene camera
// (g.camera) by about 0.1 sideways (alternating with the counter's parity) and up to `dy`
// vertically, and counts g.shakescreen down.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class autoshakescreen : public engine::Behaviour {
    ENGINE_TYPE(autoshakescreen, engine::Behaviour)

    float dx = 0, dy = 0;

    engine::Vec3 campos{0.f};
    float xx = 0, yy = 0;

    void start() override;
    void lateUpdate() override;
};
