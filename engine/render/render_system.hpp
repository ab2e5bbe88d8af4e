#pragma once
// The render system: owns the window (accelerated SDL renderer) or, headless, a software
// renderer on an offscreen RGBA surface, so a headless screenshot shows what a player sees.
// Each rendered frame clears and draws every camera by depth; each camera draws the renderers
// its culling mask admits in sorting order (see renderer.hpp), then debug lines and immediate
// shapes (main camera only). Last, the overlay hooks draw in screen pixels over every camera,
// before the frame is presented or saved. Trails sample and particles simulate every tick,
// drawn or not.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.hpp"
#include "engine/core/math.hpp"
#include "engine/core/system.hpp"
#include "engine/render/renderer.hpp"

struct SDL_Renderer;

namespace engine {

struct FrameCapture;

namespace detail {
struct OverlayStore;
OverlayStore* currentOverlay();
}  // namespace detail

/// What an overlay hook draws with: triangles whose vertex positions are screen pixels, origin
/// at the top-left corner, y down. Nothing is culled or sorted; draws land in call order.
class OverlayContext {
public:
    virtual ~OverlayContext() = default;
    /// Submits triangles with one texture (null: the vertex colours); bad indices skip the draw.
    virtual void drawTriangles(const Texture* texture, const RenderVertex* vertices,
                               int vertexCount, const int* indices, int indexCount,
                               BlendMode blend) = 0;
    /// Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

using OverlayHook = std::function<void(OverlayContext&)>;

struct RenderConfig {
    int width = 1280;
    int height = 720;
    /// Headless: software renderer on an offscreen surface; otherwise a window.
    bool headless = true;
    /// Headless frames are drawn only when a screenshot is asked for, unless this is set.
    bool renderEveryTick = false;
    std::string windowTitle = "Game";
    float dpi = 96.f;
    /// Sorting layer names, drawn in this order (empty: the default list).
    std::vector<std::string> sortingLayers;
};

/// 8-bit RGBA of one screen pixel.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

class RenderSystem : public System {
public:
    explicit RenderSystem(RenderConfig config = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The default sorting layers: "Default", "bg1", "bg2", "bg3", "m0".."m5", "over", "stats",
    /// "all", "notification".
    static const std::vector<std::string>& defaultSortingLayers();

    /// False when the window or renderer could not be made (logged); nothing is drawn then.
    bool ok() const;
    bool headless() const;
    SDL_Renderer* sdlRenderer() const;

    void onAnimate(Engine&) override;
    void onRender(Engine&) override;

    /// Draws one frame now (tests, tools); also counted in renderedFrames().
    void renderFrame(Engine& engine);
    /// Frames composed since creation.
    int renderedFrames() const;
    /// Wall seconds spent in the window's present since creation (timing tools: a frame's own
    /// work is its time without this).
    double presentSeconds() const;
    /// Benchmarks: while set, every composed frame first clears `capture`, then records into it
    /// each SDL submission it makes (see frame_capture.hpp). Null turns it off; the caller keeps
    /// it alive while set.
    void setFrameCapture(FrameCapture* capture);
    void setRenderEveryTick(bool on);
    /// A window run that catches up on ticks draws only the last of them: this skips the next
    /// tick's frame (screenshots are still taken).
    void skipNextFrame();
    /// Between ticks, until shortly before `nextTick`: puts pictures decoded ahead up, waiting
    /// for the decoders in between, so the frames that draw them neither wait nor spend their
    /// own time on them. Returns at once when nothing is being decoded or waits to go up.
    /// Headless, once it is called, ticks leave pictures going up ahead and coming down to it.
    void useIdleTime(std::chrono::steady_clock::time_point nextTick);

    // Sorting layers --------------------------------------------------------------------
    void setSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const;
    /// Index of a layer name in the draw order; an unknown name logs once and gives 0.
    int sortingLayerIndex(std::string_view name) const;
    /// True when the name is a configured layer.
    bool hasSortingLayer(std::string_view name) const;

    // Output ----------------------------------------------------------------------------
    /// Writes a PNG of the composed frame at the end of this tick's render (forces a headless
    /// render). A failure to write is logged.
    void requestScreenshot(std::filesystem::path file);
    /// Reads a pixel of the last composed frame; screen pixels (origin bottom-left). Out of range
    /// gives a zero pixel.
    Pixel readPixel(int x, int y) const;
    /// Writes the last composed frame as PNG now; false (logged) on failure.
    bool saveScreenshot(const std::filesystem::path& file) const;
    /// Resizes the output (window resize, tests); updates Screen.
    void resize(int width, int height);

    // Debug lines -----------------------------------------------------------------------
    /// A world-space line kept for `duration` unscaled seconds (0: the next rendered frame only).
    void addDebugLine(Vec3 from, Vec3 to, Color color, float durationSeconds = 0.f);
    /// Debug lines waiting to be drawn or still alive.
    int debugLineCount() const;

    // Screen overlay ----------------------------------------------------------------------
    /// Registers a hook run at the end of every composed frame, after all cameras, in
    /// registration order. A hook released while hooks run is skipped at once; one added then
    /// runs from the next frame. An empty hook gives an empty handle. The handle may outlive the
    /// render system.
    [[nodiscard]] Connection addOverlayHook(OverlayHook hook);

private:
    friend detail::OverlayStore* detail::currentOverlay();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
