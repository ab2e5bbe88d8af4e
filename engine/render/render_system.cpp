#include "engine/render/render_system.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame_capture.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sort_key.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_internal.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {

namespace {

// Of a frame's work, what uploads of pictures decoded ahead may take (a window; headless
// uploads as it draws).
constexpr double kUploadBudgetMs = 5.0;
// Headless drawing every tick: a tick's share for pictures going up ahead of their draw.
constexpr double kAheadUploadBudgetMs = 0.5;
// A picture not drawn for this many frames leaves memory until it shows again.
constexpr uint32_t kUnusedFrames = 240;

// One clock for the layer lists of every render system, so that a key made against one list is
// never taken for one made against another.
uint64_t gLayerClock = 0;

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

namespace detail {
struct OverlayHooks {
    struct Entry {
        int id;
        OverlayHook hook;
    };
    std::vector<Entry> entries;
    int nextId = 1;
};

namespace {
class ScreenOverlayContext final : public OverlayContext {
public:
    ScreenOverlayContext(SDL_Renderer* r, int w, int h) : batch_(r), w_(w), h_(h) {}
    void drawTriangles(const Texture* texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override {
        batch_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    void flush() { batch_.flush(); }
    void setCapture(FrameCapture* capture) { batch_.setCapture(capture); }

private:
    GeometryBatch batch_;
    int w_, h_;
};
}  // namespace
}  // namespace detail

OverlayHookHandle::OverlayHookHandle(OverlayHookHandle&& o) noexcept
    : hooks_(std::move(o.hooks_)), id_(o.id_) {
    o.hooks_.reset();
    o.id_ = 0;
}

OverlayHookHandle& OverlayHookHandle::operator=(OverlayHookHandle&& o) noexcept {
    if (this != &o) {
        reset();
        hooks_ = std::move(o.hooks_);
        id_ = o.id_;
        o.hooks_.reset();
        o.id_ = 0;
    }
    return *this;
}

OverlayHookHandle::~OverlayHookHandle() {
    reset();
}

void OverlayHookHandle::reset() {
    if (auto hooks = hooks_.lock()) {
        auto& e = hooks->entries;
        e.erase(std::remove_if(e.begin(), e.end(), [&](const auto& x) { return x.id == id_; }),
                e.end());
    }
    hooks_.reset();
    id_ = 0;
}

bool OverlayHookHandle::active() const {
    auto hooks = hooks_.lock();
    if (!hooks) return false;
    return std::any_of(hooks->entries.begin(), hooks->entries.end(),
                       [&](const auto& x) { return x.id == id_; });
}

struct RenderSystem::Impl {
    RenderConfig config;
    bool skipNext = false;
    double presentSeconds = 0;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;  // headless
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false;
    int width = 0, height = 0;
    int frames = 0;
    FrameCapture* capture = nullptr;  // benchmarks only
    std::vector<std::string> layers;
    std::unordered_map<std::string, int> layerIndex;
    mutable std::unordered_set<std::string> warnedLayers;
    std::vector<std::filesystem::path> screenshots;
    detail::OverlayStore overlay;
    std::shared_ptr<detail::OverlayHooks> hooks = std::make_shared<detail::OverlayHooks>();

    // One renderer of the frame, in memory order.
    struct Item {
        Renderer* renderer;
        int layerBit;
        // Recorded renderers: their draws in `recorder` (none: nothing to show). Others draw
        // for each camera; those with bounds are culled by `box`.
        int firstDraw;
        int drawCount;  // -1: drawn per camera
        bool hasBox;
        DrawBox box;  // taken in memory order, once a frame whatever the cameras
    };
    std::vector<Item> items;
    std::vector<Renderer*> lastRenderers;  // last frame's, in memory order
    std::vector<int> order;                // items in draw order
    std::vector<Item> drawList;            // the items in draw order, for the cameras to walk
    std::vector<detail::SortKey> keys;     // scratch of the sort
    std::vector<detail::CameraView> views;
    FrameRecorder recorder;
    uint64_t layerClock = 0;
    // The last layer name looked up: renderers come mostly in runs of one layer.
    std::string lastLayerName;
    int lastLayerIndex = -1;

