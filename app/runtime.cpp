#include "app/runtime.hpp"

#include "engine/ads/ads_types.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/movie/movie_player.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/routine/scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/text_types.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "engine/toolkit/toolkit_types.hpp"
#include "engine/tween/register_tween_types.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/webview/webview_types.hpp"
#include "framework/framework_types.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/enemy.hpp"

void assembleRuntime(engine::Engine& engine, const AppOptions& options) {
    engine::registerRenderTypes();
    engine::registerToolkitTypes();
    engine::registerTextTypes();
    engine::registerPhysicsTypes();
    engine::registerInputTypes();
    engine::registerUiTypes();
    engine::registerAudioTypes();
    engine::registerTweenTypes();
    engine::registerL10nTypes();
    engine::registerAdsTypes();
    engine::registerWebViewTypes();
    engine::registerMovieTypes();
    registerFrameworkTypes();
    enemy::staticType();
    if (options.seedGiven) zub::seedrandom(options.seed);

    // Added in tick order: each phase calls the systems in the order they were added.
    engine::sdkCallbacks(engine);
    auto& input = engine.addSystem<engine::InputSystem>();
    engine.addSystem<engine::UiSystem>();
    engine.addSystem<engine::PhysicsWorld>();
    engine.addSystem<engine::RoutineSystem>();
    engine.addSystem<engine::RoutineScheduler>();
    engine.addSystem<engine::ToolkitSystem>();
    engine.addSystem<engine::TweenSystem>();
    engine.addSystem<engine::AudioSystem>();
    engine::RenderConfig rc;
    rc.headless = options.headless;
    rc.width = options.width;
    rc.height = options.height;
    rc.windowTitle = "Head Hopper";
    engine.addSystem<engine::RenderSystem>(rc);
    engine.addSystem<engine::SceneManager>();

    if (!options.input.empty() && !input.loadReplay(options.input))
        engine::logError("--input " + options.input + ": the replay could not be read");
}

bool writeScreenshot(engine::Engine& engine, const std::string& file) {
    auto* render = engine.system<engine::RenderSystem>();
    if (!render || !render->ok()) {
        engine::logError("--screenshot " + file + ": no renderer");
        return false;
    }
    // Compose the final state once more so the picture matches the last tick.
    render->renderFrame(engine);
    return render->saveScreenshot(file);
}
