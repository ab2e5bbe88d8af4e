/*
 * Scales a sprite's width between two sizes that `start` measures from the sprite itself. A fill
 * set before that is only remembered, then applied once the sizes are known.
 */
#include "framework/LoadBar.hpp"

#include <algorithm>

#include "engine/toolkit/sliced_sprite.hpp"

ENGINE_DEFINE_TYPE(LoadBar, "LoadBar") {
    t.field("Fill", &LoadBar::Fill)
        .field("ZeroSize", &LoadBar::ZeroSize)
        .field("InitialSize", &LoadBar::InitialSize);
}

void LoadBar::start() {
    engine::SlicedSprite* s = Fill.get();
    if (!s) return;
    InitialSize = s->dimensions;
    ZeroSize = {0.f, InitialSize.y};
    measured_ = true;
    // Progress may have been counted before this first frame.
    SetFillValue(fill_);
}

void LoadBar::SetFillValue(float fill) {
    fill_ = std::clamp(fill, 0.f, 1.f);
    engine::SlicedSprite* s = Fill.get();
    if (!s || !measured_) return;
    // A 200 by 20 bar at fill 0.25 becomes 50 by 20; ZeroSize shares the full height, so only the
    // width changes.
    s->dimensions = ZeroSize + (InitialSize - ZeroSize) * fill_;
}
