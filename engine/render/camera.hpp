#pragma once
// Cameras: which world rectangle is shown where on the screen. The camera looks along its
// transform's forward axis (+z unrotated); x is right and y is up in screen and world alike.
// Screen points are pixels from the bottom-left corner of the screen (see screen.hpp), with z
// the distance in front of the camera in world units.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
    ENGINE_TYPE(Camera, Component)

    Camera();
    ~Camera() override;

    bool enabled = true;
    /// Cameras draw in increasing depth; equal depths in creation order.
    int depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Normalised screen rectangle (0..1, origin bottom-left) the camera draws into.
    Rect viewport{0.f, 0.f, 1.f, 1.f};
    /// Bit n set: objects on render layer n are drawn. Templates write the signed 32-bit
    /// pattern: -1 every layer, 32 only layer 5, -33 every layer but 5.
    uint32_t cullingMask = 0xFFFFFFFFu;
    bool orthographic = true;
    /// Half the visible height in world units (orthographic, without customWorldRect).
    float orthographicSize = 5.f;
    /// Vertical field of view in degrees (perspective only).
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    /// Visible rectangle in camera-local world units (orthographic); replaces orthographicSize,
    /// so a toolkit camera can put its origin at a corner or at the centre.
    std::optional<Rect> customWorldRect;

    /// Screen pixels of the viewport.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the viewport in pixels (1 for an empty viewport).
    float aspect() const;
    /// The visible rectangle in camera-local units (orthographic; perspective: at distance 1).
    Rect localWorldRect() const;
    /// The visible world rectangle (orthographic: the local rectangle moved to the camera's
    /// x/y, rotation ignored; perspective: at the distance of the world plane z = 0).
    Rect visibleWorldRect() const;

    /// World point to screen pixels; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// Screen pixels (z: distance in front of the camera) to a world point.
    Vec3 screenToWorldPoint(Vec3 screenPx) const;
    /// World point to viewport coordinates (0..1 over the viewport); z as above.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;

    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// The enabled camera of the active object tagged "MainCamera", else the first of allCameras().
    static Camera* main();
    /// Enabled cameras on active objects, by depth then creation order.
    static std::vector<Camera*> allCameras();
    /// The front-most of allCameras() that draws render layer `renderLayer` (0..31); null when none.
    static Camera* frontFor(int renderLayer);

private:
    Mat4 worldToCamera() const;
    Mat4 cameraToWorld() const;
};

}  // namespace engine
