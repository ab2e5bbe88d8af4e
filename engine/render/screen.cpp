/*
 * Holds the screen's size, dpi and safe area in one process-wide state, which the setters change
 * and the getters read. No lock guards it.
 */
#include "engine/render/screen.hpp"

#include <optional>

namespace engine {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.f;
    std::optional<Rect> safeArea;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}
float Screen::dpi() {
    return state().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = state();
    // Until one is set, the safe area is the whole screen and follows setSize; a set one stays as
    // it is.
    if (s.safeArea) return *s.safeArea;
    return {0.f, 0.f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::setSize(int width, int height) {
    state().width = width < 1 ? 1 : width;
    state().height = height < 1 ? 1 : height;
}

void Screen::setDpi(float dpi) {
    // Zero, negative and NaN values all fail the test and give 96.
    state().dpi = dpi > 0.f ? dpi : 96.f;
}
void Screen::setSafeArea(Rect pixels) {
    state().safeArea = pixels;
}
void Screen::clearSafeArea() {
    state().safeArea.reset();
}

}  // namespace engine
