#pragma once
// The library's engine system: the moments of the tick the engine has no behaviour hook for.
// Install it once per engine, outside a tick, after the engine's own systems:
//
//   Wyvrel::WyvrelCommon::Platform::WyvrelRuntime::install(engine);
//
// - Fixed step (tick step 2): FixedUpdate of every started, active and enabled WyvrelBehaviour,
//   in creation order, on every tick whose time runs (time scale above 0). A step lasts
//   fixedDeltaTime(), the tick's scaled delta, so fixed steps add up to the scaled time.
// - Will render (tick step 8, every tick, whether or not a frame is composed): for each
//   enabled camera, OnWillRenderObject of every active and enabled WyvrelBehaviour whose object
//   is on a render layer the camera draws and has an enabled renderer whose bounds meet the
//   camera's view (a MeshFilter's mesh bounds count for its MeshRenderer, even when empty).
// - Scene loaded (tick step 9, after the scene change): the scene-load listeners, then
//   OnLevelWasLoaded of every active and enabled WyvrelBehaviour.
// Without it those hooks never run.
#include <functional>

#include "engine/core/system.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

#include "utility/Platform/EngineTypes.hpp"

namespace engine {
class Camera;
class Engine;
class GameObject;
}  // namespace engine

namespace Wyvrel::WyvrelCommon::Platform {

class WyvrelRuntime final : public engine::System {
public:
    WyvrelRuntime();
    ~WyvrelRuntime() override;

    /// Adds the runtime to the engine (once; a second call returns the first). Not during a tick.
    static WyvrelRuntime& install(engine::Engine& engine);
    /// The runtime of the current engine; null when not installed.
    static WyvrelRuntime* current();

    /// Changes whenever a runtime is made or goes with its engine: state the library keeps in
    /// statics for one engine's life compares it to know when a new life began (an engine may
    /// come back at the address of the last one).
    static int epoch();

    /// Seconds of one fixed step: the current tick's scaled delta (0 without an engine).
    static float fixedDeltaTime();

    /// Called after each scene change with the new active scene's id. Listeners outlive any
    /// behaviour; keep the subscription.
    [[nodiscard]] static Subscription addSceneLoadedListener(std::function<void(int)> listener);

    void onPhysics(engine::Engine& engine) override;
    void onRender(engine::Engine& engine) override;
    void onAfterFree(engine::Engine& engine) override;

    /// Whether the world box meets the camera's view volume.
    static bool inView(const engine::Camera& camera, const Bounds& bounds);
    /// Whether any enabled renderer of the object has bounds the camera sees.
    static bool objectVisible(const engine::Camera& camera, const engine::GameObject& object);

private:
    int lastScene_ = 0;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
