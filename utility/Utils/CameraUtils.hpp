#pragma once
// Camera queries over the engine's enabled cameras. Three shared scratch vectors live between
// calls (main thread only): ScreenBounds overwrites s_BoundsCorners and s_ScreenCorners, and
// FindByName refreshes s_Cameras.
#include <string_view>
#include <vector>

#include "utility/Platform/EngineTypes.hpp"

namespace engine {
class Camera;
}

namespace Wyvrel::WyvrelCommon::Utils {

class CameraUtils {
public:
    /// Distance of the point in front of the camera (along its forward axis).
    static float GetDepth(const engine::Camera& camera, Vec3 point);
    /// Fills `cameras` with the engine's enabled cameras (depth order). The flag has no effect.
    static void GetAllCameras(std::vector<engine::Camera*>& cameras, bool sceneViewCameras = false);
    /// The number of enabled cameras. The flag has no effect.
    static int GetCameraCount(bool sceneViewCameras = false);
    /// The first enabled camera whose object has exactly that name; null when none.
    static engine::Camera* FindByName(std::string_view name);
    /// Resizes corners to 4: the world points of the viewport corners at `distance` in front of
    /// the camera, in the order top left, top right, bottom left, bottom right.
    static void GetCorners(const engine::Camera& camera, float distance, std::vector<Vec3>& corners);
    /// The box in screen pixels (x, y) and depth (z) around the box's projected corners.
    static Bounds ScreenBounds(const engine::Camera& camera, const Bounds& bounds);

    CameraUtils() = delete;

private:
    static std::vector<Vec3> s_BoundsCorners;
    static std::vector<Vec3> s_ScreenCorners;
    static std::vector<engine::Camera*> s_Cameras;
};

}  // namespace Wyvrel::WyvrelCommon::Utils
