#include "run_game.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "app/options.hpp"
#include "app/run_report.hpp"
#include "app/runtime.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "gameplay/runner/player.hpp"
#include "state/g.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t kSeed = 1;  // the seed the replay was recorded with

// The game binary's start-up for a directly opened "start" with a replay, step by step as
// app/main.cpp does it. The engine itself stays headless (no window events, so nothing but the
// replay reaches the run); only the render system opens a window when asked.
std::unique_ptr<engine::Engine> boot(const RunSetup& s) {
    engine::Resources::setRoot(s.resources);
    engine::random().reseed(kSeed);
    engine::EngineConfig config;
    config.headless = true;
    auto eng = std::make_unique<engine::Engine>(config);
    AppOptions opts;
    opts.headless = !s.window;
    opts.seed = kSeed;
    opts.seedGiven = true;
    opts.scene = "start";
    opts.input = s.replay;
    opts.width = s.width;
    opts.height = s.height;
    // A present that waits for the display would time the display, not the work.
    if (s.window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    assembleRuntime(*eng, opts);
    if (!eng->system<engine::InputSystem>()->loadReplay(s.replay)) return nullptr;
    auto* scenes = eng->system<engine::SceneManager>();
    if (!bootDirectly(*scenes) || !scenes->loadSceneNow("start")) {
        engine::logError("run_bench: cannot open the scene 'start'");
        return nullptr;
    }
    return eng;
}

bool runnerCrashed() {
    player* p = g.p.get();
    return p && p->state == crashstate;
}

// One tick; headless nothing is drawn, and a window run is told to skip its frame.
void playTick(engine::Engine& eng, bool window) {
    if (window)
        if (auto* render = eng.system<engine::RenderSystem>()) render->skipNextFrame();
    eng.tick();
}

// The captured frame sent again as plain SDL calls: the frame's clear, then each submission
// with its clip rect and blend mode, nothing sorted, culled or projected.
void submitRaw(SDL_Renderer* r, const engine::FrameCapture& cap, bool present) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    engine::replayCapture(r, cap);
    SDL_RenderFlush(r);
    if (present) SDL_RenderPresent(r);
}

std::vector<uint8_t> readFrame(SDL_Renderer* r, int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0)
        px.clear();
    return px;
}

}  // namespace

int runTickPass(const RunSetup& setup, const std::string& out,
                const std::vector<int>& countTicks) {
    std::ofstream f(out, std::ios::trunc);
    if (!f) {
        std::fprintf(stderr, "run_bench: cannot write %s\n", out.c_str());
        return 2;
    }
    auto eng = boot(setup);
    if (!eng) return 2;
    std::vector<long long> ns;
    ns.reserve(static_cast<size_t>(setup.ticks));
    size_t written = 0;
    bool crashed = false;
    const int first = eng->time().frameCount() + 1;
    const std::set<int> counted(countTicks.begin(), countTicks.end());
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < setup.ticks && !eng->quitRequested(); ++i) {
        const int tick = first + i;
        const bool count = counted.count(tick) != 0;
        if (count) CALLGRIND_DUMP_STATS_AT("before");
        const auto a = Clock::now();
        eng->tick();
        const auto b = Clock::now();
        if (count) CALLGRIND_DUMP_STATS_AT("tick");
        ns.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count());
        if (!crashed && runnerCrashed()) {
            crashed = true;
            f << "crash " << tick << '\n';
        }
        if ((i + 1) % 60 == 0 || i + 1 == setup.ticks) {
            for (; written < ns.size(); ++written)
                f << "t " << first + static_cast<int>(written) << ' ' << ns[written] << '\n';
            f.flush();
        }
    }
    if (!counted.empty()) CALLGRIND_DUMP_STATS_AT("after");
    for (; written < ns.size(); ++written)
        f << "t " << first + static_cast<int>(written) << ' ' << ns[written] << '\n';
    f << "end " << runReportLine(*eng) << '\n';
    return f ? 0 : 2;
}

