// The drifting pattern and the wrapping background: their motion, and that switching them off
// and on again never stops them for good. Mended: no wrap by a screen height of 0.
#include "gameplay/scenery/bgpattern.hpp"
#include "gameplay/scenery/movingbg.hpp"
#include "gameplay/scenery/patternrow.hpp"
#include "tests/gameplay_scenery/scenery_fixture.hpp"

namespace scenerytest {
namespace {

using Loops = SceneryTest;

// Nine rows at the start along the diagonal, a new one at (0, 3) every 120 frames, each drifting
// down-left by 0.005 a frame until it dies below y -3 (1,200 frames after it entered at 3).
TEST_F(Loops, ThePatternDriftsAndRenewsItself) {
    engine::GameObject* o = engine::GameObject::create("pattern");
    o->addComponent<bgpattern>();
    tick();
    auto rows = named("patternrow(Clone)");
    ASSERT_EQ(rows.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(lx(rows[i]), -0.55f * i, 1e-4f);
        EXPECT_NEAR(ly(rows[i]), 3 - 0.62f * i, 1e-4f);
    }
    tick(119);
    EXPECT_EQ(named("patternrow(Clone)").size(), 10u);
    engine::GameObject* newest = named("patternrow(Clone)").back();
    EXPECT_NEAR(lx(newest), 0, 1e-4f);
    EXPECT_NEAR(ly(newest), 3, 1e-4f);
    tick(60);
    EXPECT_NEAR(lx(newest), -0.3f, 1e-3f);
    EXPECT_NEAR(ly(newest), 2.7f, 1e-3f);
    tick(3000);
    // A row lives 1,200 frames and one enters every 120: ten or eleven at any time.
    const size_t live = named("patternrow(Clone)").size();
    EXPECT_GE(live, 10u);
    EXPECT_LE(live, 11u);
    for (engine::GameObject* r : named("patternrow(Clone)"))
        EXPECT_GE(ly(r), -3.f);
}

// Switched off and on again, the pattern, a row and the wrapping background go on moving.
TEST_F(Loops, SwitchingOffAndOnNeverStopsThem) {
    engine::GameObject* pat = engine::GameObject::create("pattern");
    pat->addComponent<bgpattern>();
    tick();
    engine::GameObject* row = named("patternrow(Clone)").front();
    engine::GameObject* bg = engine::GameObject::create("movingbg");
    bg->addComponent<movingbg>()->ydiv = 0.5f;
    tick();
    for (engine::GameObject* o : {pat, row, bg})
        o->setActive(false);
    tick(5);
    for (engine::GameObject* o : {pat, row, bg})
        o->setActive(true);
    const size_t rowsbefore = named("patternrow(Clone)").size();
    const float ybefore = ly(row);
    runcam->transform().setLocalPosition({0, 1, -10});
    tick(240);
    EXPECT_GT(named("patternrow(Clone)").size(), rowsbefore);
    EXPECT_NEAR(ly(row), ybefore - 0.005f * 240, 1e-3f);
    EXPECT_NEAR(ly(bg), -0.5f, 1e-4f);
}

struct WrapCase {
    float ydiv, camy, expected;
};

// The background moves against the camera by ydiv and wraps every screen height (the remainder
// keeps the sign of the dividend); with ydiv 0 it stays at 0.
TEST_F(Loops, TheBackgroundWrapsWithTheCamera) {
    engine::GameObject* bg = engine::GameObject::create("movingbg");
    auto* m = bg->addComponent<movingbg>();
    tick();
    for (const WrapCase& c : {WrapCase{0, 5, 0}, WrapCase{0.5f, 2, -1}, WrapCase{0.5f, 8, -0.8f},
                              WrapCase{1, 3.3f, -0.1f}, WrapCase{1, -4, 0.8f}}) {
        SCOPED_TRACE(std::to_string(c.ydiv) + " at " + std::to_string(c.camy));
        m->ydiv = c.ydiv;
        runcam->transform().setLocalPosition({0, c.camy, -10});
        tick();
        EXPECT_NEAR(ly(bg), c.expected, 1e-4f);
    }
}

// Mended: before the screen extents are measured (screen height 0) the background does not
// divide by it; it moves once the height is known.
TEST_F(Loops, NoWrapBeforeTheScreenIsMeasured) {
    g.screenhei = 0;
    engine::GameObject* bg = engine::GameObject::create("movingbg");
    auto* m = bg->addComponent<movingbg>();
    m->ydiv = 1;
    runcam->transform().setLocalPosition({0, 4, -10});
    tick(5);
    EXPECT_FLOAT_EQ(ly(bg), 0);
    EXPECT_FALSE(std::isnan(m->ynow));
    g.screenhei = 3.2f;
    tick();
    EXPECT_NEAR(ly(bg), -0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(m->ynow, -4);
}

}  // namespace
}  // namespace scenerytest
