#pragma once
// The boot scene's loading bar: a sliced sprite whose width follows the preload's progress.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class SlicedSprite;
}

class LoadBar : public engine::Behaviour {
    ENGINE_TYPE(LoadBar, engine::Behaviour)
    /// The bar's filling; its size in pixels is what moves.
    engine::Ref<engine::SlicedSprite> Fill;
    engine::Vec2 ZeroSize{0.f};
    engine::Vec2 InitialSize{0.f};

    /// Reads the full size and empties the bar.
    void start() override;
    /// Sets the bar to `fill` (clamped to 0..1) of its full size.
    void SetFillValue(float fill);
    /// The current fill, 0..1 (tests).
    float fillValue() const { return fill_; }

private:
    float fill_ = 0.f;
    bool measured_ = false;
};
