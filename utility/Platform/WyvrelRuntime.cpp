/*
 * Drives library hooks from the engine's physics, render and after-free callbacks. Each callback
 * gathers the live WyvrelBehaviour objects afresh as refs, then checks every ref again just before
 * calling its hook, since an earlier hook may have destroyed or disabled it. Rendering adds a
 * visibility test per camera, and scene changes are found by comparing the active scene with
 * lastScene_. Scene listeners and the epoch counter are process-wide statics, separate from any
 * one runtime.
 */
#include "utility/Platform/WyvrelRuntime.hpp"

#include <memory>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "utility/Abstract/WyvrelBehaviour.hpp"
#include "utility/Platform/MeshFilter.hpp"
#include "utility/Utils/BoundsUtils.hpp"

namespace Wyvrel::WyvrelCommon::Platform {

using Abstract::WyvrelBehaviour;

namespace {
// Scene-load listeners are process-wide so that they outlive engines and behaviours alike.
struct SceneLoadedEvent {
    // Naming this struct as Owner makes it the event's friend, which is what lets raise call the
    // private Raise.
    WyvrelEvent<SceneLoadedEvent, int> event;
    void raise(int scene) { event.Raise(scene); }
};
SceneLoadedEvent& sceneLoaded() {
    static SceneLoadedEvent e;
    return e;
}

// Behaviours as refs, so a hook that destroys another behaviour is harmless.
std::vector<engine::Ref<WyvrelBehaviour>> wyvrelBehaviours(engine::Engine& engine) {
    std::vector<engine::Ref<WyvrelBehaviour>> out;
    // The pointers are collected first and the hooks run after the walk, so hooks do not run
    // inside the engine's iteration.
    engine.forEachBehaviour([&](engine::Behaviour& b) {
        if (auto* w = dynamic_cast<WyvrelBehaviour*>(&b)) out.emplace_back(w);
    });
    return out;
}
}  // namespace

namespace {
int& epochCounter() {
    static int counter = 0;
    return counter;
}
}  // namespace

// Construction and destruction both advance the counter, so a cached epoch differs after a runtime
// goes, even before the next one is made.
WyvrelRuntime::WyvrelRuntime() {
    ++epochCounter();
}

WyvrelRuntime::~WyvrelRuntime() {
    ++epochCounter();
}

int WyvrelRuntime::epoch() {
    return epochCounter();
}

WyvrelRuntime& WyvrelRuntime::install(engine::Engine& engine) {
    if (WyvrelRuntime* existing = engine.system<WyvrelRuntime>()) return *existing;
    WyvrelRuntime& runtime = engine.addSystem<WyvrelRuntime>();
    // Taking the current scene as the baseline keeps the scene already active at install from
    // being reported as a change.
    runtime.lastScene_ = engine.activeScene();
    return runtime;
}

WyvrelRuntime* WyvrelRuntime::current() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->system<WyvrelRuntime>() : nullptr;
}

float WyvrelRuntime::fixedDeltaTime() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->time().deltaTime() : 0.f;
}

Subscription WyvrelRuntime::addSceneLoadedListener(std::function<void(int)> listener) {
    return sceneLoaded().event.Add(std::move(listener));
}

void WyvrelRuntime::onPhysics(engine::Engine& engine) {
    if (!(engine.time().timeScale() > 0.f)) return;
    for (auto& ref : wyvrelBehaviours(engine))
        if (WyvrelBehaviour* b = ref.get(); b && b->started() && b->isActiveAndEnabled()) b->FixedUpdate();
}

bool WyvrelRuntime::inView(const engine::Camera& camera, const Bounds& bounds) {
    const engine::Transform& t = camera.transform();
    const Rect r = camera.localWorldRect();
    const float near = camera.nearClipPlane, far = camera.farClipPlane;
    // Outside when all eight corners lie beyond one side of the view volume.
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    static std::vector<Vec3> corners;  // scratch: the runtime runs on the main thread
    Utils::BoundsUtils::GetCorners(bounds, corners);
    for (const Vec3& world : corners) {
        const Vec3 p = t.inverseTransformPoint(world);
        // In perspective the view widens with depth, so the rectangle's limits are scaled by p.z:
        // an xMax of 0.5 becomes 5 at depth 10. An orthographic view keeps them constant.
        const float sx = camera.orthographic ? 1.f : p.z;
        beyond[0] += p.x < r.xMin() * sx;
        beyond[1] += p.x > r.xMax() * sx;
        beyond[2] += p.y < r.yMin() * sx;
        beyond[3] += p.y > r.yMax() * sx;
        beyond[4] += p.z < near;
        beyond[5] += p.z > far;
    }
    // The test errs towards visible: a box outside the view but not wholly beyond a single side
    // still returns true.
    for (int side : beyond)
        if (side == 8) return false;
    return true;
}

bool WyvrelRuntime::objectVisible(const engine::Camera& camera, const engine::GameObject& object) {
    // Bit n of the mask stands for layer n: for layer 3 a mask of 8 shifts down to 1 and passes.
    if (((camera.cullingMask >> object.renderLayer()) & 1u) == 0) return false;
    for (const engine::Renderer* r : object.getComponents<engine::Renderer>()) {
        if (!r->enabled) continue;
        if (r->hasBounds() && inView(camera, r->worldBounds())) return true;
    }
    const auto* filter = object.getComponent<MeshFilter>();
    const auto* meshRenderer = object.getComponent<engine::MeshRenderer>();
    if (filter && filter->sharedMesh() && meshRenderer && meshRenderer->enabled) {
        // The mesh's box is taken in world space through the object's matrix, because inView
        // expects world bounds.
        const Bounds world =
            Utils::BoundsUtils::AABB(filter->sharedMesh().get(), object.transform().localToWorldMatrix());
        if (inView(camera, world)) return true;
    }
    return false;
}

void WyvrelRuntime::onRender(engine::Engine& engine) {
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    if (cameras.empty()) return;
    for (auto& ref : wyvrelBehaviours(engine)) {
        // The hook runs once per camera that sees the object, so two such cameras mean two calls.
        // The ref is read again for each camera, and a behaviour that is gone or disabled skips
        // the remaining ones.
        for (const engine::Camera* camera : cameras) {
            WyvrelBehaviour* b = ref.get();
            if (!b || !b->isActiveAndEnabled()) break;
            if (camera->isAlive() && objectVisible(*camera, b->gameObject())) b->OnWillRenderObject();
        }
    }
}

void WyvrelRuntime::onAfterFree(engine::Engine& engine) {
    const int scene = engine.activeScene();
    // Only a different id counts as a change; a scene that returns under the same id triggers
    // nothing.
    if (scene == lastScene_) return;
    lastScene_ = scene;
    sceneLoaded().raise(scene);
    // Behaviours are gathered after the listeners have run, so the list reflects what those did.
    // Unlike FixedUpdate, this hook does not require started().
    for (auto& ref : wyvrelBehaviours(engine))
        if (WyvrelBehaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->OnLevelWasLoaded(scene);
}

}  // namespace Wyvrel::WyvrelCommon::Platform
