/*
 * Runs the registered overlay hooks over a finished frame. addOverlayHook connects them to a
 * signal, and runOverlayHooks emits it with one context shared by all hooks, whose batch gathers
 * their triangles.
 */
#include "engine/render/render_system.hpp"

#include <SDL.h>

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

void RenderSystem::Impl::runOverlayHooks() {
    if (overlayHooks.count() == 0) return;
    // Lifts any clip rectangle still set on the renderer, so that hooks can reach the whole
    // output.
    SDL_RenderSetClipRect(renderer, nullptr);
    detail::ScreenOverlayContext ctx(renderer, width, height);
    ctx.setCapture(capture);
    // Hooks may register or drop hooks while they run (see Signal::emit).
    overlayHooks.emit(ctx);
    // Submits what the batch still holds before the context, a local, goes away.
    ctx.flush();
}

Connection RenderSystem::addOverlayHook(OverlayHook hook) {
    // Stops an empty std::function from being connected, since calling one throws.
    if (!hook) return {};
    return impl_->overlayHooks.connect(std::move(hook));
}

}  // namespace engine