    void rebuildLayerIndex() {
        layerClock = ++gLayerClock;
        lastLayerIndex = -1;
        layerIndex.clear();
        for (size_t i = 0; i < layers.size(); ++i)
            layerIndex.emplace(layers[i], static_cast<int>(i));
    }
    int indexOf(std::string_view name) const {
        auto it = layerIndex.find(std::string(name));
        if (it != layerIndex.end()) return it->second;
        return unknownLayer(name);
    }
    // Per renderer and frame: a repeat of the last name, else a short scan of the few layers.
    int frameLayerIndex(std::string_view name) {
        if (lastLayerIndex >= 0 && name == lastLayerName) return lastLayerIndex;
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i] == name) {
                lastLayerName.assign(name);
                lastLayerIndex = static_cast<int>(i);
                return lastLayerIndex;
            }
        return unknownLayer(name);
    }
    int unknownLayer(std::string_view name) const {
        if (warnedLayers.insert(std::string(name)).second)
            logWarning(LogModule::Render, "RenderSystem: unknown sorting layer '" +
                                              std::string(name) + "', drawn as layer 0");
        return 0;
    }
    void createBackend();
    void destroyBackend();
    void syncOutputSize();
    void drawOverlay(detail::GeometryBatch& batch);
    void runOverlayHooks();
    void collect(Engine& engine, const Camera* mainCam);
    void sortIfChanged(bool keysChanged, bool sameRenderers);
    void drawCamera(Camera& cam, bool isMain, const detail::CameraView& view);
    void compose(Engine& engine);
};

void RenderSystem::Impl::createBackend() {
    if (config.headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!target) {
            logError(LogModule::Render,
                     std::string("RenderSystem: cannot create the offscreen surface: ") +
                         SDL_GetError());
            return;
        }
        renderer = SDL_CreateSoftwareRenderer(target);
    } else {
        // A window draws every frame: pictures decode on workers, not in a frame's time.
        Texture::setAsyncDecode(true);
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                logError(LogModule::Render,
                         std::string("RenderSystem: cannot start video: ") + SDL_GetError());
                return;
            }
            videoInit = true;
        }
        window = SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            logError(LogModule::Render,
                     std::string("RenderSystem: cannot open a window: ") + SDL_GetError());
            return;
        }
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        logError(LogModule::Render,
                 std::string("RenderSystem: cannot create a renderer: ") + SDL_GetError());
    syncOutputSize();
}

void RenderSystem::Impl::destroyBackend() {
    if (renderer) {
        detail::forgetGpuTextures(renderer);
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (target) SDL_FreeSurface(target);
    target = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

void RenderSystem::Impl::syncOutputSize() {
    if (renderer && window) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) {
            width = w;
            height = h;
        }
    }
    Screen::setSize(width, height);
}

void RenderSystem::Impl::drawOverlay(detail::GeometryBatch& batch) {
    for (const detail::ImmediateBatch& b : overlay.batches) {
        const auto& v = b.vertices;
        if (b.primitive == ImmediatePrimitive::Triangles) {
            batch.drawTriangles(b.texture, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0,
                                b.blend);
        } else if (b.primitive == ImmediatePrimitive::Quads) {
            std::vector<int> idx;
            for (int q = 0; q + 3 < static_cast<int>(v.size()); q += 4)
                idx.insert(idx.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
            if (!idx.empty())
                batch.drawTriangles(b.texture, v.data(), static_cast<int>(v.size()), idx.data(),
                                    static_cast<int>(idx.size()), b.blend);
        }
    }
    batch.flush();
    auto line = [&](Vec2 a, Vec2 b, const Color& c) {
        const SDL_FPoint pa = batch.project(a), pb = batch.project(b);
        const SDL_Color sc = detail::toSdlColor(c);
        SDL_SetRenderDrawColor(renderer, sc.r, sc.g, sc.b, sc.a);
        SDL_RenderDrawLineF(renderer, pa.x, pa.y, pb.x, pb.y);
    };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const detail::ImmediateBatch& b : overlay.batches) {
        if (b.primitive != ImmediatePrimitive::Lines) continue;
        for (size_t i = 0; i + 1 < b.vertices.size(); i += 2)
            line(b.vertices[i].position, b.vertices[i + 1].position, b.vertices[i].color);
    }
    for (const detail::DebugLine& l : overlay.lines)
        line(Vec2(l.from), Vec2(l.to), l.color);
    if (capture) {
        for (const detail::ImmediateBatch& b : overlay.batches)
            if (b.primitive == ImmediatePrimitive::Lines)
                capture->lines += static_cast<int>(b.vertices.size() / 2);
        capture->lines += static_cast<int>(overlay.lines.size());
    }
}

