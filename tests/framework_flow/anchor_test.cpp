/*
 * Checks where CameraAnchor places an object: at one of nine points of the camera's rectangle,
 * shifted by a pixel offset and by the safe area insets. The fixture builds a toolkit camera with
 * a design size of 640 by 1136, and makeanchor hangs a configured anchor below it. An anchor
 * places itself on a tick, so the tests set the screen and the anchor first, tick, and then
 * compare with the rectangle the camera reports. Further tests cover the old numbering, plain
 * cameras and the single safe area simulator.
 */
#include "engine/render/camera.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "flow_fixture.hpp"
#include "framework/CameraAnchor.hpp"
#include "framework/SafeAreaSimulatorCanvas.hpp"

namespace flow {
namespace {

class AnchorTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        camobj = engine::GameObject::create("ToolkitCamera");
        camobj->transform().setPosition({0, 0, -10});
        cam = camobj->addComponent<engine::Camera>();
        tk = camobj->addComponent<engine::ToolkitCamera>();
        tk->targetResolution = {640, 1136};
        tk->pixelsPerUnit = 200.f;
    }
    // The anchor is a child of the camera, so its local position compares directly with the
    // camera's rectangle. The local z of 10 cancels the camera's -10.
    CameraAnchor* makeanchor(int point, engine::Vec2 offset, bool ignore = false) {
        auto* o = engine::GameObject::create("anchored");
        o->transform().setParent(&camobj->transform(), false);
        o->transform().setLocalPosition({0, 0, 10});
        auto* a = o->addComponent<CameraAnchor>();
        a->AnchorPoint(point);
        a->offset = offset;
        a->IgnoreSafeArea = ignore;
        a->AnchorCamera(cam);
        return a;
    }
    engine::GameObject* camobj = nullptr;
    engine::Camera* cam = nullptr;
    engine::ToolkitCamera* tk = nullptr;
};

// Left, centre, right column x and lower, middle, upper row y of a rectangle.
float colx(const engine::Rect& r, int a) {
    // Anchor numbers run from left to right and from the bottom row up. Number 5 gives 5 % 3 = 2,
    // the right column, and 5 / 3 = 1, the middle row.
    return a % 3 == 0 ? r.xMin() : a % 3 == 1 ? (r.xMin() + r.xMax()) / 2 : r.xMax();
}
float rowy(const engine::Rect& r, int a) {
    return a / 3 == 0 ? r.yMin() : a / 3 == 1 ? (r.yMin() + r.yMax()) / 2 : r.yMax();
}

TEST_F(AnchorTest, NinePoints_WithAndWithoutSafeAreaInsets) {
    // Insets in screen pixels: left 10, bottom 20, right 30, top 88.
    struct Screen {
        const char* label;
        int w, h;
        bool insets;
    } screens[] = {
        {"design-sized screen, full safe area", 640, 1136, false},
        {"design-sized screen with insets", 640, 1136, true},
        {"double-sized screen with insets", 1280, 2272, true},
        {"wider screen with insets", 900, 1136, true},
    };
    const engine::Vec2 offset{12.f, -7.f};
    for (const Screen& s : screens) {
        engine::Screen::setSize(s.w, s.h);
        // The safe area is given as left, bottom, width and height. The width loses 10 + 30 = 40
        // pixels and the height 20 + 88 = 108.
        if (s.insets)
            engine::Screen::setSafeArea({10.f, 20.f, s.w - 40.f, s.h - 108.f});
        else
            engine::Screen::clearSafeArea();
        const engine::Rect r = tk->screenExtents();
        // Two scales are chained: m turns screen pixels into design pixels, and px turns design
        // pixels into world units.
        const float px = tk->pixelSizeAtDistance1(), m = tk->resolutionScaleMultiplier();
        for (int a = 0; a < 9; ++a) {
            SCOPED_TRACE(std::string(s.label) + ", anchor " + std::to_string(a));
            // An inset pushes an anchor inward from its own edge only, so the right column moves
            // by -30 and the middle column not at all.
            const float ix = !s.insets ? 0.f : a % 3 == 0 ? 10.f : a % 3 == 2 ? -30.f : 0.f;
            const float iy = !s.insets ? 0.f : a / 3 == 0 ? 20.f : a / 3 == 2 ? -88.f : 0.f;
            for (bool ignore : {false, true}) {
                CameraAnchor* anc = makeanchor(a, offset, ignore);
                tick();
                const engine::Vec2 real = anc->AnchorOffsetPixelsReal();
                // Only the insets are scaled, as the offset is already in design pixels. Anchor 8
                // on the double-sized screen, where m is 0.5, gets x 12 - 15 = -3 and y -7 - 44 =
                // -51.
                const engine::Vec2 want = ignore ? offset : offset + engine::Vec2(ix * m, iy * m);
                EXPECT_FLOAT_EQ(real.x, want.x);
                EXPECT_FLOAT_EQ(real.y, want.y);
                const engine::Vec3 p = anc->transform().localPosition();
                EXPECT_NEAR(p.x, colx(r, a) + px * want.x, 1e-5f);
                EXPECT_NEAR(p.y, rowy(r, a) + px * want.y, 1e-5f);
                EXPECT_FLOAT_EQ(p.z, 10.f);
                engine::destroy(&anc->gameObject());
            }
        }
    }
}

