// The game's entry point: command line, window or headless, and the frame loop.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/autoplay.hpp"
#include "app/frame_log.hpp"
#include "app/options.hpp"
#include "app/run_report.hpp"
#include "app/runtime.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "framework/zub_scene.hpp"
#include "services/consent.hpp"
#include "state/g.hpp"
#include "state/rules/save_fixture.hpp"

namespace {

std::atomic<bool> gTerminate{false};
extern "C" void onTerminate(int) {
    gTerminate = true;
}

void report(const engine::Engine& engine) {
    std::fputs((runReportLine(engine) + "\n").c_str(), stdout);
    std::fflush(stdout);
}

autoplayer gAutoplay;
frameLog gFrameLog;

// One tick, after the scene changes the command line asked for at this tick.
void step(engine::Engine& engine, const AppOptions& opts) {
    if (gTerminate.exchange(false)) engine.requestQuit();
    int next = engine.time().frameCount() + 1;
    for (auto& [tick, scene] : opts.fadeTo)
        if (tick == next) {
            g.usepreloader = true;
            zub::loadscene(scene);
        }
    if (opts.autoplay && (opts.autoplayUntil < 0 || next < opts.autoplayUntil))
        gAutoplay.beforeTick(engine);
    else if (opts.autoplay)
        gAutoplay.letGo(engine);
    gFrameLog.beforeTick(engine);
    engine.tick();
    gFrameLog.afterTick(engine);
    if (opts.reportEvery > 0 && engine.time().frameCount() % opts.reportEvery == 0) report(engine);
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::filesystem::path defaultResources(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = argv0;
    std::filesystem::path beside = exe.parent_path().parent_path() / "resources";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return GAME_RESOURCES_DIR;
}

// Runs the window loop: fixed 60 Hz ticks paced by the wall clock; when the display falls
// behind, up to 4 ticks run per rendered frame and only the last of them is drawn.
void runWindowed(engine::Engine& engine, const AppOptions& opts, int frames) {
    using clock = std::chrono::steady_clock;
    const auto tick =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    // The runtime's systems are all in place before the loop and stay for the whole run.
    auto* render = engine.system<engine::RenderSystem>();
    auto next = clock::now();
    int done = 0;
    while (!engine.quitRequested() && (frames < 0 || done < frames)) {
        auto now = clock::now();
        if (now < next) {
            if (render) render->useIdleTime(next);
            std::this_thread::sleep_until(next);
            continue;
        }
        // Ticks owed now (at most 4); only the last of them is drawn.
        int owed = 0;
        for (auto t = next; t <= now && owed < 4; t += tick)
            ++owed;
        if (frames >= 0) owed = std::min(owed, frames - done);
        for (int i = 0; i < owed; ++i) {
            if (render && i + 1 < owed) render->skipNextFrame();
            step(engine, opts);
            ++done;
            next += tick;
        }
        // A stall longer than a second (a debugger, a suspended laptop) is not caught up on.
        if (now - next > std::chrono::seconds(1)) next = now;
    }
}

}  // namespace

int main(int argc, char** argv) {
    gFrameLog.open();
    auto parsed = parseOptions(argc, argv);
    if (!parsed) return 2;
    AppOptions opts = *parsed;
    if (opts.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (opts.writeSave) {
        saveFixture fixture;
        fixture.ownedRows = opts.ownRows;
        fixture.coins = std::max(0, opts.coins);
        fixture.chosenbackground = opts.scenery;
        if (!writeSaveFixture(fixture)) return 1;
        return !opts.accept || consent::store(true) ? 0 : 1;
    }
    if (!opts.headless && !displayAvailable()) {
        std::fprintf(stderr,
                     "No display found. Run headless instead: ./run --headless --frames 600\n");
        return 1;
    }
    if (!opts.input.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(opts.input, ec)) {
            std::fprintf(stderr, "--input %s: no such replay file\n", opts.input.c_str());
            return 2;
        }
    }
    if (opts.trace) engine::setDebugLogging(true);
    engine::Resources::setRoot(opts.resources.empty() ? defaultResources(argv[0])
                                                      : std::filesystem::path(opts.resources));
    if (opts.seedGiven) engine::random().reseed(opts.seed);
    // A scene the command line waits for or fades to must exist, or the run would go on to its
    // end as if nothing had been asked.
    auto sceneExists = [](const std::string& name) {
        return engine::Resources::isSafeKey(name) && name.find('/') == std::string::npos &&
               !engine::Resources::resolve("scenes/" + name, {".json"}).empty();
    };
    if (!opts.exitOnScene.empty() && !sceneExists(opts.exitOnScene)) {
        std::fprintf(stderr, "--exit-on-scene %s: no such scene\n", opts.exitOnScene.c_str());
        return 2;
    }
    for (auto& [tick, scene] : opts.fadeTo)
        if (!sceneExists(scene)) {
            std::fprintf(stderr, "--fade-to %d:%s: no such scene\n", tick, scene.c_str());
            return 2;
        }

    engine::EngineConfig config;
    config.headless = opts.headless;
    engine::Engine engine(config);
    assembleRuntime(engine, opts);
    // After the stored language is restored, so the option wins (and is kept, as a choice is).
    if (!opts.language.empty() && !engine::Localization::setCurrentLanguage(opts.language)) {
        std::fprintf(stderr, "--language %s: not a shipped language\n", opts.language.c_str());
        return 2;
    }

    if (!opts.input.empty() && !engine.system<engine::InputSystem>()->loadReplay(opts.input))
        return 2;
    if (opts.autoplay && !gAutoplay.open(opts.record)) return 2;

    auto* scenes = engine.system<engine::SceneManager>();
    const bool direct = !opts.scene.empty() && opts.scene != "splash" && opts.scene != "main";
    if (direct && !bootDirectly(*scenes)) {
        engine::logError("cannot open the boot scene 'main'");
        return 1;
    }
    engine::Connection exitOnScene;
    if (!opts.exitOnScene.empty())
        exitOnScene =
            scenes->onSceneLoaded([&engine, want = opts.exitOnScene](const std::string& name) {
                if (name == want) engine.requestQuit();
            });
    std::string first = opts.scene.empty() ? "splash" : opts.scene;
    if (!openSceneNow(*scenes, first)) {
        engine::logError("cannot open the first scene '" + first + "'");
        return 1;
    }

    // Waiting for a scene: run until it opens (bounded, should it never come).
    int headlessFrames = opts.frames >= 0 ? opts.frames : opts.exitOnScene.empty() ? 120 : 36000;
    std::signal(SIGTERM, onTerminate);
    if (opts.headless) {
        for (int i = 0; i < headlessFrames && !engine.quitRequested(); ++i)
            step(engine, opts);
    } else {
        runWindowed(engine, opts, opts.frames);
    }

    if (opts.reportEvery > 0) report(engine);
    int status = 0;
    if (!opts.screenshot.empty() && !writeScreenshot(engine, opts.screenshot)) status = 1;
    engine.sendApplicationQuit();
    return status;
}
