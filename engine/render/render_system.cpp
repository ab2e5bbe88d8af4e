#include "engine/render/render_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system_internal.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sort_key.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {

namespace {

// Of a frame's work, what uploads of pictures decoded ahead may take (a window; headless
// uploads as it draws).
constexpr double kUploadBudgetMs = 5.0;
// Headless drawing every tick: a tick's share for pictures going up ahead of their draw, and
// the tick's own work past which none go up in it (the next ticks take them).
constexpr double kAheadUploadBudgetMs = 0.5;
constexpr double kAheadTickMs = 1.0;
// Idle time stops putting pictures up this long before the next tick: a band can overrun.
constexpr auto kIdleMargin = std::chrono::milliseconds(2);
// A picture not drawn for this many frames leaves memory until it shows again, one a frame:
// freeing a page costs most of a millisecond, and a world left behind has a dozen.
constexpr uint32_t kUnusedFrames = 240;
constexpr size_t kReleasedPerFrame = 1;

// How far ahead of the renderer at hand its successors' memory is asked for: the renderer
// itself furthest, then its object, then its transform and what it draws from, each stage
// reading pointers the one before brought in.
constexpr size_t kFetchRenderer = 24, kFetchObject = 16, kFetchData = 8;
constexpr size_t kFetchDraw = 8;  // draws ahead, in draw order

void prefetchLines(const void* p, int lines) {
    const char* c = static_cast<const char*>(p);
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(c + 64 * i);
}

DrawBox boxOf(const Bounds& b) {
    const Vec3 mn = b.min(), mx = b.max();
    return {mn.x, mn.y, mx.x, mx.y};
}

// World-space AABB of what an orthographic camera sees (rotation included).
DrawBox orthoWorldAabb(const Camera& cam) {
    const Vec3 a = cam.viewportToWorldPoint({0, 0, 0}), b = cam.viewportToWorldPoint({1, 0, 0});
    const Vec3 c = cam.viewportToWorldPoint({0, 1, 0}), d = cam.viewportToWorldPoint({1, 1, 0});
    const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return {x0, y0, x1, y1};
}
}  // namespace

void RenderSystem::Impl::collect(Engine& engine, const Camera* mainCam) {
    recorder.beginFrame(renderer, &views, mainCam);
    detail::SortKeyInputs in;
    in.hierarchyVersion = engine.hierarchyVersion();
    in.layerClock = layerClock;
    in.groupsMade = SortingGroup::madeCount();
    in.attachClock = GameObject::attachClock();
    in.layers = &layers;
    in.layerIndex = [this](std::string_view n) { return frameLayerIndex(n); };
    bool keysChanged = false, sameRenderers = true;
    ++collectFrame;
    items.clear();
    const std::vector<Renderer*>& all = Renderer::all();
    const size_t n = all.size();
    for (size_t i = 0; i < n; ++i) {
        // Renderers, their objects and transforms lie all over the heap: ask for them ahead.
        if (i + kFetchRenderer < n) prefetchLines(all[i + kFetchRenderer], 6);
        if (i + kFetchObject < n) prefetchLines(&all[i + kFetchObject]->gameObject(), 3);
        if (i + kFetchData < n) {
            const Renderer* ahead = all[i + kFetchData];
            prefetchLines(&ahead->gameObject().transform(), 3);
            ahead->prefetchDrawData();
        }
        Renderer* r = all[i];
        if (!r->isAlive() || !r->enabled) continue;
        const GameObject& go = r->gameObject();
        if (!go.isAlive() || !go.activeInHierarchy()) continue;
        const size_t k = items.size();
        detail::SortKeyCache& key = r->sortKey_;
        const int lastItem = key.itemFrame + 1 == collectFrame ? key.item : -1;
        sameRenderers = sameRenderers && lastItem == static_cast<int>(k);
        detail::sortKeyOf(*r, r->sortingLayerName, r->sortingOrder, key, in, keysChanged);
        Item& it = items.emplace_back(Item{r, go.renderLayer(), 0, -1, false, {}, lastItem});
        key.item = static_cast<int>(k);
        key.itemFrame = collectFrame;
        if (r->drawsAlikeForEveryCamera()) {
            it.drawCount = 0;
            if (!recorder.layerShown(it.layerBit)) continue;
            recorder.begin(it.layerBit);
            r->record(recorder);
            const FrameRecorder::Range range = recorder.end();
            it.firstDraw = range.firstDraw;
            it.drawCount = range.drawCount;
            it.box = range.box;
        } else if (r->hasBounds()) {
            it.box = boxOf(r->worldBounds());
            it.hasBox = true;
        }
    }
    sortIfChanged(keysChanged, sameRenderers);
    drawList.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        drawList[i] = items[static_cast<size_t>(order[i])];
}