int runRenderPass(const RunSetup& setup, const std::string& out, int atTick, int rounds,
                  int framesPerRound) {
    std::ofstream f(out, std::ios::trunc);
    if (!f) {
        std::fprintf(stderr, "run_bench: cannot write %s\n", out.c_str());
        return 2;
    }
    auto eng = boot(setup);
    if (!eng) return 2;
    auto* render = eng->system<engine::RenderSystem>();
    SDL_Renderer* r = render ? render->sdlRenderer() : nullptr;
    if (!r) {
        std::fprintf(stderr, "run_bench: no renderer\n");
        return 2;
    }
    const int last = eng->time().frameCount() + setup.ticks;
    bool crashed = false;
    auto playTo = [&](int tick) {
        while (eng->time().frameCount() < tick && !eng->quitRequested()) {
            playTick(*eng, setup.window);
            if (!crashed && runnerCrashed()) {
                crashed = true;
                f << "crash " << eng->time().frameCount() << '\n';
            }
        }
    };
    playTo(atTick);
    f << "tick " << eng->time().frameCount() << '\n';

    // A window decodes pictures on workers and leaves out of a frame what is not ready: the frame
    // is captured once every picture is in, or the raw replay would draw less than the engine.
    if (setup.window) {
        uint64_t missed = ~uint64_t{0};
        for (int i = 0; i < 5000 && missed != engine::Texture::stats().missed; ++i) {
            missed = engine::Texture::stats().missed;
            render->renderFrame(*eng);
            SDL_Delay(1);
        }
        f << "settled " << (missed == engine::Texture::stats().missed ? "yes" : "no") << '\n';
    }
    engine::FrameCapture cap;
    render->setFrameCapture(&cap);
    render->renderFrame(*eng);
    render->setFrameCapture(nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    f << "output " << w << 'x' << h << '\n';
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    f << "renderer " << (info.name ? info.name : "?") << '\n';

    // The raw replay must draw the very frame the engine drew, or the comparison is unfair.
    // Headless only: in a window renderFrame presents, and a back buffer is undefined after it.
    if (!setup.window) {
        const std::vector<uint8_t> engineFrame = readFrame(r, w, h);
        submitRaw(r, cap, false);
        const std::vector<uint8_t> rawFrame = readFrame(r, w, h);
        long differ = -1;
        if (!engineFrame.empty() && engineFrame.size() == rawFrame.size()) {
            differ = 0;
            for (size_t i = 0; i < engineFrame.size(); i += 4)
                differ += !std::equal(&engineFrame[i], &engineFrame[i] + 4, &rawFrame[i]);
        }
        f << "differ " << differ << '\n';
        if (!setup.screenshot.empty()) {
            render->renderFrame(*eng);
            f << "screenshot " << (render->saveScreenshot(setup.screenshot) ? "ok" : "failed")
              << '\n';
        }
    }

    long long triangles = 0, vertices = 0;
    int calls = 0, fills = 0;
    std::set<SDL_Texture*> textures;
    for (const engine::CapturedDraw& d : cap.draws) {
        if (d.fill) {
            ++fills;
            continue;
        }
        ++calls;
        triangles += static_cast<long long>(d.indices.size() / 3);
        vertices += static_cast<long long>(d.vertices.size());
        textures.insert(d.texture);
    }
    f << "renderers " << cap.renderers << "\ncalls " << calls << "\nfills " << fills
      << "\ntriangles " << triangles << "\nvertices " << vertices << "\ntextures "
      << textures.size() << "\nlines " << cap.lines << '\n';

    const bool present = !render->headless();
    auto engineFrame = [&] { render->renderFrame(*eng); };
    auto rawFrame = [&] { submitRaw(r, cap, present); };
    auto perFrameMs = [&](auto&& frame) {
        const auto a = Clock::now();
        for (int i = 0; i < framesPerRound; ++i)
            frame();
        const auto b = Clock::now();
        return std::chrono::duration<double, std::milli>(b - a).count() / framesPerRound;
    };
    perFrameMs(engineFrame);  // warm caches and the texture uploads of both paths
    perFrameMs(rawFrame);
    std::vector<double> engineMs, rawMs;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            engineMs.push_back(perFrameMs(engineFrame));
            rawMs.push_back(perFrameMs(rawFrame));
        } else {
            rawMs.push_back(perFrameMs(rawFrame));
            engineMs.push_back(perFrameMs(engineFrame));
        }
    }
    f << "engine_ms";
    for (double v : engineMs)
        f << ' ' << v;
    f << "\nraw_ms";
    for (double v : rawMs)
        f << ' ' << v;
    f << '\n';

    // Play on to the end: the run must still be the recorded one after the frames were drawn.
    playTo(last);
    f << "end " << runReportLine(*eng) << '\n';
    return f ? 0 : 2;
}
