#include "engine/text/immediate_labels.hpp"

#include <gtest/gtest.h>

#include "engine/render/debug_draw.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"
#include "text_fixture.hpp"

namespace {

class ImmediateLabelsTest : public txt::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        engine::RenderConfig cfg;
        cfg.width = 64;
        cfg.height = 64;
        rs = &eng.addSystem<engine::RenderSystem>(cfg);
        ASSERT_TRUE(rs->ok());
        camera->gameObject().setTag("MainCamera");
        camera->transform().setPosition({0, 0, -10});
        camera->orthographicSize = 32;
        camera->backgroundColor = engine::Color::black();
    }
    engine::RenderSystem* rs = nullptr;
};

TEST_F(ImmediateLabelsTest, LabelIsDrawnInScreenPixelsFromTheTopLeft) {
    engine::ImmediateLabelStyle style;
    style.fontSize = 40;
    style.color = {1, 0, 0, 1};
    // A full block glyph in the top-left 32x32 quarter of the screen.
    engine::drawLabel(engine::Rect{0, 0, 32, 32}, "\xE2\x96\x88",
                      {style.fontSize, style.color, false, engine::TextAlignment::MiddleCenter});
    EXPECT_EQ(engine::immediateLabelCount(), 1);
    EXPECT_GT(engine::Immediate::pendingVertexCount(), 0);
    rs->renderFrame(eng);
    const engine::Pixel topLeft = rs->readPixel(16, 48);  // screen pixels count from the bottom
    const engine::Pixel bottomRight = rs->readPixel(48, 16);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 50);
    EXPECT_LT(bottomRight.r, 50);
}

TEST_F(ImmediateLabelsTest, LabelsLastOneFrame) {
    engine::drawLabel(engine::Vec2{2, 2}, "fps", {});
    EXPECT_EQ(engine::immediateLabelCount(), 1);
    eng.tick();
    EXPECT_EQ(engine::immediateLabelCount(), 0);
    EXPECT_EQ(engine::Immediate::pendingVertexCount(), 0);
}

}  // namespace