void RenderSystem::Impl::sortIfChanged(bool keysChanged, bool sameRenderers) {
    // Most frames draw the same renderers with the same keys as the last: keep its order.
    const bool sameItems = sameRenderers && order.size() == items.size();
    if (!keysChanged && sameItems) return;
    const size_t lastCount = order.size();
    keys.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys[i] = items[i].renderer->sortKey_.key;
    // Keys made again mostly come out as they were (a renderer under a sorting group is keyed
    // again whenever the hierarchy moves): if the last order still sorts the same renderers, it
    // is the order a sort would give, keys being unique.
    if (sameItems) {
        bool sorted = true;
        for (size_t i = 1; i < order.size() && sorted; ++i)
            sorted = detail::sortsBefore(keys[static_cast<size_t>(order[i - 1])],
                                         keys[static_cast<size_t>(order[i])]);
        if (sorted) return;
    }
    const auto before = [this](int a, int b) { return detail::sortsBefore(keys[a], keys[b]); };
    // Renderers come and go a few a frame: those drawn last frame keep its order among
    // themselves unless a key moved, and the others are sorted apart and merged in. With unique
    // keys that is the order a sort of all would give.
    rankOf.assign(lastCount, -1);
    for (size_t j = 0; j < lastCount; ++j)
        rankOf[static_cast<size_t>(order[j])] = static_cast<int>(j);
    byRank.assign(lastCount, -1);
    fresh.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const int was = items[i].lastItem;
        const int rank = was >= 0 && static_cast<size_t>(was) < lastCount
                             ? rankOf[static_cast<size_t>(was)]
                             : -1;
        if (rank >= 0 && byRank[static_cast<size_t>(rank)] < 0)
            byRank[static_cast<size_t>(rank)] = static_cast<int>(i);
        else
            fresh.push_back(static_cast<int>(i));
    }
    kept.clear();
    for (int i : byRank)
        if (i >= 0) kept.push_back(i);
    order.resize(items.size());
    if (std::is_sorted(kept.begin(), kept.end(), before)) {
        std::sort(fresh.begin(), fresh.end(), before);
        std::merge(kept.begin(), kept.end(), fresh.begin(), fresh.end(), order.begin(), before);
        return;
    }
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), before);
}

SDL_Rect RenderSystem::Impl::clipOf(const Camera& cam) const {
    const Rect pr = cam.pixelRect();
    return {static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(height - pr.yMax())),
            static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
}

