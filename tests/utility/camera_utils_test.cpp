/*
 * Checks the camera helpers against orthographic cameras placed 10 units back along z, with the
 * screen fixed at 1280 × 720. One test covers which cameras are counted, listed and found by name;
 * the other projects points and boxes and compares them with hand-made numbers. The screen size
 * enters those numbers through the aspect ratio, so changing it changes the expected corners and
 * pixels.
 */
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Utils/CameraUtils.hpp"

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Utils::CameraUtils;

class CameraUtilsTest : public EngineTest {
protected:
    void SetUp() override { engine::Screen::setSize(1280, 720); }
    engine::Camera* makeCamera(const char* name, Vec3 position, int depth = 0) {
        engine::GameObject* go = engine::GameObject::create(name);
        go->transform().setPosition(position);
        auto* cam = go->addComponent<engine::Camera>();
        cam->depth = depth;
        return cam;
    }
};

TEST_F(CameraUtilsTest, CamerasAreCountedFoundByExactNameAndFilledInDepthOrder) {
    engine::Camera* front = makeCamera("Front", {0, 0, -10}, 5);
    engine::Camera* back = makeCamera("Back", {0, 0, -10}, 1);
    engine::Camera* off = makeCamera("Off", {0, 0, -10});
    // A disabled camera drops out of the count, the list and the search by name alike.
    off->enabled = false;
    EXPECT_EQ(CameraUtils::GetCameraCount(), 2);
    // Starts too long and full of nulls to show that the list is resized to the two cameras found.
    std::vector<engine::Camera*> cams(7, nullptr);
    CameraUtils::GetAllCameras(cams);
    ASSERT_EQ(cams.size(), 2u);
    // Lower depth comes first, although this camera was created second.
    EXPECT_EQ(cams[0], back);
    EXPECT_EQ(cams[1], front);
    EXPECT_EQ(CameraUtils::FindByName("Front"), front);
    EXPECT_EQ(CameraUtils::FindByName("front"), nullptr);
    EXPECT_EQ(CameraUtils::FindByName("Off"), nullptr);
}

TEST_F(CameraUtilsTest, DepthCornersAndScreenBoundsOfAnOrthographicCamera) {
    engine::Camera* cam = makeCamera("Main", {0, 0, -10});  // size 5: 17.78 x 10 units
    // Distance along the view direction only: 2 - (-10) = 12, whatever x and y are. A point behind
    // the camera gives a negative depth.
    EXPECT_FLOAT_EQ(CameraUtils::GetDepth(*cam, {3, 4, 2}), 12.f);
    EXPECT_FLOAT_EQ(CameraUtils::GetDepth(*cam, {0, 0, -12}), -2.f);

    std::vector<Vec3> corners;
    // The plane 4 units ahead lies at z = -10 + 4 = -6.
    CameraUtils::GetCorners(*cam, 4.f, corners);
    ASSERT_EQ(corners.size(), 4u);
    const float hw = 5.f * 1280.f / 720.f;
    EXPECT_TRUE(near3(corners[0], {-hw, 5, -6}, 1e-4f));  // top left
    EXPECT_TRUE(near3(corners[1], {hw, 5, -6}, 1e-4f));
    EXPECT_TRUE(near3(corners[2], {-hw, -5, -6}, 1e-4f));
    EXPECT_TRUE(near3(corners[3], {hw, -5, -6}, 1e-4f));

    // 720 pixels cover 10 units, or 72 per unit. The box reaches 1 unit either side of the centre
    // (640, 360), giving 568 to 712 and 288 to 432; z holds the depth, 10 to 12.
    Bounds screen = CameraUtils::ScreenBounds(*cam, Bounds{{0, 0, 1}, {1, 1, 1}});
    EXPECT_TRUE(near3(screen.min(), {568, 288, 10}, 1e-2f));
    EXPECT_TRUE(near3(screen.max(), {712, 432, 12}, 1e-2f));
}

}  // namespace
