/*
 * Checks that labels drawn by a direct call appear on screen for one frame, above what the cameras
 * draw. The fixture adds a render system with a 64x64 target and a matching camera; tests then
 * issue a label, render and read pixels back.
 */
#include "engine/text/immediate_labels.hpp"

#include <gtest/gtest.h>

#include "engine/render/render_system.hpp"
#include "engine/toolkit/sprite.hpp"
#include "text_fixture.hpp"

namespace {

constexpr const char* kBlock = "\xE2\x96\x88";  // a full block glyph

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
        // Half the height of the view in world units: 2 * 32 units over 64 pixels makes one unit
        // one pixel.
        camera->orthographicSize = 32;
        camera->backgroundColor = engine::Color::black();
    }
    /// A red block label filling the top-left 32x32 quarter of the screen.
    void redBlockTopLeft() {
        engine::drawLabel(engine::Rect{0, 0, 32, 32}, kBlock,
                          {40, {1, 0, 0, 1}, false, engine::TextAlignment::MiddleCenter});
    }
    engine::RenderSystem* rs = nullptr;
};

TEST_F(ImmediateLabelsTest, LabelIsDrawnInScreenPixelsFromTheTopLeft) {
    redBlockTopLeft();
    EXPECT_EQ(engine::immediateLabelCount(), 1);
    rs->renderFrame(eng);
    // Label rectangles count from the top, but readPixel from the bottom: the middle of the block
    // is 16 down, so 64 - 16 = 48 up.
    const engine::Pixel topLeft = rs->readPixel(16, 48);  // screen pixels count from the bottom
    const engine::Pixel bottomRight = rs->readPixel(48, 16);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 50);
    EXPECT_LT(bottomRight.r, 50);
}

TEST_F(ImmediateLabelsTest, LabelsLastOneFrame) {
    // Makes tick() render, so each tick is a frame that uses up the labels waiting for it.
    rs->setRenderEveryTick(true);
    redBlockTopLeft();
    EXPECT_EQ(engine::immediateLabelCount(), 1);
    eng.tick();
    EXPECT_GT(rs->readPixel(16, 48).r, 200);
    EXPECT_EQ(engine::immediateLabelCount(), 0);
    eng.tick();
    EXPECT_LT(rs->readPixel(16, 48).r, 50);
}

TEST_F(ImmediateLabelsTest, LabelStaysOnTopOfTheInterfaceCamera) {
    // A later camera that draws only render layer 5, where a green sprite covers the screen.
    auto* uiGo = engine::GameObject::create("GUIcamera");
    uiGo->transform().setPosition({0, 0, -10});
    auto* ui = uiGo->addComponent<engine::Camera>();
    ui->orthographicSize = 32;
    ui->depth = camera->depth + 1;
    // Keeps what the main camera has drawn, as this camera comes second because of its greater
    // depth.
    ui->clearFlags = engine::CameraClearFlags::Nothing;
    ui->cullingMask = 1u << 5;
    // The two masks are opposites, so the green cover is drawn by the interface camera alone.
    camera->cullingMask = ~(1u << 5);
    auto* cover = engine::GameObject::create("cover");
    cover->setRenderLayer(5);
    auto* sprite = cover->addComponent<engine::Sprite>();
    ASSERT_TRUE(sprite->setPicture("white"));
    sprite->color = {0, 1, 0, 1};
    sprite->scale = {500, 500, 1};
    sprite->sortingLayerName = "notification";

    redBlockTopLeft();
    rs->renderFrame(eng);
    const engine::Pixel label = rs->readPixel(16, 48), elsewhere = rs->readPixel(48, 16);
    EXPECT_GT(label.r, 200);
    EXPECT_LT(label.g, 50);
    EXPECT_GT(elsewhere.g, 200);
}

}  // namespace