void RenderSystem::Impl::drawCamera(Camera& cam, bool isMain, const detail::CameraView& view,
                                    bool cleared) {
    const SDL_Rect clip = clipOf(cam);
    SDL_RenderSetClipRect(renderer, &clip);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const SDL_Color c = detail::toSdlColor(cam.backgroundColor);
        if (!cleared) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &clip);
        }
        // Recorded as a fill either way: a replay draws the same picture after its own clear.
        if (capture) {
            CapturedDraw& d = capture->draws.emplace_back();
            d.fill = d.clipped = true;
            d.clip = clip;
            d.color = c;
        }
    }
    detail::GeometryBatch batch(renderer, cam, height);
    batch.setCapture(capture);
    const detail::RecordedVertex* vertices = recorder.vertices_.data();
    const int* indices = recorder.indices_.data();
    const detail::RecordedDraw* draws = recorder.draws_.data();
    const size_t n = drawList.size();
    for (size_t i = 0; i < n; ++i) {
        // Recordings are in memory order, not draw order: ask for those of the draws a little
        // ahead, the draw first, then its vertices and indices.
        if (i + 2 * kFetchDraw < n) {
            const Item& ahead = drawList[i + 2 * kFetchDraw];
            if (ahead.drawCount > 0)
                __builtin_prefetch(draws + ahead.firstDraw);
            else if (ahead.drawCount < 0)
                prefetchLines(ahead.renderer, 4);
        }
        if (i + kFetchDraw < n) {
            const Item& ahead = drawList[i + kFetchDraw];
            if (ahead.drawCount > 0) {
                const detail::RecordedDraw& d = draws[ahead.firstDraw];
                prefetchLines(vertices + d.firstVertex, 2);
                __builtin_prefetch(indices + d.firstIndex);
            }
        }
        const Item& it = drawList[i];
        if (it.drawCount == 0 || it.layerBit < 0 || it.layerBit > 31 ||
            !(view.cullingMask & (1u << it.layerBit)))
            continue;
        if (it.drawCount > 0) {
            if (view.culls && !detail::overlaps(it.box, view.view)) continue;
            for (int d = it.firstDraw; d < it.firstDraw + it.drawCount; ++d)
                batch.drawRecorded(draws[d], vertices, indices);
        } else {
            if (view.culls && it.hasBox && !detail::overlaps(it.box, view.view)) continue;
            it.renderer->draw(batch);
        }
        if (capture) ++capture->renderers;
    }
    batch.flush();
    if (isMain) drawOverlay(batch);
}

void RenderSystem::Impl::compose(Engine& engine) {
    if (capture) capture->clear();
    // Pictures decoded ahead go up within a budget; those not drawn for a while come down.
    double budget = config.headless ? kAheadUploadBudgetMs : kUploadBudgetMs;
    // Headless, a scene's first frame (the long one that made it) takes all that was asked for
    // with the scene: its first ticks after would each fault in a fresh page or two.
    const bool newScene = engine.activeScene() != shownScene;
    shownScene = engine.activeScene();
    releaseOwed = false;
    if (config.headless && newScene) {
        budget = std::numeric_limits<double>::infinity();
    } else if (config.headless && engine.inTick() && idleOffered) {
        // The time between ticks puts pictures up ahead and takes unused ones down (freeing a
        // page costs most of a millisecond): a tick only puts up what it draws.
        budget = 0;
        releaseOwed = true;
    } else if (config.headless && engine.inTick()) {
        // A tick busy already leaves them to lighter ones.
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - engine.tickStarted();
        budget = std::clamp(kAheadTickMs - spent.count(), 0.0, kAheadUploadBudgetMs);
    }
    Texture::beginFrame(renderer, budget);
    if (!releaseOwed) Texture::releaseUnused(renderer, kUnusedFrames, kReleasedPerFrame);
    syncOutputSize();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);

    Camera* mainCam = Camera::main();
    std::vector<Camera*> cameras = Camera::allCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [](const Camera* c) {
                                     const Rect pr = c->pixelRect();
                                     return pr.width < 1.f || pr.height < 1.f;
                                 }),
                  cameras.end());
    // A first camera that fills the whole output in one colour clears the frame in that colour:
    // a clear, where its fill would draw every pixel again (on a GPU, a full-screen draw).
    bool firstClears = false;
    if (!cameras.empty() && cameras[0]->clearFlags == CameraClearFlags::SolidColor) {
        const SDL_Rect clip = clipOf(*cameras[0]), whole{0, 0, width, height};
        firstClears = SDL_RectEquals(&clip, &whole) == SDL_TRUE;
    }
    const SDL_Color clear =
        firstClears ? detail::toSdlColor(cameras[0]->backgroundColor) : SDL_Color{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);

    // The cameras first: recorded renderers record only what one of them shows.
    views.clear();
    for (const Camera* cam : cameras) {
        const DrawBox view = cam->orthographic ? orthoWorldAabb(*cam) : DrawBox{};
        views.push_back({cam->cullingMask, cam->orthographic, view, detail::widenedByHalf(view)});
    }
    collect(engine, mainCam);
    for (size_t c = 0; c < cameras.size(); ++c)
        drawCamera(*cameras[c], cameras[c] == mainCam, views[c], c == 0 && firstClears);
    SDL_RenderSetClipRect(renderer, nullptr);
    runOverlayHooks();
    SDL_RenderFlush(renderer);
    ++frames;
}

