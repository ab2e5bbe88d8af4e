// The game's entry point: command line, window or headless, and the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/options.hpp"
#include "app/runtime.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace {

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
// behind, up to 4 ticks run per rendered frame and the rest of the backlog is dropped.
void runWindowed(engine::Engine& engine, int frames) {
    using clock = std::chrono::steady_clock;
    const auto tick =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto next = clock::now();
    int done = 0;
    while (!engine.quitRequested() && (frames < 0 || done < frames)) {
        auto now = clock::now();
        if (now < next) {
            std::this_thread::sleep_until(next);
            continue;
        }
        int ticks = 0;
        while (now >= next && ticks < 4 && (frames < 0 || done < frames)) {
            engine.tick();
            ++done;
            ++ticks;
            next += tick;
        }
        if (now >= next) next = now + tick;  // drop the backlog instead of spiralling
    }
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parseOptions(argc, argv);
    if (!parsed) return 2;
    AppOptions opts = *parsed;
    if (opts.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!opts.headless && !displayAvailable()) {
        std::fprintf(stderr,
                     "No display found. Run headless instead: ./run --headless --frames 600\n");
        return 0;
    }
    if (opts.trace) engine::setDebugLogging(true);
    engine::Resources::setRoot(opts.resources.empty() ? defaultResources(argv[0])
                                                      : std::filesystem::path(opts.resources));
    if (opts.seedGiven) engine::random().reseed(opts.seed);

    engine::EngineConfig config;
    config.headless = opts.headless;
    engine::Engine engine(config);
    assembleRuntime(engine, opts);

    auto* scenes = engine.system<engine::SceneManager>();
    if (!opts.scene.empty()) {
        // A scene opened directly skips the boot preloader: load the art it draws with.
        engine::SpriteCollection::loadAll("atlas");
        engine::ClipLibrary::loadAll("animations");
    }
    if (!opts.exitOnScene.empty())
        scenes->onSceneLoaded = [&engine, want = opts.exitOnScene](const std::string& name) {
            if (name == want) engine.requestQuit();
        };
    std::string first = opts.scene.empty() ? "splash" : opts.scene;
    if (!scenes->loadSceneNow(first)) {
        engine::logError("cannot open the first scene '" + first + "'");
        return 1;
    }

    if (opts.headless)
        engine.runTicks(opts.frames < 0 ? 120 : opts.frames);
    else
        runWindowed(engine, opts.frames);

    int status = 0;
    if (!opts.screenshot.empty() && !writeScreenshot(engine, opts.screenshot)) status = 1;
    engine.sendApplicationQuit();
    return status;
}
