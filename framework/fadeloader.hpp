#pragma once
// The fading scene loader: covers the screen with a white fade-in, loads g.scene2load in the
// background with activation held, and activates it once the load has reached 0.9 and the cover
// is opaque. It survives the scene change it starts. The guard g.loadingscene is raised when
// the loader is made (zub::loadscene) and cleared once the new scene is active.
#include <functional>
#include <memory>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class AsyncLoad;
}
class fadescreen;

class fadeloader : public zubmovieclip {
    ENGINE_TYPE(fadeloader, zubmovieclip)
    bool sceneloaded = false;
    std::shared_ptr<engine::AsyncLoad> async;

    /// Takes the guard for this loader; called by zub::loadscene right after making it.
    void takeGuard();
    /// True while a loader holds the guard and its new scene is not active yet.
    static bool busy();
    /// Tests only: replaces the load's progress as the loader reads it (empty: the real one).
    static std::function<float(const engine::AsyncLoad&)> progressProbe;

    void started() override;
    void removed() override;
    engine::Routine loadscene();

private:
    float progress() const;
    void releaseGuard();
};
