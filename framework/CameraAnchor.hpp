#pragma once
// Pins its object to one of nine points of a camera's view plus an offset in pixels, moved
// inward by the screen's safe-area inset unless IgnoreSafeArea. Placed on the first frame and
// on ForceUpdateTransform only. With a toolkit camera (orthographic) the position is in the
// camera's local space; with a plain camera the screen point is converted to the world.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Camera;
class ToolkitCamera;
class Transform;
}  // namespace engine

class CameraAnchor : public engine::Behaviour {
    ENGINE_TYPE(CameraAnchor, engine::Behaviour)
    /// The nine anchor points, lower row first.
    enum Anchor : int {
        LowerLeft = 0,
        LowerCenter = 1,
        LowerRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        UpperLeft = 6,
        UpperCenter = 7,
        UpperRight = 8,
    };
    int anchor = -1;  ///< legacy value, upper row first; -1 when none
    int _anchorPoint = UpperLeft;
    bool anchorToNativeBounds = false;
    engine::Vec2 offset{0.f, 0.f};  ///< pixels
    bool IgnoreSafeArea = false;
    engine::Ref<engine::ToolkitCamera> legacySpriteCamera;
    engine::Ref<engine::Camera> _anchorCamera;
    engine::Ref<engine::Camera> _anchorCameraCached;
    engine::Ref<engine::ToolkitCamera> _anchorSpriteCamera;

    /// Migrates a legacy `anchor` first.
    int AnchorPoint();
    void AnchorPoint(int value) { _anchorPoint = value; }
    engine::Vec2 AnchorOffsetPixels() const { return offset; }
    void AnchorOffsetPixels(engine::Vec2 value) { offset = value; }
    /// `offset` plus SafeAreaOffsetAnchored unless IgnoreSafeArea.
    engine::Vec2 AnchorOffsetPixelsReal();
    /// The inset for the anchor point in camera pixels (toolkit: target pixels).
    engine::Vec2 SafeAreaOffsetAnchored();
    bool AnchorToNativeBounds() const { return anchorToNativeBounds; }
    void AnchorToNativeBounds(bool value) { anchorToNativeBounds = value; }
    /// Moves a legacy toolkit camera into `_anchorCamera` first.
    engine::Camera* AnchorCamera();
    void AnchorCamera(engine::Camera* value);
    /// The toolkit camera on the anchor camera (cached per camera); null when none.
    engine::ToolkitCamera* AnchorSpriteCamera();
    /// The screen's safe area in pixels; the whole screen when a component is not a number.
    static engine::Rect GetValidSafeArea();
    /// The safe area in use (no device simulation outside the editor).
    engine::Rect GetSafeArea();
    void UpdateTransform();
    void ForceUpdateTransform() { UpdateTransform(); }

    void start() override { UpdateTransform(); }

private:
    void migrate();
};
