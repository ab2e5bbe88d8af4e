#pragma once
// Toolkit camera: sits on an object with a Camera and drives the Camera's customWorldRect from
// a target resolution, so game code works in a fixed design space whatever the screen.
//
// Math (S = screen viewport in pixels, T = targetResolution in pixels, p = pixelsPerUnit,
// z = zoom):
//   native size   N = T / p                         world units of the design (640x1136 / 200 =
//                                                   3.2 x 5.68)
//   fit scale     s = min(S.x / T.x, S.y / T.y)     screen pixels per target pixel; the whole
//                                                   design stays visible, one axis shows more
//   visible size  V = S / (s * p * z)               world units seen ("screen extents" size)
//   origin        Center:     screen extents = (-V/2, V),     native extents = (-N/(2z), N/z)
//                 BottomLeft: both rectangles are centred on N/2 instead of 0, so a screen of
//                             the target's shape shows exactly (0, 0)-(N); zoom acts about N/2
//                 Corner:     screen extents = (0, V), native extents = (0, N/z): the camera's
//                             position is the view's bottom-left corner at every zoom (the run)
//   resolution scale multiplier  1 / s              target pixels per screen pixel
//   pixel size at distance 1     1 / (p * z)        world units per target pixel
// Rectangles are in the camera's local space (x right, y up); the world rectangle adds the
// camera's x and y. Zoom > 1 magnifies about the view centre. Screen points are pixels from the
// bottom-left of the screen (see screen.hpp).
#include <vector>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Camera;
class GameObject;

enum class CameraOrigin { Center = 0, BottomLeft = 1, Corner = 2 };

/// Everything derived from the camera's settings and the screen size.
struct ToolkitCameraView {
    Rect screenExtents;
    Rect nativeExtents;
    float resolutionScale = 1.f;            // s above
    float resolutionScaleMultiplier = 1.f;  // 1 / s
    float pixelSizeAtDistance1 = 0.01f;     // 1 / (p * z)
};

class ToolkitCamera : public Behaviour {
    ENGINE_TYPE(ToolkitCamera, Behaviour)

    ToolkitCamera();
    ~ToolkitCamera() override;
    /// Every live toolkit camera in creation order (a copy: safe to make or destroy meanwhile).
    static std::vector<ToolkitCamera*> all();

    /// Name of the scene's main toolkit camera object.
    static constexpr std::string_view kDefaultObjectName = "ToolkitCamera";
    /// Name of the interface camera object.
    static constexpr std::string_view kInterfaceObjectName = "GUIcamera";

    Vec2 targetResolution{640.f, 1136.f};
    float pixelsPerUnit = 200.f;
    float zoom = 1.f;
    CameraOrigin origin = CameraOrigin::Center;

    /// The view for a viewport of `screenPx` pixels; zoom and sizes below 1e-6 count as 1e-6.
    static ToolkitCameraView compute(Vec2 screenPx, Vec2 targetResolution, float pixelsPerUnit,
                                     float zoom, CameraOrigin origin);
    /// The view for the Camera's current viewport (the screen when there is no Camera).
    ToolkitCameraView view() const;
    /// Visible rectangle in camera-local units.
    Rect screenExtents() const { return view().screenExtents; }
    /// The target resolution's rectangle in camera-local units.
    Rect nativeExtents() const { return view().nativeExtents; }
    float resolutionScaleMultiplier() const { return view().resolutionScaleMultiplier; }
    float pixelSizeAtDistance1() const { return view().pixelSizeAtDistance1; }
    bool originAtCenter() const { return origin == CameraOrigin::Center; }
    /// Visible rectangle in world units.
    Rect worldRect() const;
    /// Screen pixels (origin bottom-left) to world x/y at the camera's plane.
    Vec2 screenToWorld(Vec2 screenPx) const;
    /// World x/y to screen pixels (origin bottom-left).
    Vec2 worldToScreen(Vec2 world) const;

    /// The Camera on this object; null when none.
    Camera* camera() const;
    /// Writes the Camera's customWorldRect (the toolkit system calls it every tick).
    void apply();

    /// The scene's toolkit camera: the one on the object named kDefaultObjectName, else the one
    /// on the main Camera's object, else the first one found; null when none.
    static ToolkitCamera* sceneCamera();

    void awake() override;
    void lateUpdate() override { apply(); }
};

/// Makes the interface camera object "GUIcamera": a Camera drawing only `uiRenderLayer`, on top
/// of the others (depth above every existing camera, no clearing), with a ToolkitCamera copying
/// `like`'s settings (defaults when null). Returns the new toolkit camera.
ToolkitCamera* createInterfaceCamera(const ToolkitCamera* like, int uiRenderLayer = 5);

}  // namespace engine
