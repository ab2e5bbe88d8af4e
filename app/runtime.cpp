#include "app/runtime.hpp"

#include <memory>

#include "engine/ads/ads_settings.hpp"
#include "engine/ads/ads_types.hpp"
#include "engine/ads/sdk_callbacks.hpp"
#include "engine/ads/simulated_ad_service.hpp"
#include "engine/analytics/json_lines_analytics.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/input_types.hpp"
#include "engine/l10n/l10n_types.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/movie/movie_player.hpp"
#include "engine/physics/layer_settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/pixel_memory.hpp"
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
#include "engine/webview/web_view.hpp"
#include "engine/webview/webview_types.hpp"
#include "framework/framework_types.hpp"
#include "framework/main.hpp"
#include "framework/zub_random.hpp"
#include "gameplay/companions/companion_types.hpp"
#include "gameplay/run/start.hpp"
#include "gameplay/runner/runner_types.hpp"
#include "gameplay/scenery/scenery_types.hpp"
#include "gameplay/story/story_types.hpp"
#include "gameplay/street/enemy.hpp"
#include "gameplay/street/street_types.hpp"
#include "gameplay/worlds/worlds_types.hpp"
#include "interface/end_types.hpp"
#include "interface/hud_types.hpp"
#include "interface/menu_types.hpp"
#include "interface/pause_types.hpp"
#include "interface/shop_types.hpp"
#include "services/language_preference.hpp"
#include "services/services_types.hpp"
#include "state/rules/commonclass.hpp"

namespace {

// The simulated ads as the asset says, or forced by --ads: every load fills, none fills, or
// every load fails with an error.
engine::SimulatedAdSettings simulatedAds(const std::string& mode) {
    engine::SimulatedAdSettings s = engine::AdsSettings::load().simulation;
    if (mode == "fill") {
        s.fillRate = 1;
        s.failRate = 0;
        s.showFailRate = 0;
    } else if (mode == "nofill") {
        s.fillRate = 0;
        s.failRate = 0;
    } else if (mode == "fail") {
        s.failRate = 1;
    }
    return s;
}

// Owns, for the engine's lifetime, the listeners the runtime wires between systems.
class ServiceOwner final : public engine::System {
public:
    engine::Connection layerTable;
    engine::Connection language;
};

}  // namespace

void registerGameTypes(const AppOptions& options) {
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
    registerHudTypes();
    registerShopTypes();
    registerPauseTypes();
    registerRunnerTypes();
    registerRunWorldTypes();
    registerSceneryTypes();
    registerEndTypes();
    registerServicesTypes();
    if (options.seedGiven) zub::seedRandom(options.seed);
    registerStreetTypes();
    registerCompanionTypes();
    if (options.seedGiven) zub::seedRandom(options.seed);
    registerStoryTypes();
    registerMenuTypes();
    registerWorldsTypes();
}

void assembleRuntime(engine::Engine& engine, const AppOptions& options) {
    registerGameTypes(options);
    // The pictures' big blocks are reused, not mapped and unmapped in the frames that upload them.
    engine::reusePixelBlocks();

    // Added in tick order: each phase calls the systems in the order they were added.
    engine::MainThreadQueue& sdk = engine::sdkCallbacks(engine).queue();
    engine.addSystem<engine::InputSystem>();
    engine.addSystem<engine::UiSystem>();
    engine.addSystem<engine::WebViewSystem>();
    auto& physics = engine.addSystem<engine::PhysicsWorld>();
    engine.addSystem<engine::RoutineSystem>();
    engine.addSystem<engine::RoutineScheduler>();
    engine.addSystem<engine::ToolkitSystem>();
    engine.addSystem<engine::TweenSystem>();
    engine.addSystem<engine::AudioSystem>();
    engine::RenderConfig rc;
    rc.headless = options.headless;
    rc.renderEveryTick = options.drawEveryFrame;
    rc.width = options.width;
    rc.height = options.height;
    rc.windowTitle = "Head Hopper";
    engine.addSystem<engine::RenderSystem>(rc);
    auto& scenes = engine.addSystem<engine::SceneManager>();
    addFrameworkSystems(engine);

    // The SDK stand-ins: simulated ads (after input, so a press on the overlay reaches it),
    // analytics written to the data folder, and the movie card player.
    engine.addSystem<engine::SimulatedAdService>(sdk, simulatedAds(options.ads));
    engine.addSystem<engine::MoviePlayer>(sdk);
    engine.addSystem<engine::JsonLinesAnalytics>(sdk, engine::AnalyticsSettings::load().file);
    auto& owner = engine.addSystem<ServiceOwner>();

    // The chosen language comes back before any scene shows a text.
    owner.language = languagePreference::keepAcrossLaunches();

    // Scenes name the physics layer table in their settings ("physics": KEY).
    owner.layerTable = scenes.onSetting("physics", [&physics](const nlohmann::json& value) {
        if (!value.is_string()) {
            engine::logError("PHYSICS: a scene's 'physics' setting must name a layer table");
            return;
        }
        if (auto table = engine::LayerSettings::load(value.get<std::string>()))
            engine::applyLayerSettings(*table, &physics);
    });

    // The framework fills its registries at boot; the game layer then loads the progress.
    static engine::Connection progressAtBoot =
        main::onBootComplete([] { commonclass::loadhighscore(); });
}

bool bootDirectly(engine::SceneManager& scenes) {
    main::setSynchronousBoot(true);
    bool ok = scenes.loadSceneNow("main");
    main::setSynchronousBoot(false);
    return ok;
}

bool openSceneNow(engine::SceneManager& scenes, const std::string& name) {
    commonclass::warmscene(name);
    return scenes.loadSceneNow(name);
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