RenderSystem::RenderSystem(RenderConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
    impl_->width = std::max(1, impl_->config.width);
    impl_->height = std::max(1, impl_->config.height);
    impl_->layers =
        impl_->config.sortingLayers.empty() ? defaultSortingLayers() : impl_->config.sortingLayers;
    impl_->rebuildLayerIndex();
    Screen::setDpi(impl_->config.dpi);
    impl_->createBackend();
    Texture::setDecodeAhead(impl_->config.headless && impl_->config.renderEveryTick);
}

RenderSystem::~RenderSystem() {
    if (impl_->config.headless) Texture::setDecodeAhead(false);
    impl_->destroyBackend();
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int RenderSystem::renderedFrames() const {
    return impl_->frames;
}
void RenderSystem::setFrameCapture(FrameCapture* capture) {
    impl_->capture = capture;
}
void RenderSystem::setRenderEveryTick(bool on) {
    impl_->config.renderEveryTick = on;
    Texture::setDecodeAhead(impl_->config.headless && on);
}

void RenderSystem::onAnimate(Engine& engine) {
    const float scaled = engine.time().deltaTime(), unscaled = engine.time().unscaledDeltaTime();
    std::vector<Ref<ParticleSystem>> systems;  // creation order
    for (ParticleSystem* ps : ParticleSystem::all())
        if (ps->isAlive()) systems.emplace_back(ps);
    for (auto& ref : systems) {
        ParticleSystem* ps = ref.get();
        if (!ps || !ps->enabled || !ps->gameObject().activeInHierarchy()) continue;
        ps->step(ps->useUnscaledTime ? unscaled : scaled);
    }
}

void RenderSystem::skipNextFrame() {
    impl_->skipNext = true;
}

void RenderSystem::useIdleTime(std::chrono::steady_clock::time_point nextTick) {
    if (!impl_->renderer) return;
    impl_->idleOffered = true;
    const auto until = nextTick - kIdleMargin;
    const auto msLeft = [until] {
        return std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now())
            .count();
    };
    // Even with no time left: the ticks leave it to this, and memory would only grow.
    if (impl_->releaseOwed) {
        Texture::releaseUnused(impl_->renderer, kUnusedFrames, kReleasedPerFrame);
        impl_->releaseOwed = false;
    }
    if (msLeft() <= 0) return;
    Texture::uploadAhead(impl_->renderer, msLeft());
    // What the decoders finish in the time left goes up too, rather than in the next frame.
    if (Texture::waitForDecodes(msLeft()) && msLeft() > 0)
        Texture::uploadAhead(impl_->renderer, msLeft());
}

void RenderSystem::onRender(Engine& engine) {
    const double now = engine.time().time();
    for (TrailRenderer* trail : TrailRenderer::all())
        if (trail->isAlive() && trail->enabled && trail->gameObject().activeInHierarchy())
            trail->advance(now);
    impl_->overlay.now = engine.time().unscaledTime();
    const bool skip = impl_->skipNext;
    impl_->skipNext = false;
    if ((!impl_->config.headless && !skip) || impl_->config.renderEveryTick ||
        !impl_->screenshots.empty())
        renderFrame(engine);
    // Lines whose time is up, and this frame's immediate shapes, go whether drawn or not.
    auto& lines = impl_->overlay.lines;
    lines.erase(std::remove_if(
                    lines.begin(), lines.end(),
                    [&](const detail::DebugLine& l) { return l.expiresAt <= impl_->overlay.now; }),
                lines.end());
    impl_->overlay.batches.clear();
    impl_->overlay.matrix = Mat4(1.f);
}

void RenderSystem::renderFrame(Engine& engine) {
    if (!impl_->renderer) return;
    impl_->compose(engine);
    for (const auto& file : impl_->screenshots)
        saveScreenshot(file);
    impl_->screenshots.clear();
    if (impl_->window) {
        const auto began = std::chrono::steady_clock::now();
        SDL_RenderPresent(impl_->renderer);
        impl_->presentSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
}

double RenderSystem::presentSeconds() const {
    return impl_->presentSeconds;
}

}  // namespace engine
