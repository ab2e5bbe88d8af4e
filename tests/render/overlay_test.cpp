/*
 * Renders small scenes and reads single pixels back to check debug lines, immediate quads, line
 * renderers and overlay hooks: where they land, what they cover and when they go away. The world
 * origin is the middle of the 32 x 32 view, so pixel 16 has its centre at world 0.5. Rows passed
 * to readPixel count up from the bottom, while overlay hooks draw with y down from the top.
 */
#include "engine/render/debug_draw.hpp"
#include "engine/render/line_renderer.hpp"
#include "render_fixture.hpp"

using namespace engine;
using rt::px;

namespace {

class OverlayTest : public rt::RenderFixture {};

TEST_F(OverlayTest, DebugLinesLiveForTheirDuration) {
    rs->setRenderEveryTick(true);
    debug::drawLine({-16, 0.5f, 0}, {16, 0.5f, 0}, {1, 0, 0, 1});
    debug::drawLine({0.5f, -16, 0}, {0.5f, 16, 0}, {0, 1, 0, 1}, 1.f);
    EXPECT_EQ(rs->debugLineCount(), 2);
    eng.tick();
    // Each line is sampled away from (16, 16), where the two cross.
    EXPECT_TRUE(rt::near(rs->readPixel(4, 16), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 4), px(0, 255, 0)));
    // The line given no duration lasts for one drawn frame; the other has a second to live.
    EXPECT_EQ(rs->debugLineCount(), 1);
    // The checks bracket the expiry: still there after 59 ticks in all, gone after 62.
    eng.runTicks(58);
    EXPECT_EQ(rs->debugLineCount(), 1);
    eng.runTicks(3);
    EXPECT_EQ(rs->debugLineCount(), 0);
}

TEST_F(OverlayTest, ImmediateQuadsAreDrawnOnceOnTop) {
    auto* under = quad("under", {0, 0, 1, 1}, 0, 0, 16);
    under->sortingLayerName = "notification";
    Immediate::begin(ImmediatePrimitive::Quads);
    Immediate::color({1, 1, 0, 1});
    for (Vec2 c : {Vec2(-2, -2), Vec2(-2, 2), Vec2(2, 2), Vec2(2, -2)})
        Immediate::vertex({c, 0});
    Immediate::end();
    EXPECT_EQ(Immediate::pendingVertexCount(), 4);
    rs->setRenderEveryTick(true);
    eng.tick();
    EXPECT_TRUE(rt::near(rs->readPixel(16, 16), px(255, 255, 0)));
    EXPECT_EQ(Immediate::pendingVertexCount(), 0);
    eng.tick();
    // The quad was used up by the frame before, so the blue one beneath shows again.
    EXPECT_TRUE(rt::near(rs->readPixel(16, 16), px(0, 0, 255)));
}

TEST_F(OverlayTest, LineRendererWidthAndLocalSpace) {
    auto* go = GameObject::create("line");
    auto* line = go->addComponent<LineRenderer>();
    line->positions = {{-10, 0, 0}, {10, 0, 0}};
    line->startWidth = line->endWidth = 4;
    line->startColor = line->endColor = {1, 1, 1, 1};
    // Width 4 about y = 0 covers world -2 to 2, rows 14 to 17; row 20 is clear of it.
    EXPECT_TRUE(rt::near(renderAt(16, 17), px(255, 255, 255)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 20), px(0, 0, 0)));
    line->useWorldSpace = false;
    // In local space the same positions follow the object, moving the line up 8 to rows 22 to 25.
    go->transform().setPosition({0, 8, 0});
    EXPECT_TRUE(rt::near(renderAt(16, 24), px(255, 255, 255)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 16), px(0, 0, 0)));
}

TEST_F(OverlayTest, OverlayHooksDrawScreenPixelsAfterEveryCameraUntilReleased) {
    // A later camera whose quad covers the screen; the hook's rectangle must still show.
    auto* uiGo = GameObject::create("ui camera");
    uiGo->transform().setPosition({0, 0, -10});
    auto* ui = uiGo->addComponent<Camera>();
    ui->orthographicSize = kH / 2.f;
    ui->depth = cam->depth + 1;
    ui->clearFlags = CameraClearFlags::Nothing;
    // The masks split the quads: render layer 5 is drawn by this camera alone.
    ui->cullingMask = 1u << 5;
    cam->cullingMask = ~(1u << 5);
    quad("cover", {0, 0, 1, 1}, 0, 0, 64)->gameObject().setRenderLayer(5);

    // Red over the top-left 8x8 pixels (origin top-left, y down), then green over its left half.
    auto rect = [](OverlayContext& ctx, float x0, float y0, float x1, float y1, Color c) {
        const RenderVertex v[4] = {{{x0, y0}, c, {0, 0}},
                                   {{x1, y0}, c, {1, 0}},
                                   {{x1, y1}, c, {1, 1}},
                                   {{x0, y1}, c, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        ctx.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
    };
    int calls = 0;
    // The hooks hold calls and rect by reference; the connections, declared later, are destroyed
    // first.
    Connection red = rs->addOverlayHook([&](OverlayContext& ctx) {
        ++calls;
        EXPECT_EQ(ctx.width(), kW);
        rect(ctx, 0, 0, 8, 8, {1, 0, 0, 1});
    });
    Connection green = rs->addOverlayHook([&](OverlayContext& ctx) {
        rect(ctx, 0, 0, 4, 8, {0, 1, 0, 1});
    });
    EXPECT_TRUE(red.connected());
    EXPECT_TRUE(rt::near(renderAt(6, kH - 4), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(2, kH - 4), px(0, 255, 0)));   // registration order
    // Row kH - 12 is 11 rows below the top, outside the 8-pixel rectangles.
    EXPECT_TRUE(rt::near(rs->readPixel(6, kH - 12), px(0, 0, 255)));  // the ui camera's quad
    // Two cameras drew, yet the hook ran once for the frame.
    EXPECT_EQ(calls, 1);

    red.disconnect();
    EXPECT_FALSE(red.connected());
    EXPECT_TRUE(rt::near(renderAt(6, kH - 4), px(0, 0, 255)));
    EXPECT_EQ(calls, 1);
    {
        // Moving hands over the registration, so the end of this scope releases the green hook.
        Connection moved = std::move(green);
        EXPECT_TRUE(moved.connected());
    }
    EXPECT_TRUE(rt::near(renderAt(2, kH - 4), px(0, 0, 255)));
}

TEST(OverlayHook, HandleMayOutliveItsRenderSystem) {
    Connection h;
    {
        Engine eng;
        RenderConfig cfg;
        cfg.width = cfg.height = 8;
        h = eng.addSystem<RenderSystem>(cfg).addOverlayHook([](OverlayContext&) {});
        EXPECT_TRUE(h.connected());
    }
    EXPECT_FALSE(h.connected());
    // Disconnecting must stay harmless once the engine and its render system are gone.
    h.disconnect();
}

}  // namespace
