#pragma once
// Internal: the render system's state, shared by the files that each do one of its jobs (the
// frame, the backend, screenshots, overlay hooks, sorting layers, debug lines).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/overlay.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sort_key.hpp"

namespace engine {

class Camera;

namespace detail {
class GeometryBatch;
}  // namespace detail

struct RenderSystem::Impl {
    RenderConfig config;
    bool skipNext = false;
    bool idleOffered = false;  // the loop gives the time between ticks (useIdleTime)
    bool releaseOwed = false;  // a tick left the time after it to take an unused picture down
    double presentSeconds = 0;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;  // headless
    SDL_Renderer* renderer = nullptr;
    bool videoInit = false;
    int width = 0, height = 0;
    int frames = 0;
    SceneId shownScene = 0;  // the active scene of the last composed frame
    FrameCapture* capture = nullptr;  // benchmarks only
    std::vector<std::string> layers;
    std::unordered_map<std::string, int> layerIndex;
    mutable std::unordered_set<std::string> warnedLayers;
    std::vector<std::filesystem::path> screenshots;
    detail::OverlayStore overlay;
    Signal<OverlayContext&> overlayHooks;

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
        int lastItem = -1;  // its index among the last frame's items; -1: not among them
    };
    std::vector<Item> items;
    std::vector<int> order;                // items in draw order
    std::vector<Item> drawList;            // the items in draw order, for the cameras to walk
    std::vector<detail::SortKey> keys;     // scratch of the sort
    std::vector<int> rankOf, byRank, kept, fresh;  // scratch of the sort
    uint64_t collectFrame = 0;                     // frames collected so far
    std::vector<detail::CameraView> views;
    FrameRecorder recorder;
    uint64_t layerClock = 0;
    // The last layer name looked up: renderers come mostly in runs of one layer.
    std::string lastLayerName;
    int lastLayerIndex = -1;

    void rebuildLayerIndex();
    int indexOf(std::string_view name) const;
    // Per renderer and frame: a repeat of the last name, else a short scan of the few layers.
    int frameLayerIndex(std::string_view name);
    int unknownLayer(std::string_view name) const;
    void createBackend();
    void destroyBackend();
    void syncOutputSize();
    void drawOverlay(detail::GeometryBatch& batch);
    void runOverlayHooks();
    void collect(Engine& engine, const Camera* mainCam);
    void sortIfChanged(bool keysChanged, bool sameRenderers);
    /// The camera's rectangle in SDL pixels, origin top-left.
    SDL_Rect clipOf(const Camera& cam) const;
    /// `cleared`: the frame's clear was already made in the camera's colour.
    void drawCamera(Camera& cam, bool isMain, const detail::CameraView& view, bool cleared);
    void compose(Engine& engine);
};

}  // namespace engine
