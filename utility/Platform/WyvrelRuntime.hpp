#pragma once
// The library's engine system: the moments of the tick the engine has no behaviour hook for.
// Install it once per engine, outside a tick, after the engine's own systems:
//
//   Wyvrel::WyvrelCommon::Platform::WyvrelRuntime::install(engine);
//
// - Fixed step (tick step 2): FixedUpdate of every started, active and enabled WyvrelBehaviour,
//   in creation order, on every tick whose time runs (time scale above 0). A step lasts
//   fixedDeltaTime(), the tick's scaled delta, so fixed steps add up to the scaled time.
// - Scene loaded (tick step 9, after the scene change): the scene-load listeners, then
//   OnLevelWasLoaded of every active and enabled WyvrelBehaviour.
// Without it those hooks never run.
#include <functional>

#include "engine/core/system.hpp"
#include "utility/Platform/WyvrelEvent.hpp"

namespace engine {
class Engine;
}

namespace Wyvrel::WyvrelCommon::Platform {

class WyvrelRuntime final : public engine::System {
public:
    /// Adds the runtime to the engine (once; a second call returns the first). Not during a tick.
    static WyvrelRuntime& install(engine::Engine& engine);
    /// The runtime of the current engine; null when not installed.
    static WyvrelRuntime* current();

    /// Seconds of one fixed step: the current tick's scaled delta (0 without an engine).
    static float fixedDeltaTime();

    /// Called after each scene change with the new active scene's id. Listeners outlive any
    /// behaviour; keep the subscription.
    [[nodiscard]] static Subscription addSceneLoadedListener(std::function<void(int)> listener);

    void onPhysics(engine::Engine& engine) override;
    void onAfterFree(engine::Engine& engine) override;

private:
    int lastScene_ = 0;
};

}  // namespace Wyvrel::WyvrelCommon::Platform
