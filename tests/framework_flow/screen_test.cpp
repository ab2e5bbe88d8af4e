/*
 * Covers the choice of sprite resolution for a device and the moving of edge anchors on screens
 * wider or taller than the design. Resolution goes from screen size, dpi, memory, model and
 * `g.isphone` to a number 1, 2 or 4, which zub::setplatform turns into the sprite variant "1x",
 * "2x" or "4x". For the anchors, zub::cekscreenextents measures the visible rectangle of the
 * toolkit camera, works out an offset from the design size in `g` and moves objects by their tag.
 * Each case sets screen and `g` before that call, since it reads both.
 */
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "flow_fixture.hpp"
#include "framework/zub_screen.hpp"

namespace flow {
namespace {

class ScreenTest : public FlowTest {
protected:
    void TearDown() override {
        // The device probe and the sprite variant are static and outlast the engine, so a test
        // that sets them would change the next one.
        zub::setDeviceProbe(nullptr);
        engine::SpriteCollection::setResolutionVariant("1x");
        FlowTest::TearDown();
    }
    /// The scene camera object with a toolkit camera of that design, zoom and origin.
    engine::ToolkitCamera* makecamera(engine::Vec2 target, float zoom = 1.f,
                                      engine::CameraOrigin origin = engine::CameraOrigin::Center) {
        // The default object name is what lets the code under test find this camera. At 200 pixels
        // per unit a 640 x 1136 design is 3.2 x 5.68 units; a zoom above 1 makes the visible part
        // smaller.
        auto* o =
            engine::GameObject::create(std::string(engine::ToolkitCamera::kDefaultObjectName));
        o->addComponent<engine::Camera>();
        auto* tk = o->addComponent<engine::ToolkitCamera>();
        tk->targetResolution = target;
        tk->pixelsPerUnit = 200.f;
        tk->zoom = zoom;
        tk->origin = origin;
        return tk;
    }
    // The tag decides how the object is moved; it also serves as the name. The position is in
    // world units.
    engine::GameObject* anchor(const char* tag, float x, float y) {
        auto* o = engine::GameObject::create(tag);
        o->setTag(tag);
        zub::setwpos(o, x, y);
        return o;
    }
};

TEST_F(ScreenTest, AutoPlatform_ResolutionRules) {
    // Most cases sit on either side of one rule. Too little memory or a listed model gives 1
    // whatever the screen. The longer side has to reach 1400 pixels to get more than 1. For the
    // inch rule, 1200 x 1900 at 500 dpi is 2.4 x 3.8 inches, both under 4, so the result is 1 in
    // spite of the many pixels.
    struct Case {
        const char* label;
        bool phone;
        int w, h;
        float dpi;
        int mb;
        const char* model;
        int expected;
    } cases[] = {
        {"tablet upright, 2 GB", false, 1536, 2048, 264.f, 2048, "desktop", 4},
        {"same tablet, 512 MB", false, 1536, 2048, 264.f, 512, "desktop", 1},
        {"phone 1080x1920, 5 inch, 3 GB", true, 1080, 1920, 440.6f, 3072, "desktop", 2},
        {"phone 720x1280: longer side below 1400", true, 720, 1280, 294.f, 3072, "desktop", 1},
        {"a fix-device model", false, 1200, 1920, 216.f, 2048, "Google Nexus 7 (2013)", 1},
        {"1200x1900 under 4 inches both ways", true, 1200, 1900, 500.f, 3072, "desktop", 1},
        {"longer side exactly 1400", true, 800, 1400, 200.f, 3072, "desktop", 2},
        {"longer side 1399", true, 800, 1399, 200.f, 3072, "desktop", 1},
        // An unknown dpi gives no size in inches: the inch rule does not apply.
        {"dpi 0, phone", true, 1080, 1920, 0.f, 3072, "desktop", 2},
        {"dpi 0, tablet", false, 1536, 2048, 0.f, 3072, "desktop", 4},
        {"dpi not a number", true, 1080, 1920, NAN, 3072, "desktop", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The phone flag reaches autoPlatform through `g`, not as an argument, so it has to be set
        // before the call.
        g.isphone = c.phone;
        EXPECT_EQ(zub::autoPlatform(c.w, c.h, c.dpi, {c.mb, c.model}), c.expected);
    }
}

TEST_F(ScreenTest, SetPlatform_ExplicitAutomaticAndOtherValues) {
    // Fixes memory and model, so the result does not depend on the machine the test runs on.
    zub::setDeviceProbe([] { return zub::DeviceInfo{2048, "desktop"}; });
    g.isphone = false;
    engine::Screen::setSize(1536, 2048);
    engine::Screen::setDpi(264.f);
    zub::setplatform(0);
    EXPECT_EQ(engine::SpriteCollection::resolutionVariant(), "4x");
    EXPECT_TRUE(log.contains("Device RAM : 2048 | Platform : 4x"));
    zub::setplatform(2);
    EXPECT_EQ(engine::SpriteCollection::resolutionVariant(), "2x");
    zub::setplatform(3);  // neither a variant nor automatic: unchanged, still logged
    EXPECT_EQ(engine::SpriteCollection::resolutionVariant(), "2x");
    EXPECT_TRUE(log.contains("Device RAM : 2048 | Platform : 2x"));
    // -1 asks for the automatic choice just as 0 does. The variant was 2x before, so 4x shows that
    // it was worked out anew, here without a usable dpi.
    engine::Screen::setDpi(0.f);
    zub::setplatform(-1);
    EXPECT_EQ(engine::SpriteCollection::resolutionVariant(), "4x");
}

TEST_F(ScreenTest, Device_ReportsMemoryAndDesktopModel) {
    // No probe is set here, so the values come from the machine itself and the memory can only be
    // checked for being above zero.
    const zub::DeviceInfo d = zub::device();
    EXPECT_GT(d.memoryMb, 0);
    EXPECT_EQ(d.model, "desktop");
}

// The view keeps the design height of 5.68 units, so 768 x 1024 shows 5.68 x 0.75 = 4.26 units
// across and its left edge is at -2.13. Against the half design width of 1.6 that is 0.53 too
// wide. The second screen is just 0.2 too wide but still shifts by 0.53; the third is narrower
// than the design and shifts nothing.
TEST_F(ScreenTest, CekScreenExtents_PortraitShiftsEdgeAnchors) {
    struct Case {
        const char* label;
        int w, h;
        float zoom;
        float left;   // expected left edge of the visible rectangle
        float shift;  // 0: nothing moves
    } cases[] = {
        {"left edge -2.13: difference -0.53", 768, 1024, 1.f, -2.13f, 0.53f},
        {"left edge -1.8: difference -0.2, still the 0.53 floor", 720, 1136, 1.f, -1.8f, 0.53f},
        {"left edge -1.31: narrower than the design", 640, 1136, 3.2f / 2.62f, -1.31f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StateRecord::reset();
        // Set after the reset, which would wipe it. It is half the design width: 640 / 200 / 2.
        g.hscreenwid = 1.6f;
        // Anchors and camera of the previous case would otherwise be found again and measured or
        // moved with the new ones.
        for (auto* o : eng().allObjects())
            if (o->name() != "__zubcall") engine::destroy(o);
        engine::Screen::setSize(c.w, c.h);
        makecamera({640, 1136}, c.zoom);
        auto* l = anchor("left", -1.5f, 1.f);
        auto* r = anchor("right", 1.5f, 1.f);
        auto* lh = anchor("lefthalf", -1.f, 0.f);
        auto* rh = anchor("righthalf", 1.f, 0.f);
        auto* other = anchor("Untagged", 0.5f, 0.5f);
        zub::cekscreenextents();
        ASSERT_TRUE(g.camera);
        EXPECT_NEAR(g.screen.x, c.left, 1e-4f);
        EXPECT_TRUE(g.cameracenter);
        const float s = c.shift;
        if (s > 0) {
            EXPECT_NEAR(g.screenoffset, s, 1e-5f);
        }
        EXPECT_NEAR(zub::wx(l), -1.5f - s, 1e-5f);
        EXPECT_NEAR(zub::wx(r), 1.5f + s, 1e-5f);
        // Half anchors take half the offset: with 0.53, this one goes from -1 to -1.265.
        EXPECT_NEAR(zub::wx(lh), -1.f - s / 2, 1e-5f);
        EXPECT_NEAR(zub::wx(rh), 1.f + s / 2, 1e-5f);
        EXPECT_FLOAT_EQ(zub::wy(l), 1.f);
        EXPECT_FLOAT_EQ(zub::wx(other), 0.5f);
        // The new tag replaces the edge tag, so a later call no longer sees the object as an
        // anchor. That is what keeps the second call below from adding the offset again.
        EXPECT_EQ(l->tag(), s > 0 ? "shifted" : "left");
        zub::cekscreenextents();  // a second call moves nothing twice
        EXPECT_NEAR(zub::wx(l), -1.5f - s, 1e-5f);
        EXPECT_NEAR(zub::wx(rh), 1.f + s / 2, 1e-5f);
    }
}

// Here the width is kept and the height varies: 880 / 200 = 4.4 units, or 960 / 200 / 0.8 = 6. The
// offset is half of what exceeds the design height of 3.2: (4.4 - 3.2) / 2 = 0.6. For 6 it would
// be 1.4, which the cap brings down to 1.06.
TEST_F(ScreenTest, CekScreenExtents_LandscapeShiftsTopAndBottom) {
    struct Case {
        const char* label;
        int w, h;
        float zoom;
        float height;
        float offset;
    } cases[] = {
        {"visible height 4.4: offset 0.6", 1136, 880, 1.f, 4.4f, 0.6f},
        {"visible height 6.0: capped at 1.06", 1136, 960, 0.8f, 6.f, 1.06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StateRecord::reset();
        // The mode picks the set of tags that is acted on, so it must be set again after each
        // reset and before the call.
        g.landscapemode = true;
        g.screenhei = 3.2f;
        for (auto* o : eng().allObjects())
            if (o->name() != "__zubcall") engine::destroy(o);
        engine::Screen::setSize(c.w, c.h);
        makecamera({1136, 640}, c.zoom);
        auto* t = anchor("top", 0.f, 1.4f);
        auto* th = anchor("tophalf", 0.f, 1.f);
        auto* b = anchor("bottom", 0.f, -1.4f);
        auto* bh = anchor("bottomhalf", 0.f, -1.f);
        auto* left = anchor("left", -2.f, 0.f);  // portrait tags stay put in landscape
        zub::cekscreenextents();
        EXPECT_NEAR(g.screen.height, c.height, 1e-4f);
        EXPECT_NEAR(g.screenoffset, c.offset, 1e-4f);
        EXPECT_NEAR(zub::wy(t), 1.4f + c.offset, 1e-4f);
        EXPECT_NEAR(zub::wy(th), 1.f + c.offset / 2, 1e-4f);
        EXPECT_NEAR(zub::wy(b), -1.4f - c.offset, 1e-4f);
        EXPECT_NEAR(zub::wy(bh), -1.f - c.offset / 2, 1e-4f);
        EXPECT_FLOAT_EQ(zub::wx(left), -2.f);
        EXPECT_EQ(t->tag(), "shifted");
        EXPECT_EQ(left->tag(), "left");
        EXPECT_TRUE(log.contains("Screen offset: "));
        EXPECT_TRUE(log.contains("<color=cyan>Platform : "));
    }
}

TEST_F(ScreenTest, CekScreenExtents_FindsTheInterfaceCamera) {
    makecamera({640, 1136});
    // Found by its object name next to the ordinary scene camera, and kept in `g` as the toolkit
    // camera component, not as the object.
    auto* gui = engine::GameObject::create("GUIcamera");
    gui->addComponent<engine::Camera>();
    auto* tk = gui->addComponent<engine::ToolkitCamera>();
    zub::cekscreenextents();
    EXPECT_EQ(g.GUIcam.get(), tk);
}

}  // namespace
}  // namespace flow