void RenderSystem::Impl::runOverlayHooks() {
    if (hooks->entries.empty()) return;
    // A snapshot: hooks may register or drop hooks while they run.
    const std::vector<detail::OverlayHooks::Entry> snapshot = hooks->entries;
    SDL_RenderSetClipRect(renderer, nullptr);
    detail::ScreenOverlayContext ctx(renderer, width, height);
    ctx.setCapture(capture);
    for (const auto& e : snapshot) {
        const bool stillThere = std::any_of(hooks->entries.begin(), hooks->entries.end(),
                                            [&](const auto& x) { return x.id == e.id; });
        if (stillThere && e.hook) e.hook(ctx);
    }
    ctx.flush();
}

void RenderSystem::Impl::collect(Engine& engine, const Camera* mainCam) {
    recorder.beginFrame(renderer, &views, mainCam);
    detail::SortKeyInputs in;
    in.hierarchyVersion = engine.hierarchyVersion();
    in.layerClock = layerClock;
    in.groupsMade = SortingGroup::madeCount();
    in.layers = &layers;
    in.layerIndex = [this](std::string_view n) { return frameLayerIndex(n); };
    bool keysChanged = false, sameRenderers = true;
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
        sameRenderers = sameRenderers && k < lastRenderers.size() && lastRenderers[k] == r;
        detail::sortKeyOf(*r, r->sortingLayerName, r->sortingOrder, r->sortKey_, in, keysChanged);
        Item& it = items.emplace_back(Item{r, go.renderLayer(), 0, -1, false, {}});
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
    sortIfChanged(keysChanged, sameRenderers && items.size() == lastRenderers.size());
    drawList.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        drawList[i] = items[static_cast<size_t>(order[i])];
}

void RenderSystem::Impl::sortIfChanged(bool keysChanged, bool sameRenderers) {
    // Most frames draw the same renderers with the same keys as the last: keep its order.
    const bool sameItems = sameRenderers && order.size() == items.size();
    if (!keysChanged && sameItems) return;
    lastRenderers.resize(items.size());
    keys.resize(items.size());
    order.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        lastRenderers[i] = items[i].renderer;
        keys[i] = items[i].renderer->sortKey_.key;
    }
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
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return detail::sortsBefore(keys[a], keys[b]); });
}

void RenderSystem::Impl::drawCamera(Camera& cam, bool isMain, const detail::CameraView& view) {
    const Rect pr = cam.pixelRect();
    const SDL_Rect clip{
        static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(height - pr.yMax())),
        static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    SDL_RenderSetClipRect(renderer, &clip);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const SDL_Color c = detail::toSdlColor(cam.backgroundColor);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &clip);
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
    Texture::beginFrame(renderer, config.headless ? kAheadUploadBudgetMs : kUploadBudgetMs);
    Texture::releaseUnused(renderer, kUnusedFrames);
    syncOutputSize();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    // The cameras first: recorded renderers record only what one of them shows.
    Camera* mainCam = Camera::main();
    std::vector<Camera*> cameras = Camera::allCameras();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [](const Camera* c) {
                                     const Rect pr = c->pixelRect();
                                     return pr.width < 1.f || pr.height < 1.f;
                                 }),
                  cameras.end());
    views.clear();
    for (const Camera* cam : cameras)
        views.push_back({cam->cullingMask, cam->orthographic,
                         cam->orthographic ? orthoWorldAabb(*cam) : DrawBox{}});
    collect(engine, mainCam);
    for (size_t c = 0; c < cameras.size(); ++c)
        drawCamera(*cameras[c], cameras[c] == mainCam, views[c]);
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

