#pragma once
// Debug overlay: the smoothed frame time and frame rate in the top-left corner, drawn in the
// immediate interface pass. Frame time is the tick's real (unscaled) time, so pausing the game
// does not empty it; a rate is shown only for a frame time above zero.
#include <string>

#include "engine/core/component.hpp"

class showfps : public engine::Behaviour {
    ENGINE_TYPE(showfps, engine::Behaviour)

    float deltaTime = 0.f;  // seconds, smoothed

    /// The overlay's text for a smoothed frame time ("16.7 ms (60 fps)"; "0.0 ms (- fps)").
    static std::string text(float deltaTime);

    void update() override;
    void lateUpdate() override;
};
