#pragma once
// A picture of a sprite collection drawn as one quad: its size is the picture's 1x pixel size /
// pixelsPerUnit, placed so that the pivot sits at the object's origin, then scaled by `scale`
// and the transform.
#include "engine/toolkit/sprite_base.hpp"

namespace engine {

// Final: record() submits what draw() does, so a subclass overriding draw() would be passed by.
class Sprite final : public SpriteBase {
    ENGINE_TYPE(Sprite, SpriteBase)

    void draw(RenderContext& ctx) override;
    bool drawsAlikeForEveryCamera() const override { return true; }
    void record(FrameRecorder& out) override;
    Bounds worldBounds() const override;
    /// Local rectangle (world units, before scale and transform) of the picture; zero when none.
    Rect localRect() const;

private:
    static Rect rectOf(const Shown& s);
    void submit(RenderContext& ctx, FrameRecorder* recording);
};

}  // namespace engine
