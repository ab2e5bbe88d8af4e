#include <SDL.h>

#include <vector>

#include "engine/render/frame_capture.hpp"
#include "render_fixture.hpp"

using namespace engine;

namespace {

class FrameCaptureTest : public rt::RenderFixture {
protected:
    std::vector<uint8_t> frame() {
        std::vector<uint8_t> px(kW * kH * 4);
        EXPECT_EQ(SDL_RenderReadPixels(rs->sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                       px.data(), kW * 4),
                  0);
        return px;
    }

    // The captured frame sent again as plain SDL calls, the way the run benchmark sends it.
    void replay(const FrameCapture& cap) {
        SDL_Renderer* r = rs->sdlRenderer();
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 255, 0, 255, 255);  // anything the capture fails to cover shows
        SDL_RenderClear(r);
        engine::replayCapture(r, cap);
        SDL_RenderFlush(r);
    }
};

TEST_F(FrameCaptureTest, ReplayingTheCaptureDrawsTheSameFrame) {
    cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1.f};
    quad("under", {0, 0, 1, 1}, -3, 0, 12);
    auto* add = quad("added", {1, 0, 0, 0.5f}, 4, 2, 10);
    add->shaderName = "Additive";
    auto* half = quad("half", {0, 1, 0, 0.5f}, 0, -6, 9);
    half->sortingLayerName = "over";
    auto* hidden = quad("hidden", {1, 1, 1, 1}, 200, 200, 4);  // culled: outside the view
    (void)hidden;
    Connection hook = rs->addOverlayHook([](OverlayContext& ctx) {
        const RenderVertex v[3] = {{{0, 0}, {1, 1, 0, 1}, {0, 0}},
                                   {{10, 0}, {1, 1, 0, 1}, {0, 0}},
                                   {{0, 10}, {1, 1, 0, 1}, {0, 0}}};
        ctx.drawTriangles(nullptr, v, 3, nullptr, 0, BlendMode::Alpha);
    });

    FrameCapture cap;
    rs->setFrameCapture(&cap);
    rs->renderFrame(eng);
    const std::vector<uint8_t> drawn = frame();
    rs->setFrameCapture(nullptr);

    EXPECT_EQ(cap.renderers, 3);
    ASSERT_FALSE(cap.draws.empty());
    EXPECT_TRUE(cap.draws.front().fill);  // the camera's clear comes first
    int calls = 0;
    for (const CapturedDraw& d : cap.draws)
        calls += !d.fill;
    EXPECT_GE(calls, 3);  // alpha, additive, alpha again on a later layer, the overlay
    replay(cap);
    EXPECT_TRUE(frame() == drawn);

    // Off again: later frames leave the capture as it was.
    const size_t before = cap.draws.size();
    rs->renderFrame(eng);
    EXPECT_EQ(cap.draws.size(), before);
}

TEST_F(FrameCaptureTest, EachFrameStartsAFreshCapture) {
    quad("a", {1, 0, 0, 1});
    FrameCapture cap;
    rs->setFrameCapture(&cap);
    rs->renderFrame(eng);
    const size_t one = cap.draws.size();
    rs->renderFrame(eng);
    EXPECT_EQ(cap.draws.size(), one);
    EXPECT_EQ(cap.renderers, 1);
    rs->setFrameCapture(nullptr);
}

}  // namespace
