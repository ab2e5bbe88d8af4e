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
    EXPECT_TRUE(rt::near(rs->readPixel(4, 16), px(255, 0, 0)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 4), px(0, 255, 0)));
    EXPECT_EQ(rs->debugLineCount(), 1);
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
    EXPECT_TRUE(rt::near(rs->readPixel(16, 16), px(0, 0, 255)));
}

TEST_F(OverlayTest, LineRendererWidthAndLocalSpace) {
    auto* go = GameObject::create("line");
    auto* line = go->addComponent<LineRenderer>();
    line->positions = {{-10, 0, 0}, {10, 0, 0}};
    line->startWidth = line->endWidth = 4;
    line->startColor = line->endColor = {1, 1, 1, 1};
    EXPECT_TRUE(rt::near(renderAt(16, 17), px(255, 255, 255)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 20), px(0, 0, 0)));
    line->useWorldSpace = false;
    go->transform().setPosition({0, 8, 0});
    EXPECT_TRUE(rt::near(renderAt(16, 24), px(255, 255, 255)));
    EXPECT_TRUE(rt::near(rs->readPixel(16, 16), px(0, 0, 0)));
}

}  // namespace
