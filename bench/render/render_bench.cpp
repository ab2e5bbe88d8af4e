// A frame of N textured quads from three textures on mixed sorting layers, through the engine,
// beside the same triangles sent as one raw SDL_RenderGeometry call per texture.
// Headless by default (software renderer). For a window: BENCH_WINDOW=1 xvfb-run -a ./render_bench
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/texture.hpp"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;
constexpr float kQuad = 0.32f;  // world units; 32 pixels at 100 pixels per unit

std::shared_ptr<Texture> makeTexture(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 200));
    return Texture::fromSurface(s, "bench");
}

struct Scene {
    Engine eng;
    RenderSystem* rs = nullptr;
    Camera* cam = nullptr;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<MeshRenderer*> quads;

    /// interleaved: textures vary inside a layer (worst case for batching).
    Scene(int n, bool interleaved) {
        registerRenderTypes();
        RenderConfig cfg;
        cfg.width = kW;
        cfg.height = kH;
        cfg.headless = std::getenv("BENCH_WINDOW") == nullptr;
        rs = &eng.addSystem<RenderSystem>(cfg);
        auto* camGo = GameObject::create("Main Camera");
        camGo->transform().setPosition({0, 0, -10});
        cam = camGo->addComponent<Camera>();
        cam->orthographicSize = kH / 200.f;
        textures = {makeTexture(255, 80, 80), makeTexture(80, 255, 80), makeTexture(80, 80, 255)};
        const auto& layers = RenderSystem::defaultSortingLayers();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-6.2f, 6.2f), y(-3.4f, 3.4f);
        std::uniform_int_distribution<int> layer(0, static_cast<int>(layers.size()) - 1), tex(0, 2);
        for (int i = 0; i < n; ++i) {
            auto* go = GameObject::create("q");
            go->transform().setPosition({x(rng), y(rng), 0});
            auto* m = go->addComponent<MeshRenderer>();
            m->setQuad({kQuad, kQuad});
            const int l = layer(rng);
            m->sortingLayerName = layers[l];
            m->texture = textures[interleaved ? tex(rng) : l % 3];
            quads.push_back(m);
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (!scene.rs->ok()) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state)
        scene.rs->renderFrame(scene.eng);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same quads, projected once up front, sent as one SDL_RenderGeometry call per texture.
void BM_RawGeometry(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    SDL_Renderer* r = scene.rs->sdlRenderer();
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    std::vector<std::vector<SDL_Vertex>> verts(3);
    std::vector<std::vector<int>> idx(3);
    const float ppu = 100.f;
    for (MeshRenderer* m : scene.quads) {
        const int t = m->texture == scene.textures[0] ? 0 : m->texture == scene.textures[1] ? 1 : 2;
        const Vec3 p = m->transform().position();
        const float cx = kW / 2.f + p.x * ppu, cy = kH / 2.f - p.y * ppu, h = kQuad * ppu / 2;
        const int base = static_cast<int>(verts[t].size());
        const SDL_Color c{255, 255, 255, 255};
        verts[t].push_back({{cx - h, cy + h}, c, {0, 1}});
        verts[t].push_back({{cx + h, cy + h}, c, {1, 1}});
        verts[t].push_back({{cx + h, cy - h}, c, {1, 0}});
        verts[t].push_back({{cx - h, cy - h}, c, {0, 0}});
        idx[t].insert(idx[t].end(), {base + 1, base + 2, base + 3, base + 3, base,
                                     base + 1});  // blit-friendly split, as the engine sends it
    }
    std::vector<SDL_Texture*> sdl;
    for (auto& t : scene.textures)
        sdl.push_back(t->sdlTexture(r));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int t = 0; t < 3; ++t) {
            SDL_SetTextureBlendMode(sdl[t], SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, sdl[t], verts[t].data(), static_cast<int>(verts[t].size()),
                               idx[t].data(), static_cast<int>(idx[t].size()));
        }
        SDL_RenderFlush(r);
        if (!scene.rs->headless()) SDL_RenderPresent(r);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The engine's own submissions for the frame (recorded once), sent again as plain SDL calls:
// what the engine costs beyond SDL for the same calls (its sorting, culling and projection).
void BM_EngineCallsReplayed(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    SDL_Renderer* r = scene.rs->sdlRenderer();
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    FrameCapture capture;
    scene.rs->setFrameCapture(&capture);
    scene.rs->renderFrame(scene.eng);
    scene.rs->setFrameCapture(nullptr);
    int calls = 0;
    for (auto _ : state) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        calls = engine::replayCapture(r, capture);
        SDL_RenderFlush(r);
        if (!scene.rs->headless()) SDL_RenderPresent(r);
    }
    state.counters["calls"] = calls;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_EngineFrame)
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGeometry)->Args({2000, 0})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCallsReplayed)
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
