#pragma once
// Nine-slice sprite: a box of `dimensions` (1x pixels) whose corners keep the picture's borders
// at their pixel size, whose edges stretch along one axis and whose centre stretches both ways.
// Borders come from the picture's definition; when the box is smaller than two borders, those
// borders shrink in proportion. The picture's pivot anchors the box at the object's origin.
#include "engine/toolkit/sprite_base.hpp"

namespace engine {

// Final: record() submits what draw() does, so a subclass overriding draw() would be passed by.
class SlicedSprite final : public SpriteBase {
    ENGINE_TYPE(SlicedSprite, SpriteBase)

    /// Size of the box in 1x pixels (100 per world unit at the usual pixelsPerUnit).
    Vec2 dimensions{100.f, 100.f};

    void draw(RenderContext& ctx) override;
    bool drawsAlikeForEveryCamera() const override { return true; }
    void record(FrameRecorder& out) override;
    Bounds worldBounds() const override;

    /// Local vertex columns and rows (world units, before scale and transform) and their
    /// texture coordinates: 4 each. False when no picture is set.
    bool grid(float xs[4], float us[4], float ys[4], float vs[4]) const;
    /// Local rectangle of the box (world units); zero when no picture is set.
    Rect localRect() const;

private:
    Rect rectOf(const Shown& s) const;
    bool gridOf(const Shown& s, float xs[4], float us[4], float ys[4], float vs[4]) const;
};

}  // namespace engine
