/*
 * Works out which rectangle of the world a camera shows for a design resolution, and hands it to
 * the Camera on the same object. The arithmetic sits in one static function that depends only on
 * its arguments; the other methods feed it the current viewport and settings, and nothing is
 * cached, so a changed setting counts at the next call. The Camera itself sees a change only once
 * apply() runs. Constructor and destructor keep the list of live instances.
 */
#include "engine/toolkit/toolkit_camera.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/instance_list.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

namespace engine {

namespace {
InstanceList<ToolkitCamera>& toolkitCameras() {
    static InstanceList<ToolkitCamera> list;
    return list;
}
}  // namespace

ToolkitCamera::ToolkitCamera() {
    toolkitCameras().add(this);
}
ToolkitCamera::~ToolkitCamera() {
    toolkitCameras().remove(this);
}
std::vector<ToolkitCamera*> ToolkitCamera::all() {
    return toolkitCameras().snapshot();
}

ENGINE_DEFINE_TYPE(ToolkitCamera, "ToolkitCamera") {
    t.field("targetResolution", &ToolkitCamera::targetResolution);
    t.field("pixelsPerUnit", &ToolkitCamera::pixelsPerUnit);
    t.field("zoom", &ToolkitCamera::zoom);
    t.field("origin", &ToolkitCamera::origin);
}

namespace {
constexpr float kTiny = 1e-6f;
}

ToolkitCameraView ToolkitCamera::compute(Vec2 screen, Vec2 target, float ppu, float zoom,
                                         CameraOrigin origin) {
    // All four end up as divisors, directly or through the scale, so a minimised window or a zero
    // setting must not reach the divisions.
    screen = glm::max(screen, Vec2(kTiny));
    target = glm::max(target, Vec2(kTiny));
    ppu = std::max(ppu, kTiny);
    zoom = std::max(zoom, kTiny);
    ToolkitCameraView v;
    // The smaller ratio keeps the whole design visible. A 1280x2560 screen with a 640x1136 target
    // gives min(2, 2.25) = 2; at 200 pixels per unit and zoom 1 it sees 3.2 x 6.4 units, while the
    // design needs 3.2 x 5.68.
    v.resolutionScale = std::min(screen.x / target.x, screen.y / target.y);
    v.resolutionScaleMultiplier = 1.f / v.resolutionScale;
    v.pixelSizeAtDistance1 = 1.f / (ppu * zoom);
    const Vec2 native = target / ppu;
    const Vec2 visible = screen / (v.resolutionScale * ppu * zoom);
    const Vec2 nativeSeen = native / zoom;
    if (origin == CameraOrigin::Corner) {
        v.screenExtents = {0.f, 0.f, visible.x, visible.y};
        v.nativeExtents = {0.f, 0.f, nativeSeen.x, nativeSeen.y};
        return v;
    }
    // Uses the native size before zoom, so the centre stays put while zooming: 3.2 units wide at
    // zoom 2 shows x from 0.8 to 2.4 on a screen of the target's shape.
    const Vec2 centre = origin == CameraOrigin::Center ? Vec2(0.f) : native * 0.5f;
    v.screenExtents = {centre.x - visible.x * 0.5f, centre.y - visible.y * 0.5f, visible.x,
                       visible.y};
    v.nativeExtents = {centre.x - nativeSeen.x * 0.5f, centre.y - nativeSeen.y * 0.5f, nativeSeen.x,
                       nativeSeen.y};
    return v;
}

Camera* ToolkitCamera::camera() const {
    return gameObject().getComponent<Camera>();
}

ToolkitCameraView ToolkitCamera::view() const {
    Vec2 px(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (Camera* cam = camera()) {
        const Rect r = cam->pixelRect();
        px = {r.width, r.height};
    }
    return compute(px, targetResolution, pixelsPerUnit, zoom, origin);
}

// Only the position is added; rotation and scale of the object play no part.
Rect ToolkitCamera::worldRect() const {
    Rect r = screenExtents();
    const Vec3 p = transform().position();
    r.x += p.x;
    r.y += p.y;
    return r;
}

// The point becomes a fraction of the viewport, then of the world rectangle. With the default
// settings on a 640x1136 viewport and the camera at 0, pixel x 480 is 0.75 and lands at -1.6 +
// 0.75 * 3.2 = 0.8. Points outside the viewport aren't clamped.
Vec2 ToolkitCamera::screenToWorld(Vec2 screenPx) const {
    Rect px{0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (Camera* cam = camera()) px = cam->pixelRect();
    const Rect w = worldRect();
    const Vec2 t = (screenPx - Vec2(px.x, px.y)) / glm::max(Vec2(px.width, px.height), Vec2(kTiny));
    return {w.x + t.x * w.width, w.y + t.y * w.height};
}

// Inverse of screenToWorld(); both must use the same two rectangles to round-trip.
Vec2 ToolkitCamera::worldToScreen(Vec2 world) const {
    Rect px{0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (Camera* cam = camera()) px = cam->pixelRect();
    const Rect w = worldRect();
    const Vec2 t = (world - Vec2(w.x, w.y)) / glm::max(Vec2(w.width, w.height), Vec2(kTiny));
    return {px.x + t.x * px.width, px.y + t.y * px.height};
}

void ToolkitCamera::apply() {
    Camera* cam = camera();
    if (!cam) return;
    cam->orthographic = true;
    cam->customWorldRect = screenExtents();
}

// Sets the rectangle at once, without waiting for the first lateUpdate().
void ToolkitCamera::awake() {
    apply();
}

ToolkitCamera* ToolkitCamera::sceneCamera() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    if (GameObject* go = e->find(kDefaultObjectName))
        if (auto* tc = go->getComponent<ToolkitCamera>()) return tc;
    if (Camera* main = Camera::main())
        if (auto* tc = main->gameObject().getComponent<ToolkitCamera>()) return tc;
    // Only this last pass skips dead and inactive objects; the two lookups above take what they
    // are given.
    for (GameObject* go : e->allObjects())
        if (go->isAlive() && go->activeInHierarchy())
            if (auto* tc = go->getComponent<ToolkitCamera>()) return tc;
    return nullptr;
}

ToolkitCamera* createInterfaceCamera(const ToolkitCamera* like, int uiRenderLayer) {
    // Starting from 0 means the result is never negative: depths 0 and 3 give 4, a lone -5 gives
    // 0.
    int depth = 0;
    for (Camera* c : Camera::allCameras())
        depth = std::max(depth, c->depth + 1);
    GameObject* go = GameObject::create(std::string(ToolkitCamera::kInterfaceObjectName));
    go->transform().setPosition({0.f, 0.f, -10.f});
    auto* cam = go->addComponent<Camera>();
    cam->depth = depth;
    cam->clearFlags = CameraClearFlags::Nothing;
    // The clamp keeps the shift within the 32 bits of the mask; layer 5 gives 32.
    cam->cullingMask = 1u << std::clamp(uiRenderLayer, 0, 31);
    auto* tc = go->addComponent<ToolkitCamera>();
    if (like) {
        tc->targetResolution = like->targetResolution;
        tc->pixelsPerUnit = like->pixelsPerUnit;
        tc->zoom = like->zoom;
        tc->origin = like->origin;
    }
    // The settings were copied after the component was added, so the Camera needs the rectangle
    // computed from them.
    tc->apply();
    return tc;
}

}  // namespace engine
