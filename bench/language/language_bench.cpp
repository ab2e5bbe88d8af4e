// A language change on a full screen: boots the real content into the shop or the title with its
// settings open, then switches between the shipped languages and times every frame around each
// switch (tick and draw, as the game loop runs them). The text work of a switch (new terms, every
// shown label laid out and rasterised) is timed on its own first, then the frames after it.
// Prints each switch's slowest frame (the best of several rounds) and exits 1 when one is over
// the budget.
//
//   language_bench [--scene shop|settings] [--budget MS] [--rounds N]
//
// It draws in a window (a headless run lays nothing out until its screenshot), vsync off, so a
// frame is the work and not the display's wait:
//   DISPLAY=:N build/release/bench/language/language_bench --scene shop
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/runtime.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input_system.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/rich_text_label.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The text work of a switch on its own: the new term of every label (the listeners), then every
// shown label laid out and rasterised, as its next draw would.
struct TextWork {
    double listeners = 0, layouts = 0;
    int labels = 0;
};
TextWork switchText(engine::Engine& eng, const std::string& code) {
    TextWork w;
    auto t0 = Clock::now();
    engine::Localization::setCurrentLanguage(code);
    w.listeners = msSince(t0);
    t0 = Clock::now();
    for (engine::GameObject* o : eng.allObjects())
        if (o->activeInHierarchy())
            if (auto* l = o->getComponent<engine::RichTextLabel>()) {
                l->drawnLayout();
                ++w.labels;
            }
    w.layouts = msSince(t0);
    return w;
}

double tickMs(engine::Engine& eng) {
    const auto t0 = Clock::now();
    eng.tick();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string screen = "shop";
    double budget = 16.0;
    int rounds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc)
            screen = argv[++i];
        else if (a == "--budget" && i + 1 < argc)
            budget = std::atof(argv[++i]);
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--scene shop|settings] [--budget MS] [--rounds N]\n",
                         argv[0]);
            return 2;
        }
    }
    if (screen != "shop" && screen != "settings") {
        std::fprintf(stderr, "language_bench: the screen is 'shop' or 'settings'\n");
        return 2;
    }
    // A data folder of its own, so no saved language or progress leaks in.
    const auto data = std::filesystem::temp_directory_path() /
                      ("language_bench_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(data);
    setenv("GAME_DATA_DIR", data.c_str(), 1);
    // The settings open by a press on their button, as a player opens them.
    const auto replay = data / "presses.txt";
    std::ofstream(replay) << (screen == "settings" ? "30 tap 893 58\n" : "");

    engine::Resources::setRoot(LANGUAGE_BENCH_RESOURCES);
    engine::random().reseed(1);
    engine::EngineConfig config;
    config.headless = true;  // no window events: only the presses above reach the game
    auto eng = std::make_unique<engine::Engine>(config);
    AppOptions opts;
    opts.headless = false;
    opts.seed = 1;
    opts.seedGiven = true;
    opts.scene = screen == "shop" ? "shop" : "titlescreen";
    opts.input = replay.string();
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    assembleRuntime(*eng, opts);
    auto* scenes = eng->system<engine::SceneManager>();
    if (!eng->system<engine::InputSystem>()->loadReplay(opts.input) || !bootDirectly(*scenes) ||
        !scenes->loadSceneNow(opts.scene)) {
        std::fprintf(stderr, "language_bench: cannot open '%s'\n", opts.scene.c_str());
        return 2;
    }
    // Settled: loaded, the panel dropped in, every text laid out once.
    for (int f = 0; f < 120; ++f)
        tickMs(*eng);
    std::vector<double> plain;
    for (int f = 0; f < 60; ++f)
        plain.push_back(tickMs(*eng));
    std::sort(plain.begin(), plain.end());

    // Each switch, then the frames after it (a label lays out on the frame it is first drawn or
    // measured). Other work on a shared machine only ever slows a frame down: each switch is
    // made `rounds` times and its best round counts.
    constexpr int kAfter = 10;
    const std::vector<std::string> order = {"ar", "id", "en", "ar", "en", "id"};
    std::vector<double> best(order.size(), 1e9), first(order.size(), 0);
    std::vector<TextWork> text(order.size(), TextWork{1e9, 1e9, 0}), firstText(order.size());
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < order.size(); ++i) {
            const TextWork w = switchText(*eng, order[i]);
            if (r == 0) firstText[i] = w;
            text[i].listeners = std::min(text[i].listeners, w.listeners);
            text[i].layouts = std::min(text[i].layouts, w.layouts);
            text[i].labels = w.labels;
            double slowest = 0;
            for (int f = 0; f < kAfter; ++f)
                slowest = std::max(slowest, tickMs(*eng));
            best[i] = std::min(best[i], slowest);
            if (r == 0) first[i] = slowest;
        }
    std::printf("screen %s in a window, budget %.1f ms, best of %d rounds\n", screen.c_str(),
                budget, rounds);
    std::printf("a frame without a switch: median %.2f ms, slowest %.2f ms\n",
                plain[plain.size() / 2], plain.back());
    double worst = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        std::printf(
            "switch to %s (from %s): slowest frame %6.2f ms (first time %6.2f); its "
            "text: terms %.2f ms, %d labels laid out %.2f ms (first time %.2f + %.2f)\n",
            order[i].c_str(), order[(i + order.size() - 1) % order.size()].c_str(), best[i],
            first[i], text[i].listeners, text[i].labels, text[i].layouts, firstText[i].listeners,
            firstText[i].layouts);
        worst = std::max(worst, best[i]);
    }
    // The first switch to a language reads its table and opens its font sizes: one sample a
    // process, shown apart (bench/language/measure.sh takes the best of several processes).
    std::printf("first switch to ar: %.2f ms, its text %.2f ms\n", first[0],
                firstText[0].listeners + firstText[0].layouts);
    std::printf("slowest frame of a switch: %.2f ms (%s)\n", worst,
                worst <= budget ? "within the budget" : "OVER the budget");
    eng.reset();
    std::filesystem::remove_all(data);
    return worst <= budget ? 0 : 1;
}
