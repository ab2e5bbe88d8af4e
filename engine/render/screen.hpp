#pragma once
// The output surface as game code sees it. Screen pixels have their origin at the bottom-left
// corner with y up (window events, which count y down, go through windowToScreen).
#include "engine/core/math.hpp"

namespace engine {

struct Screen {
    /// Output width in pixels (set by the render system; 1280 before one exists).
    static int width();
    /// Output height in pixels (720 before a render system exists).
    static int height();
    /// Dots per inch of the display (96 when unknown).
    static float dpi();
    /// Safe area in screen pixels; the whole screen unless a safe area was set.
    static Rect safeArea();

    /// Sets the pixel size; values below 1 are raised to 1. The safe area is kept if one was set.
    static void setSize(int width, int height);
    static void setDpi(float dpi);
    /// Sets a safe area (a setting or a simulated notch); clearSafeArea goes back to full screen.
    static void setSafeArea(Rect pixels);
    static void clearSafeArea();

    /// Window pixel (origin top-left, y down) to screen pixel (origin bottom-left, y up).
    static Vec2 windowToScreen(Vec2 windowPx) {
        return {windowPx.x, static_cast<float>(height()) - windowPx.y};
    }
};

}  // namespace engine
