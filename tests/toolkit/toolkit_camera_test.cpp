/*
 * Checks how a toolkit camera turns a screen size, a design size, a zoom and an origin into
 * visible world rectangles. The first test calls the static calculation directly with a table of
 * screens, so it needs no engine. The others use a fixture that puts a Camera and a ToolkitCamera
 * on one object: point conversion and worldRect follow the fields at once, while the Camera's
 * customWorldRect is refreshed by the engine's tick. The last test builds a second camera from the
 * first and checks how the two stack.
 */
#include "engine/toolkit/toolkit_camera.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "toolkit_fixture.hpp"

using engine::CameraOrigin;
using engine::Rect;
using engine::ToolkitCamera;
using engine::Vec2;

namespace {

// The tolerance has to cover the rounding in the tables, such as 3.4667 for 3.46666. A failing
// field prints the whole rectangle, so the other three can be read too.
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << got.toString();
    EXPECT_NEAR(got.y, want.y, 1e-4) << got.toString();
    EXPECT_NEAR(got.width, want.width, 1e-4) << got.toString();
    EXPECT_NEAR(got.height, want.height, 1e-4) << got.toString();
}

TEST(ToolkitCameraMath, ExtentsForScreensZoomsAndOrigins) {
    const Vec2 portrait{640, 1136}, landscape{1136, 640};
    // The native extents depend on target, zoom and origin alone; the screen extents also take in
    // the real screen's shape. BottomLeft still zooms about the middle of the native view: at zoom
    // 0.4 the width is 8, so the left edge is 1.6 - 4 = -2.4. Corner keeps the lower left at 0,0
    // at any zoom.
    struct Case {
        const char* name;
        Vec2 screen, target;
        float zoom;
        CameraOrigin origin;
        Rect screenExtents, nativeExtents;
        float multiplier;
    } cases[] = {
        {"portrait exact",
         {640, 1136},
         portrait,
         1,
         CameraOrigin::Center,
         {-1.6f, -2.84f, 3.2f, 5.68f},
         {-1.6f, -2.84f, 3.2f, 5.68f},
         1},
        {"portrait retina",
         {1280, 2272},
         portrait,
         1,
         CameraOrigin::Center,
         {-1.6f, -2.84f, 3.2f, 5.68f},
         {-1.6f, -2.84f, 3.2f, 5.68f},
         0.5f},
        // A 3:4 tablet shows more width: the left edge at -2.13 of the game's own example.
        {"portrait tablet",
         {1536, 2048},
         portrait,
         1,
         CameraOrigin::Center,
         {-2.13f, -2.84f, 4.26f, 5.68f},
         {-1.6f, -2.84f, 3.2f, 5.68f},
         1136.f / 2048},
        {"portrait tall phone",
         {1080, 2340},
         portrait,
         1,
         CameraOrigin::Center,
         {-1.6f, -3.4667f, 3.2f, 6.9333f},
         {-1.6f, -2.84f, 3.2f, 5.68f},
         640.f / 1080},
        {"portrait zoom 0.4",
         {640, 1136},
         portrait,
         0.4f,
         CameraOrigin::Center,
         {-4.f, -7.1f, 8.f, 14.2f},
         {-4.f, -7.1f, 8.f, 14.2f},
         1},
        {"portrait corner",
         {640, 1136},
         portrait,
         1,
         CameraOrigin::BottomLeft,
         {0, 0, 3.2f, 5.68f},
         {0, 0, 3.2f, 5.68f},
         1},
        {"portrait corner tablet",
         {1536, 2048},
         portrait,
         1,
         CameraOrigin::BottomLeft,
         {-0.53f, 0, 4.26f, 5.68f},
         {0, 0, 3.2f, 5.68f},
         1136.f / 2048},
        {"portrait corner zoom 0.4",
         {640, 1136},
         portrait,
         0.4f,
         CameraOrigin::BottomLeft,
         {-2.4f, -4.26f, 8.f, 14.2f},
         {-2.4f, -4.26f, 8.f, 14.2f},
         1},
        {"landscape exact",
         {1136, 640},
         landscape,
         1,
         CameraOrigin::Center,
         {-2.84f, -1.6f, 5.68f, 3.2f},
         {-2.84f, -1.6f, 5.68f, 3.2f},
         1},
        {"landscape 4:3",
         {1024, 768},
         landscape,
         1,
         CameraOrigin::Center,
         {-2.84f, -2.13f, 5.68f, 4.26f},
         {-2.84f, -1.6f, 5.68f, 3.2f},
         1136.f / 1024},
        {"landscape corner zoom 0.4",
         {1136, 640},
         landscape,
         0.4f,
         CameraOrigin::BottomLeft,
         {-4.26f, -2.4f, 14.2f, 8.f},
         {-4.26f, -2.4f, 14.2f, 8.f},
         1},
        // The run camera: its position is the view's bottom-left corner at every zoom.
        {"landscape zoom 0.4 about the corner",
         {1136, 640},
         landscape,
         0.4f,
         CameraOrigin::Corner,
         {0, 0, 14.2f, 8.f},
         {0, 0, 14.2f, 8.f},
         1},
        {"corner, wider screen: the extra width is on the right",
         {960, 480},
         landscape,
         1,
         CameraOrigin::Corner,
         {0, 0, 6.4f, 3.2f},
         {0, 0, 5.68f, 3.2f},
         640.f / 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 200 is the number of design pixels per world unit at zoom 1, so 640 pixels span 3.2
        // units.
        const auto v = ToolkitCamera::compute(c.screen, c.target, 200, c.zoom, c.origin);
        expectRect(v.screenExtents, c.screenExtents);
        expectRect(v.nativeExtents, c.nativeExtents);
        EXPECT_NEAR(v.resolutionScaleMultiplier, c.multiplier, 1e-5);
        // The size of a design pixel follows the zoom but not the screen: 0.005 units at zoom 1
        // and 0.0125 at zoom 0.4.
        EXPECT_NEAR(v.pixelSizeAtDistance1, 1.f / (200 * c.zoom), 1e-7);
    }
}

class ToolkitCameraTest : public tk::ToolkitTest {
protected:
    // The screen is half of 640x1136 in both directions, so it has the design's shape and one
    // screen pixel covers 0.01 units at zoom 1. The design size and pixels per unit are not set
    // here: the expected numbers rest on the component's initial values.
    void SetUp() override {
        ToolkitTest::SetUp();
        eng.addSystem<engine::ToolkitSystem>();
        engine::Screen::setSize(320, 568);
        go = engine::GameObject::create(std::string(ToolkitCamera::kDefaultObjectName));
        cam = go->addComponent<engine::Camera>();
        tc = go->addComponent<ToolkitCamera>();
    }
    // The screen size is static state that outlives the fixture's engine, so it is set back for
    // tests that run later in the same process.
    void TearDown() override {
        engine::Screen::setSize(1280, 720);
        ToolkitTest::TearDown();
    }
    engine::GameObject* go = nullptr;
    engine::Camera* cam = nullptr;
    ToolkitCamera* tc = nullptr;
};

// Each row is checked in both directions. With the camera at 5,1 the top right pixel 320,568 lies
// half a view away, at 5 + 1.6 and 1 + 2.84. For BottomLeft the middle of the screen stays at
// 1.6,2.84 when the zoom changes.
TEST_F(ToolkitCameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        CameraOrigin origin;
        float zoom;
        Vec2 camPos, screen, world;
    } cases[] = {
        {CameraOrigin::Center, 1, {0, 0}, {160, 284}, {0, 0}},
        {CameraOrigin::Center, 1, {0, 0}, {0, 0}, {-1.6f, -2.84f}},
        {CameraOrigin::Center, 1, {5, 1}, {320, 568}, {6.6f, 3.84f}},
        {CameraOrigin::Center, 0.4f, {0, 0}, {320, 0}, {4.f, -7.1f}},
        {CameraOrigin::BottomLeft, 1, {0, 0}, {0, 0}, {0, 0}},
        {CameraOrigin::BottomLeft, 1, {2, 0}, {160, 284}, {3.6f, 2.84f}},
        {CameraOrigin::BottomLeft, 0.4f, {0, 0}, {160, 284}, {1.6f, 2.84f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.origin) << " zoom " << c.zoom << " at "
                                          << c.screen.x << "," << c.screen.y);
        // No tick follows these changes, so both conversions must work from the current fields and
        // transform, not from a rectangle stored earlier.
        tc->origin = c.origin;
        tc->zoom = c.zoom;
        go->transform().setPosition({c.camPos.x, c.camPos.y, -10.f});
        const Vec2 w = tc->screenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        const Vec2 s = tc->worldToScreen(c.world);
        // The looser limit is in pixels: at 100 pixels per unit, 1e-4 units come to 1e-2 pixels.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    }
}

TEST_F(ToolkitCameraTest, DrivesTheCameraRectangleEveryTick) {
    eng.tick();
    // The rectangle is optional and is asserted first, because the next line dereferences it.
    ASSERT_TRUE(cam->customWorldRect.has_value());
    expectRect(*cam->customWorldRect, {-1.6f, -2.84f, 3.2f, 5.68f});
    tc->zoom = 2;
    eng.tick();
    // Zoom 2 halves the view, 3.2 to 1.6 and 5.68 to 2.84, still centred on the camera.
    expectRect(*cam->customWorldRect, {-0.8f, -1.42f, 1.6f, 2.84f});
    go->transform().setPosition({1, 1, -10});
    // customWorldRect is relative to the camera, while worldRect adds its position: 1 - 0.8 = 0.2
    // and 1 - 1.42 = -0.42. That is why the move needs no further tick before the Camera's own
    // conversion below agrees.
    expectRect(tc->worldRect(), {0.2f, -0.42f, 1.6f, 2.84f});
    // The Camera agrees with the toolkit camera on where a screen point lands.
    const engine::Vec3 w = cam->screenToWorldPoint({320, 568, 10});
    EXPECT_NEAR(w.x, 1.8f, 1e-4);
    EXPECT_NEAR(w.y, 2.42f, 1e-4);
    EXPECT_EQ(ToolkitCamera::sceneCamera(), tc);
}

// The interface camera draws after the scene camera because its depth is greater, and clears
// nothing so that the scene's picture stays underneath.
TEST_F(ToolkitCameraTest, InterfaceCameraDrawsOnlyItsLayerOnTop) {
    tc->origin = CameraOrigin::BottomLeft;
    ToolkitCamera* ui = engine::createInterfaceCamera(tc, 5);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->gameObject().name(), "GUIcamera");
    auto* uiCam = ui->camera();
    ASSERT_TRUE(uiCam);
    EXPECT_EQ(uiCam->cullingMask, 1u << 5);
    EXPECT_GT(uiCam->depth, cam->depth);
    EXPECT_EQ(uiCam->clearFlags, engine::CameraClearFlags::Nothing);
    EXPECT_EQ(ui->origin, CameraOrigin::BottomLeft);
    // No tick has run, so the new camera must get its rectangle while it is being created. It also
    // has to match the scene camera's extents for the copied origin.
    expectRect(*uiCam->customWorldRect, tc->screenExtents());
}

}  // namespace
