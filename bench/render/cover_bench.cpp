// One frame with a full-screen cover on top of a full-screen picture, the way a scene fade draws:
// the cover exactly screen-sized, then 40 times larger (the fade template's scale), flipped and
// turned. An oversized cover should cost about what the screen-sized one does.
// Headless (software renderer), 540 x 960 like the game's default frame. Peak memory is the
// process's, so measure it one case at a time:
//   /usr/bin/time -v ./render_cover_bench --benchmark_filter='BM_CoverFrame/1$'
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/texture.hpp"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;
constexpr float kPpu = 100.f;  // pixels per world unit
// The cover's picture sits inside a larger sheet, as atlas sprites do: far from texel 0 is where
// the software renderer's triangle arithmetic is most stretched.
constexpr int kSheet = 1024, kCell = 200, kCellAt = 600;

std::shared_ptr<Texture> sheet() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSheet, kSheet, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 90, 160, 255));
    const SDL_Rect cell{kCellAt, kCellAt, kCell, kCell};
    SDL_FillRect(s, &cell, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return Texture::fromSurface(s, "sheet");
}

enum Cover { ScreenSized, Oversized, OversizedFlipped, OversizedTurned };

struct CoverScene {
    Engine eng;
    RenderSystem* rs = nullptr;
    std::shared_ptr<Texture> tex = sheet();

    explicit CoverScene(Cover cover) {
        registerRenderTypes();
        RenderConfig cfg;
        cfg.width = kW;
        cfg.height = kH;
        rs = &eng.addSystem<RenderSystem>(cfg);
        auto* camGo = GameObject::create("Main Camera");
        camGo->transform().setPosition({0, 0, -10});
        camGo->addComponent<Camera>()->orthographicSize = kH / (2 * kPpu);

        // The picture under the cover: the whole sheet, screen-sized.
        auto* under = GameObject::create("under")->addComponent<MeshRenderer>();
        under->setQuad({kW / kPpu, kH / kPpu});
        under->texture = tex;

        auto* go = GameObject::create("cover");
        auto* m = go->addComponent<MeshRenderer>();
        const bool screen = cover == ScreenSized;
        m->setQuad(screen ? Vec2{kW / kPpu, kH / kPpu} : Vec2{67.6f, 67.6f});
        const float u0 = float(kCellAt) / kSheet, u1 = float(kCellAt + kCell) / kSheet;
        for (MeshVertex& v : m->vertices)
            v.uv = {v.uv.x > 0.5f ? u1 : u0, v.uv.y > 0.5f ? u1 : u0};
        m->texture = tex;
        m->color = {1, 1, 1, 0.5f};  // half-way through a fade
        if (cover == OversizedFlipped) go->transform().setLocalScale({-1, 1, 1});
        if (cover == OversizedTurned) go->transform().setLocalEulerAngles({0, 0, 30});
    }
};

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_CoverFrame(benchmark::State& state) {
    CoverScene scene(static_cast<Cover>(state.range(0)));
    if (!scene.rs->ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state)
        scene.rs->renderFrame(scene.eng);
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssKb()) / 1024.0;
}

}  // namespace

BENCHMARK(BM_CoverFrame)
    ->ArgName("cover")
    ->Arg(ScreenSized)
    ->Arg(Oversized)
    ->Arg(OversizedFlipped)
    ->Arg(OversizedTurned)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
