/*
 * Smooths the frame time in update and draws it in lateUpdate, with deltaTime carrying the average
 * from tick to tick.
 */
#include "interface/showfps.hpp"

#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/immediate_labels.hpp"
#include "framework/zub_color.hpp"

ENGINE_DEFINE_TYPE(showfps, "showfps") {
    t.field("deltaTime", &showfps::deltaTime);
}

std::string showfps::text(float dt) {
    char buf[64];
    if (dt > 0.f)
        std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", static_cast<double>(dt) * 1000.0,
                      1.0 / static_cast<double>(dt));
    else
        std::snprintf(buf, sizeof buf, "%.1f ms (- fps)", static_cast<double>(dt) * 1000.0);
    return buf;
}

void showfps::update() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    // Closes a tenth of the gap per tick: from 0 with frames of 0.020 s it goes to 0.002, then
    // 0.0038, so one slow frame hardly moves it.
    deltaTime += (e->time().unscaledDeltaTime() - deltaTime) * 0.1f;
}

void showfps::lateUpdate() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    engine::ImmediateLabelStyle style;
    // Multiplying first matters in integers: a width of 1080 gives 6480 / 100 = 64, while 6 / 100
    // would be 0.
    style.fontSize = 6 * w / 100;
    style.color = zub::hex2color("FFD54DFF");
    style.alignment = engine::TextAlignment::UpperLeft;
    const engine::Rect rect{static_cast<float>(w) * 0.01f, static_cast<float>(h) * 0.12f,
                            static_cast<float>(w), static_cast<float>(h)};
    engine::drawLabel(rect, text(deltaTime), style);
}