TEST_F(AnchorTest, UpperCenter_TopInsetMovesDownOnly) {
    engine::Screen::setSize(1280, 2272);
    engine::Screen::setSafeArea({0.f, 0.f, 1280.f, 2272.f - 88.f});
    CameraAnchor* anc = makeanchor(CameraAnchor::UpperCenter, {0, 0});
    tick();
    // The inset is 88 screen pixels, but the screen is twice the design size, so it counts as 44
    // design pixels.
    const float down = 88.f * tk->resolutionScaleMultiplier() * tk->pixelSizeAtDistance1();
    EXPECT_FLOAT_EQ(tk->resolutionScaleMultiplier(), 0.5f);
    EXPECT_NEAR(anc->transform().localPosition().y, tk->screenExtents().yMax() - down, 1e-6f);
    EXPECT_NEAR(anc->transform().localPosition().x, 0.f, 1e-6f);
}

TEST_F(AnchorTest, NativeBoundsAndForceUpdate) {
    engine::Screen::setSize(900, 1136);
    CameraAnchor* anc = makeanchor(CameraAnchor::LowerLeft, {0, 0});
    anc->anchorToNativeBounds = true;
    tick();
    EXPECT_NEAR(anc->transform().localPosition().x, tk->nativeExtents().xMin(), 1e-6f);
    // No per-frame work: a later screen change needs ForceUpdateTransform.
    anc->anchorToNativeBounds = false;
    tick();
    // The flag is already off, yet the position is still the one from the first tick.
    EXPECT_NEAR(anc->transform().localPosition().x, tk->nativeExtents().xMin(), 1e-6f);
    anc->ForceUpdateTransform();
    EXPECT_NEAR(anc->transform().localPosition().x, tk->screenExtents().xMin(), 1e-6f);
}

TEST_F(AnchorTest, LegacyAnchorMigrates) {
    // The old numbers counted rows from the top and the new ones count from the bottom, so the
    // rows swap and the column stays: old 1, top centre, becomes 7, and old 3 to 5 keep their
    // numbers.
    const int legacy[][2] = {{0, 6}, {1, 7}, {2, 8}, {3, 3}, {4, 4},
                             {5, 5}, {6, 0}, {7, 1}, {8, 2}};
    for (auto [old, now] : legacy) {
        SCOPED_TRACE(old);
        CameraAnchor* anc = makeanchor(CameraAnchor::UpperLeft, {0, 0});
        // A value other than -1 marks an anchor that still uses the old numbering. It replaces the
        // point set above, and the reset to -1 keeps it from being converted twice.
        anc->anchor = old;
        tick();
        EXPECT_EQ(anc->anchor, -1);
        EXPECT_EQ(anc->_anchorPoint, now);
        EXPECT_NEAR(anc->transform().localPosition().y, rowy(tk->screenExtents(), now), 1e-6f);
        engine::destroy(&anc->gameObject());
    }
}

