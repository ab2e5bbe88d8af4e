/*
 * Keeps a list of all live cameras and converts points between world, viewport and screen space.
 * The conversions share localWorldRect, the visible area in camera space: world units for an
 * orthographic camera, the area at depth 1 for a perspective one, which is then scaled by depth.
 * Screen conversions go through viewport space and pixelRect. The static lookups filter the list
 * anew on each call, so changes to depth, tags or activity show at once.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {
// Holds raw pointers, added by the constructor and removed by the destructor, so disabled cameras
// are in it too and readers must filter.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cams;
    return cams;
}
constexpr float kMinDepth = 1e-6f;

}  // namespace

ENGINE_DEFINE_TYPE(Camera, "Camera") {
    t.field("enabled", &Camera::enabled);
    t.field("depth", &Camera::depth);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("cullingMask", &Camera::cullingMask);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("fieldOfView", &Camera::fieldOfView);
}

Camera::Camera() {
    registry().push_back(this);
}

Camera::~Camera() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// The edges are clamped, not the size: x -0.5 with width 1 leaves 0 to 0.5, or 400 pixels on a
// screen 800 wide. A negative width ends up as 0.
Rect Camera::pixelRect() const {
    const float x0 = std::clamp(viewport.x, 0.f, 1.f), y0 = std::clamp(viewport.y, 0.f, 1.f);
    const float x1 = std::clamp(viewport.xMax(), 0.f, 1.f),
                y1 = std::clamp(viewport.yMax(), 0.f, 1.f);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect p = pixelRect();
    // An empty rectangle gives 1 rather than a division by zero.
    return p.width > 0.f && p.height > 0.f ? p.width / p.height : 1.f;
}

Rect Camera::localWorldRect() const {
    if (orthographic) {
        if (customWorldRect) return *customWorldRect;
        // orthographicSize is half the height: 5 at aspect 2 gives {-10, -5, 20, 10}.
        const float h = orthographicSize, w = orthographicSize * aspect();
        return {-w, -h, 2.f * w, 2.f * h};
    }
    // Half the height at depth 1: a field of view of 90 degrees gives 1.
    const float h = std::tan(glm::radians(fieldOfView) * 0.5f), w = h * aspect();
    return {-w, -h, 2.f * w, 2.f * h};
}

// The transform's scale is left out, so a scaled parent does not zoom or distort the view through
// this matrix.
Mat4 Camera::cameraToWorld() const {
    const Transform& t = transform();
    return glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

Mat4 Camera::worldToCamera() const {
    return glm::inverse(cameraToWorld());
}

Rect Camera::visibleWorldRect() const {
    Rect r = localWorldRect();
    const Vec3 p = transform().position();
    if (!orthographic) {
        // For a perspective camera the area is taken at the z = 0 plane, whose distance is the
        // camera's own |z|; the floor keeps it from collapsing to nothing.
        const float d = std::max(kMinDepth, std::abs(p.z));
        r = {r.x * d, r.y * d, r.width * d, r.height * d};
    }
    r.x += p.x;
    r.y += p.y;
    return r;
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 local = worldToCamera() * Vec4(world, 1.f);
    const Rect r = localWorldRect();
    float lx = local.x, ly = local.y;
    if (!orthographic) {
        // A depth close to zero is replaced only for the division; the returned z is the true one,
        // and a negative z marks a point behind the camera.
        const float z = std::abs(local.z) < kMinDepth ? kMinDepth : local.z;
        lx /= z;
        ly /= z;
    }
    const float vx = r.width != 0.f ? (lx - r.x) / r.width : 0.f;
    const float vy = r.height != 0.f ? (ly - r.y) / r.height : 0.f;
    return {vx, vy, local.z};
}

// Inverse of worldToViewportPoint, with vp.z as the depth. At 90 degrees and aspect 1, (1, 0.5,
// 10) gives camera space (10, 0, 10). In perspective, depth 0 always gives the camera's own
// position.
Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    const Rect r = localWorldRect();
    Vec3 local{r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
    if (!orthographic) {
        local.x *= vp.z;
        local.y *= vp.z;
    }
    return Vec3(cameraToWorld() * Vec4(local, 1.f));
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 v = worldToViewportPoint(world);
    const Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPx) const {
    const Rect p = pixelRect();
    const float vx = p.width > 0.f ? (screenPx.x - p.x) / p.width : 0.f;
    const float vy = p.height > 0.f ? (screenPx.y - p.y) / p.height : 0.f;
    return viewportToWorldPoint({vx, vy, screenPx.z});
}

bool Camera::isActiveAndEnabled() const {
    return enabled && isAlive() && gameObject().isAlive() && gameObject().activeInHierarchy();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // std::sort is not stable, so equal depths need the id to keep the same order from call to
    // call.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->instanceId() < b->instanceId();
    });
    return out;
}

Camera* Camera::frontFor(int renderLayer) {
    if (renderLayer < 0 || renderLayer > 31) return nullptr;
    const std::vector<Camera*> cams = allCameras();
    // Walks from the highest depth down, so the first match is the frontmost camera that shows the
    // layer.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->cullingMask & (1u << renderLayer)) return *it;
    return nullptr;
}

Camera* Camera::main() {
    if (Engine::current()) {
        // The few cameras, not every object's tag: this is asked many times a frame.
        Camera* best = nullptr;
        for (Camera* c : registry()) {
            const GameObject& go = c->gameObject();
            if (!go.isAlive() || go.scene() == 0 || go.tag() != "MainCamera" ||
                !go.activeInHierarchy() || !c->isActiveAndEnabled())
                continue;
            // Among several tagged cameras the lowest id wins, whatever their depth or place in
            // the list.
            if (!best || c->instanceId() < best->instanceId()) best = c;
        }
        if (best) return best;
    }
    // Without a tagged camera, the active one with the lowest depth stands in; null means that
    // none is active.
    auto all = allCameras();
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
