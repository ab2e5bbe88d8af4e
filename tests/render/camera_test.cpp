/*
 * Checks how a camera turns screen pixels into world points and back, and how the engine picks and
 * lists its cameras. A table drives the orthographic cases through both directions, and separate
 * tests cover rotation, perspective and the visible rectangle. The screen size is static state
 * that cameras read for their pixel size, so a test that depends on it sets it first and the
 * fixture puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

using namespace engine;

namespace {

// One camera setup with a screen point and a world point that must map to each other both ways.
struct ProjectionCase {
    const char* name;
    int screenW, screenH;
    // Half the height shown, in world units: 6.4 shows 12.8 units, which over 1280 pixels is 100
    // pixels per unit.
    float orthoSize;
    Rect viewport;
    // When set, this rectangle decides what is shown in place of orthoSize. It is relative to the
    // camera: with the camera at (1, 1), a rectangle starting at (0, 0) puts the bottom-left pixel
    // at world (1, 1).
    std::optional<Rect> custom;
    Vec3 camPos;
    Vec3 screen;  // pixels, z = distance in front of the camera
    Vec3 world;
    // Size of the camera's own part of the screen: a viewport width of 0.5 on 1280 pixels gives
    // 640.
    int pixelW, pixelH;
};

// Screen points are counted from the bottom-left of the whole screen, not of the viewport. In the
// right-half rows pixel x 640 is therefore the left edge, world x -3.2, and 960 is the centre.
const ProjectionCase kCases[] = {
    // 100 pixels per unit: 720 x 1280 shows 7.2 x 12.8 units.
    {"portrait corner",
     720,
     1280,
     6.4f,
     {0, 0, 1, 1},
     std::nullopt,
     {0, 0, -10},
     {0, 0, 10},
     {-3.6f, -6.4f, 0},
     720,
     1280},
    {"portrait centre",
     720,
     1280,
     6.4f,
     {0, 0, 1, 1},
     std::nullopt,
     {2, 1, -10},
     {360, 640, 10},
     {2, 1, 0},
     720,
     1280},
    {"portrait top right",
     720,
     1280,
     6.4f,
     {0, 0, 1, 1},
     std::nullopt,
     {0, 0, -10},
     {720, 1280, 10},
     {3.6f, 6.4f, 0},
     720,
     1280},
    {"landscape corner",
     1280,
     720,
     3.6f,
     {0, 0, 1, 1},
     std::nullopt,
     {0, 0, -10},
     {1280, 720, 10},
     {6.4f, 3.6f, 0},
     1280,
     720},
    {"landscape size 5",
     1280,
     720,
     5.f,
     {0, 0, 1, 1},
     std::nullopt,
     {0, 0, -10},
     {0, 360, 10},
     {-5.f * 16 / 9, 0, 0},
     1280,
     720},
    {"depth gives world z",
     1280,
     720,
     3.6f,
     {0, 0, 1, 1},
     std::nullopt,
     {0, 0, -10},
     {640, 360, 4},
     {0, 0, -6},
     1280,
     720},
    // Right half of a landscape screen: 640 x 720 pixels, 6.4 x 7.2 units.
    {"viewport right half",
     1280,
     720,
     3.6f,
     {0.5f, 0, 0.5f, 1},
     std::nullopt,
     {0, 0, -10},
     {640, 0, 10},
     {-3.2f, -3.6f, 0},
     640,
     720},
    {"viewport centre",
     1280,
     720,
     3.6f,
     {0.5f, 0, 0.5f, 1},
     std::nullopt,
     {0, 0, -10},
     {960, 360, 10},
     {0, 0, 0},
     640,
     720},
    // A toolkit camera with its origin at the bottom-left corner.
    {"custom corner origin",
     720,
     1280,
     5.f,
     {0, 0, 1, 1},
     Rect{0, 0, 7.2f, 12.8f},
     {1, 1, -10},
     {0, 0, 10},
     {1, 1, 0},
     720,
     1280},
    {"custom centre origin",
     720,
     1280,
     5.f,
     {0, 0, 1, 1},
     Rect{-1.6f, -2.4f, 3.2f, 4.8f},
     {0, 0, -10},
     {720, 1280, 10},
     {1.6f, 2.4f, 0},
     720,
     1280},
};

class CameraTest : public ::testing::Test {
protected:
    // The size would otherwise carry over into later tests in the same process.
    void TearDown() override { Screen::setSize(1280, 720); }
    // gtest builds a new fixture for each test, so each one starts with its own engine. The test
    // that counts cameras needs none left over from others.
    Engine eng;
};

TEST_F(CameraTest, ScreenWorldTable) {
    for (const ProjectionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen::setSize(c.screenW, c.screenH);
        auto* go = GameObject::create("cam");
        go->transform().setPosition(c.camPos);
        auto* cam = go->addComponent<Camera>();
        cam->orthographicSize = c.orthoSize;
        cam->viewport = c.viewport;
        cam->customWorldRect = c.custom;
        EXPECT_EQ(cam->pixelWidth(), c.pixelW);
        EXPECT_EQ(cam->pixelHeight(), c.pixelH);
        const Vec3 w = cam->screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
        const Vec3 s = cam->worldToScreenPoint(c.world);
        // At 100 pixels per unit, a slack of 1e-2 pixels matches the 1e-4 units allowed above.
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        destroy(go);
    }
}

TEST_F(CameraTest, VisibleWorldRect) {
    Screen::setSize(720, 1280);
    auto* go = GameObject::create("cam");
    go->transform().setPosition({10, 0, -10});
    auto* cam = go->addComponent<Camera>();
    cam->orthographicSize = 6.4f;
    Rect r = cam->visibleWorldRect();
    // The width follows from the screen's shape: 12.8 * 720 / 1280 = 7.2, half of it on each side
    // of x 10.
    EXPECT_NEAR(r.x, 10 - 3.6f, 1e-4f);
    EXPECT_NEAR(r.y, -6.4f, 1e-4f);
    EXPECT_NEAR(r.width, 7.2f, 1e-4f);
    EXPECT_NEAR(r.height, 12.8f, 1e-4f);
    cam->customWorldRect = Rect{0, 0, 3.2f, 4.8f};
    r = cam->visibleWorldRect();
    // The custom rectangle starts at 0, so its left edge is the camera's own x.
    EXPECT_NEAR(r.x, 10.f, 1e-4f);
    EXPECT_NEAR(r.width, 3.2f, 1e-4f);
}

TEST_F(CameraTest, RotatedCameraRoundTrips) {
    Screen::setSize(800, 600);
    auto* go = GameObject::create("cam");
    go->transform().setPosition({1, 2, -10});
    go->transform().setEulerAngles({0, 0, 30});
    auto* cam = go->addComponent<Camera>();
    // Straight up on screen from the centre is the camera's own up axis.
    const Vec3 up = cam->screenToWorldPoint({400, 600, 10});
    // The size is left at its default, which this expects to be 5. Turned by 30 degrees, five
    // units up become (-2.5, 4.33), added to the camera's (1, 2).
    EXPECT_NEAR(up.x, 1 - 5 * std::sin(glm::radians(30.f)), 1e-3f);
    EXPECT_NEAR(up.y, 2 + 5 * std::cos(glm::radians(30.f)), 1e-3f);
    const Vec3 p{3.5f, -1.25f, 0};
    const Vec3 back = cam->screenToWorldPoint(cam->worldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
}

TEST_F(CameraTest, PerspectiveRoundTripsAndShrinksWithDistance) {
    Screen::setSize(800, 600);
    auto* go = GameObject::create("cam");
    go->transform().setPosition({0, 0, -10});
    auto* cam = go->addComponent<Camera>();
    cam->orthographic = false;
    cam->fieldOfView = 90;  // half height = distance
    const Vec3 top = cam->screenToWorldPoint({400, 600, 10});
    EXPECT_NEAR(top.y, 10.f, 1e-3f);
    // At distance 20 the half height is 20 units, so y 10 lands at pixel 300 + 300 * 10 / 20 =
    // 450.
    const Vec3 far = cam->worldToScreenPoint({0, 10, 10});  // 20 in front: half way up
    EXPECT_NEAR(far.y, 450.f, 1e-2f);
    EXPECT_NEAR(far.z, 20.f, 1e-4f);
}

TEST_F(CameraTest, MainIsTaggedElseFirstByDepth) {
    auto* a = GameObject::create("a")->addComponent<Camera>();
    auto* b = GameObject::create("b")->addComponent<Camera>();
    a->depth = 5;
    b->depth = -1;
    // With no tagged camera the lowest depth wins, -1 before 5.
    EXPECT_EQ(Camera::main(), b);
    a->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->enabled = false;
    // A disabled camera is passed over even when it carries the tag.
    EXPECT_EQ(Camera::main(), b);
    a->enabled = true;
    auto* c = GameObject::create("c")->addComponent<Camera>();
    c->depth = 5;
    const auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], a);  // same depth as c, made first
    EXPECT_EQ(all[2], c);
    c->gameObject().setActive(false);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, SafeAreaDefaultsToFullScreen) {
    Screen::setSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    Screen::setSafeArea({0, 0, 1080, 1832});
    EXPECT_EQ(Screen::safeArea().height, 1832.f);
    // TearDown restores only the size, so the test drops its own safe area.
    Screen::clearSafeArea();
    EXPECT_EQ(Screen::safeArea().height, 1920.f);
    // Window y runs down from the top and screen y runs up from the bottom, so window row 0
    // becomes the full height.
    EXPECT_EQ(Screen::windowToScreen({10, 0}).y, 1920.f);
}

}  // namespace
