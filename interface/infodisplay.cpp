/*
 * Keeps a running average of the frame time and draws it as a rate: update() feeds the average,
 * lateUpdate() formats it through text(). Font size and position are derived from the screen size
 * stored by awake().
 */
#include "interface/infodisplay.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/immediate_labels.hpp"

ENGINE_DEFINE_TYPE(infodisplay, "infodisplay") {
    t.field("w", &infodisplay::w);
    t.field("h", &infodisplay::h);
    t.field("deltaTime", &infodisplay::deltaTime);
    t.field("textcolor", &infodisplay::textcolor);
}

std::string infodisplay::text(float dt) {
    // Written as a negated test so that NaN is caught along with zero and negative times, before
    // the division and the cast.
    if (!(dt > 0.f)) return "- fps\n";
    // nearbyint rounds in the current mode: to nearest, halves to even.
    const double fps = std::nearbyint(1.0 / static_cast<double>(dt));
    return std::to_string(static_cast<long long>(fps)) + " fps\n";
}

void infodisplay::awake() {
    w = engine::Screen::width();
    h = engine::Screen::height();
}

void infodisplay::update() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    // Moves a tenth of the way to the newest frame time. Starting from 0 with steady 0.02 s
    // frames, the first value is 0.002, shown as 500 fps, and it then settles towards 50. Unscaled
    // time keeps the rate independent of the time scale.
    deltaTime += (e->time().unscaledDeltaTime() - deltaTime) * 0.1f;
}

void infodisplay::lateUpdate() {
    gameObject().setName("info display");
    engine::ImmediateLabelStyle style;
    style.fontSize = h * 5 / 100;
    style.color = engine::Color(0.f, 0.f, 0.f, 1.f);
    style.bold = true;
    style.alignment = engine::TextAlignment::UpperLeft;
    const engine::Rect rect{static_cast<float>(w * 2 / 100), static_cast<float>(h * 14 / 100),
                            static_cast<float>(w), static_cast<float>(h)};
    engine::drawLabel(rect, text(deltaTime), style);
}
