#pragma once
// Debug overlay made by zub::showinfo: the smoothed frame rate in black, bold, near the top-left
// corner, drawn in the immediate interface pass; its object is named "info display". The screen
// size is taken when it is made. The rate is shown only for a frame time above zero.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

class infodisplay : public engine::Behaviour {
    ENGINE_TYPE(infodisplay, engine::Behaviour)

    int w = 0, h = 0;  // screen pixels, at creation
    float deltaTime = 0.f;
    engine::Color textcolor = engine::Color::white();  // kept for the scenes; the text is black

    /// The overlay's text for a smoothed frame time: the nearest whole rate (halves to even).
    static std::string text(float deltaTime);

    void awake() override;
    void update() override;
    void lateUpdate() override;
};
