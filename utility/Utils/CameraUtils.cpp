/*
 * Answers questions about cameras by reading the engine's camera list or by mapping points through
 * one camera. ScreenBounds chains two BoundsUtils calls around the projection, and the static
 * vectors keep their capacity so that repeated calls need not allocate them afresh.
 */
#include "utility/Utils/CameraUtils.hpp"

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "utility/Utils/BoundsUtils.hpp"

namespace Wyvrel::WyvrelCommon::Utils {

std::vector<Vec3> CameraUtils::s_BoundsCorners;
std::vector<Vec3> CameraUtils::s_ScreenCorners;
std::vector<engine::Camera*> CameraUtils::s_Cameras;

float CameraUtils::GetDepth(const engine::Camera& camera, Vec3 point) {
    const engine::Transform& t = camera.transform();
    // Signed: from the origin looking along (0, 0, 1), the point (3, 4, 10) has depth 10, and a
    // point behind the camera comes out negative.
    return glm::dot(point - t.position(), t.forward());
}

void CameraUtils::GetAllCameras(std::vector<engine::Camera*>& cameras, bool) {
    const std::vector<engine::Camera*> all = engine::Camera::allCameras();
    // Resizing also drops entries left from an earlier, longer list.
    cameras.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        cameras[i] = all[i];
}

int CameraUtils::GetCameraCount(bool) {
    return static_cast<int>(engine::Camera::allCameras().size());
}

engine::Camera* CameraUtils::FindByName(std::string_view name) {
    // Fetched anew on each call, since the pointers kept from the last one may be out of date.
    GetAllCameras(s_Cameras);
    for (engine::Camera* c : s_Cameras)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

void CameraUtils::GetCorners(const engine::Camera& camera, float distance,
                             std::vector<Vec3>& corners) {
    corners.resize(4);
    corners[0] = camera.viewportToWorldPoint({0.f, 1.f, distance});
    corners[1] = camera.viewportToWorldPoint({1.f, 1.f, distance});
    corners[2] = camera.viewportToWorldPoint({0.f, 0.f, distance});
    corners[3] = camera.viewportToWorldPoint({1.f, 0.f, distance});
}

Bounds CameraUtils::ScreenBounds(const engine::Camera& camera, const Bounds& bounds) {
    BoundsUtils::GetCorners(bounds, s_BoundsCorners);
    s_ScreenCorners.resize(s_BoundsCorners.size());
    for (size_t i = 0; i < s_BoundsCorners.size(); ++i)
        s_ScreenCorners[i] = camera.worldToScreenPoint(s_BoundsCorners[i]);
    // All eight projected corners are compared because, once the view is rotated or in
    // perspective, any of them can be the outermost.
    return BoundsUtils::GetBounds(s_ScreenCorners);
}

}  // namespace Wyvrel::WyvrelCommon::Utils