TEST_F(AnchorTest, LegacySpriteCameraAndNoCamera) {
    CameraAnchor* anc = makeanchor(CameraAnchor::UpperRight, {0, 0});
    // Clears the camera so that the getter has to fall back on the legacy field.
    anc->AnchorCamera(nullptr);
    anc->legacySpriteCamera = tk;
    // This getter changes state: it takes the camera from the legacy toolkit camera and then
    // empties that field. The order of the three checks therefore matters.
    EXPECT_EQ(anc->AnchorCamera(), cam);
    EXPECT_FALSE(anc->legacySpriteCamera);
    EXPECT_EQ(anc->AnchorSpriteCamera(), tk);

    auto* lone = engine::GameObject::create("lone");
    lone->transform().setPosition({3, 4, 0});
    lone->addComponent<CameraAnchor>();
    tick();  // an anchor without a camera stays where it is
    EXPECT_EQ(lone->transform().position(), engine::Vec3(3, 4, 0));
}

TEST_F(AnchorTest, PlainCamera_ScreenPointToWorld) {
    auto* plainobj = engine::GameObject::create("plain");
    plainobj->transform().setPosition({0, 0, -10});
    auto* plain = plainobj->addComponent<engine::Camera>();
    engine::Screen::setSafeArea({10.f, 0.f, 630.f, 1136.f});
    auto* o = engine::GameObject::create("anchored");
    o->transform().setPosition({0, 0, 10});
    auto* anc = o->addComponent<CameraAnchor>();
    anc->AnchorPoint(CameraAnchor::LowerLeft);
    anc->offset = {5, 6};
    anc->AnchorCamera(plain);
    tick();
    // A plain camera has no design size, so the point is worked out in screen pixels: 10 from the
    // safe area plus 5 of offset gives 15, and 0 plus 6 gives 6. Only x and y are compared.
    const engine::Vec3 want = plain->screenToWorldPoint({15.f, 6.f, 10.f});
    EXPECT_NEAR(o->transform().position().x, want.x, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, want.y, 1e-5f);
}

TEST_F(AnchorTest, SafeArea_NotANumberMeansWholeScreen) {
    engine::Screen::setSize(640, 1136);
    engine::Screen::setSafeArea({NAN, 0.f, 600.f, 1000.f});
    // A single NaN discards the whole rectangle, including its usable fields, and the full screen
    // size is returned instead.
    EXPECT_EQ(CameraAnchor::GetValidSafeArea(), (engine::Rect{0.f, 0.f, 640.f, 1136.f}));
    engine::Screen::setSafeArea({5.f, 6.f, 600.f, 1000.f});
    EXPECT_EQ(CameraAnchor::GetValidSafeArea(), (engine::Rect{5.f, 6.f, 600.f, 1000.f}));
}

TEST_F(AnchorTest, SafeAreaSimulatorCanvas_SecondOneDestroysItself) {
    auto* first = engine::GameObject::create("sim1");
    first->addComponent<SafeAreaSimulatorCanvas>();
    // The move to the persistent scene happens while the component is being added, without a tick.
    EXPECT_EQ(first->scene(), engine::kPersistentScene);
    auto* second = engine::GameObject::create("sim2");
    // The duplicate destroys its own object inside addComponent. The Ref turns empty when that
    // happens, whereas the plain pointer must not be used afterwards.
    engine::Ref<engine::GameObject> ref(second);
    second->addComponent<SafeAreaSimulatorCanvas>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(SafeAreaSimulatorCanvas::Instance->gameObject().name(), "sim1");
    engine::destroy(first);
    // Destroying the holder clears the static Instance, so no reference to a dead object stays
    // behind for later tests.
    EXPECT_FALSE(SafeAreaSimulatorCanvas::Instance);
}

}  // namespace
}  // namespace flow