const std::vector<std::string>& RenderSystem::defaultSortingLayers() {
    static const std::vector<std::string> names{"Default", "bg1",   "bg2", "bg3",         "m0",
                                                "m1",      "m2",    "m3",  "m4",          "m5",
                                                "over",    "stats", "all", "notification"};
    return names;
}

bool RenderSystem::ok() const {
    return impl_->renderer != nullptr;
}
bool RenderSystem::headless() const {
    return impl_->config.headless;
}
SDL_Renderer* RenderSystem::sdlRenderer() const {
    return impl_->renderer;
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

void RenderSystem::setSortingLayers(std::vector<std::string> names) {
    impl_->layers = names.empty() ? defaultSortingLayers() : std::move(names);
    impl_->rebuildLayerIndex();
    impl_->warnedLayers.clear();
}

const std::vector<std::string>& RenderSystem::sortingLayers() const {
    return impl_->layers;
}
int RenderSystem::sortingLayerIndex(std::string_view name) const {
    return impl_->indexOf(name);
}
bool RenderSystem::hasSortingLayer(std::string_view name) const {
    return impl_->layerIndex.count(std::string(name)) != 0;
}

void RenderSystem::requestScreenshot(std::filesystem::path file) {
    impl_->screenshots.push_back(std::move(file));
}

Pixel RenderSystem::readPixel(int x, int y) const {
    if (!impl_->renderer || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return {};
    const int row = impl_->height - 1 - y;
    if (impl_->target) {
        SDL_RenderFlush(impl_->renderer);
        const auto* p =
            static_cast<const Uint8*>(impl_->target->pixels) + row * impl_->target->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Uint8 px[4] = {0, 0, 0, 0};
    SDL_Rect r{x, row, 1, 1};
    if (SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return {};
    return {px[0], px[1], px[2], px[3]};
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) const {
    if (!impl_->renderer) {
        logError(LogModule::Render,
                 "RenderSystem: no renderer, screenshot '" + file.string() + "' not written");
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, impl_->width, impl_->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        logError(LogModule::Render,
                 std::string("RenderSystem: screenshot surface: ") + SDL_GetError());
        return false;
    }
    bool okRead = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                       shot->pixels, shot->pitch) == 0;
    bool okSave = okRead && IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!okSave)
        logError(LogModule::Render, "RenderSystem: cannot write screenshot '" + file.string() +
                                        "': " + (okRead ? IMG_GetError() : SDL_GetError()));
    SDL_FreeSurface(shot);
    return okSave;
}

void RenderSystem::resize(int width, int height) {
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, impl_->width, impl_->height);
        impl_->syncOutputSize();
    } else if (impl_->config.headless) {
        impl_->destroyBackend();
        impl_->createBackend();
    }
    Screen::setSize(impl_->width, impl_->height);
}

void RenderSystem::addDebugLine(Vec3 from, Vec3 to, Color color, float durationSeconds) {
    impl_->overlay.lines.push_back(
        {from, to, color, impl_->overlay.now + (durationSeconds > 0.f ? durationSeconds : 0.0)});
}

int RenderSystem::debugLineCount() const {
    return static_cast<int>(impl_->overlay.lines.size());
}

OverlayHookHandle RenderSystem::addOverlayHook(OverlayHook hook) {
    OverlayHookHandle h;
    if (!hook) return h;
    const int id = impl_->hooks->nextId++;
    impl_->hooks->entries.push_back({id, std::move(hook)});
    h.hooks_ = impl_->hooks;
    h.id_ = id;
    return h;
}

namespace detail {
OverlayStore* currentOverlay() {
    RenderSystem* rs = engine::findSystem<RenderSystem>();
    return rs ? &rs->impl_->overlay : nullptr;
}
}  // namespace detail

}  // namespace engine
