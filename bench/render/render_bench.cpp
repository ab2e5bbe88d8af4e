// A frame of N textured quads from three textures on mixed sorting layers, through the engine,
// beside the same picture sent as raw SDL_RenderGeometry calls in the same order (one per run of
// a texture, or one per quad), and beside the engine's own calls replayed.
// Headless by default (software renderer). For a window: BENCH_WINDOW=1 xvfb-run -a ./render_bench
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
    // The first frame makes the sort keys and the order; the raw baselines make theirs before
    // their loop too. Under callgrind (one iteration) this leaves one steady frame to count.
    scene.rs->renderFrame(scene.eng);
    for (auto _ : state)
        scene.rs->renderFrame(scene.eng);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The picture a hand-written SDL program would send for the same sprites: projected once up
// front, in the engine's draw order (layer by layer, creation order within a layer), corners on
// the pixel grid and split as the software blit wants, as the engine sends them. `perQuad`: one
// SDL_RenderGeometry call per quad; otherwise one per run of quads that share a texture.
struct RawFrame {
    SDL_Color clear{0, 0, 0, 255};       // the camera's background
    std::vector<SDL_Texture*> textures;  // per call
    std::vector<std::vector<SDL_Vertex>> verts;
    std::vector<std::vector<int>> idx;
};

RawFrame rawFrame(const Scene& scene, SDL_Renderer* r, bool perQuad) {
    std::vector<size_t> order(scene.quads.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto& layers = RenderSystem::defaultSortingLayers();
    auto layerOf = [&](size_t i) {
        return std::find(layers.begin(), layers.end(), scene.quads[i]->sortingLayerName) -
               layers.begin();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return layerOf(a) < layerOf(b); });
    RawFrame f;
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const Color bg = scene.cam->backgroundColor;
    f.clear = {channel(bg.r), channel(bg.g), channel(bg.b), channel(bg.a)};
    const float ppu = 100.f;
    for (size_t i : order) {
        const MeshRenderer* m = scene.quads[i];
        SDL_Texture* t = m->texture->sdlTexture(r);
        if (perQuad || f.textures.empty() || f.textures.back() != t) {
            f.textures.push_back(t);
            f.verts.emplace_back();
            f.idx.emplace_back();
        }
        auto& v = f.verts.back();
        const Vec3 p = m->transform().position();
        const float cx = kW / 2.f + p.x * ppu, cy = kH / 2.f - p.y * ppu, h = kQuad * ppu / 2;
        const float x0 = std::round(cx - h), x1 = std::round(cx + h);
        const float y0 = std::round(cy - h), y1 = std::round(cy + h);
        const int base = static_cast<int>(v.size());
        const SDL_Color c{255, 255, 255, 255};
        v.push_back({{x0, y0}, c, {0, 0}});  // top left
        v.push_back({{x1, y0}, c, {1, 0}});  // top right
        v.push_back({{x0, y1}, c, {0, 1}});  // bottom left
        v.push_back({{x1, y1}, c, {1, 1}});  // bottom right
        f.idx.back().insert(f.idx.back().end(),
                            {base + 3, base + 1, base, base, base + 2, base + 3});
    }
    return f;
}

void drawRaw(SDL_Renderer* r, const RawFrame& f) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, f.clear.r, f.clear.g, f.clear.b, f.clear.a);
    SDL_RenderClear(r);
    for (size_t c = 0; c < f.textures.size(); ++c) {
        SDL_SetTextureBlendMode(f.textures[c], SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, f.textures[c], f.verts[c].data(),
                           static_cast<int>(f.verts[c].size()), f.idx[c].data(),
                           static_cast<int>(f.idx[c].size()));
    }
    SDL_RenderFlush(r);
}

std::vector<uint8_t> readPixels(SDL_Renderer* r) {
    std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4) != 0)
        px.clear();
    return px;
}

void rawBench(benchmark::State& state, bool perQuad) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    SDL_Renderer* r = scene.rs->sdlRenderer();
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    const RawFrame f = rawFrame(scene, r, perQuad);
    if (scene.rs->headless()) {
        // The baseline is only a floor if it draws the engine's very picture.
        scene.rs->renderFrame(scene.eng);
        const std::vector<uint8_t> engine = readPixels(r);
        drawRaw(r, f);
        if (engine.empty() || engine != readPixels(r)) {
            state.SkipWithError("the raw frame differs from the engine's");
            return;
        }
    }
    for (auto _ : state) {
        drawRaw(r, f);
        if (!scene.rs->headless()) SDL_RenderPresent(r);
    }
    state.counters["calls"] = static_cast<double>(f.textures.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawGeometry(benchmark::State& state) {
    rawBench(state, false);
}
void BM_RawPerQuad(benchmark::State& state) {
    rawBench(state, true);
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
BENCHMARK(BM_RawGeometry)
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({2000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPerQuad)->Args({2000, 0})->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineCallsReplayed)
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
