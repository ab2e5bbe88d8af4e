#include "engine/render/render_system.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_system_internal.hpp"

namespace engine {

namespace detail {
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

OverlayHookHandle RenderSystem::addOverlayHook(OverlayHook hook) {
    OverlayHookHandle h;
    if (!hook) return h;
    const int id = impl_->hooks->nextId++;
    impl_->hooks->entries.push_back({id, std::move(hook)});
    h.hooks_ = impl_->hooks;
    h.id_ = id;
    return h;
}

}  // namespace engine
