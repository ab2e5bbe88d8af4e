/*
 * Shows a named picture or clip for a limited time and checks when it fades and when it
 * disappears. In frame mode the life runs through fade-in, countdown and fade-out, one step per
 * tick. In seconds mode it follows real time and leaves the fades out. The display destroys
 * itself, so the tests hold a Ref to see it go.
 */
#include "framework/zubpopdisplayobject.hpp"

#include <vector>

#include "engine/tween/tween_api.hpp"

#include "motion_fixture.hpp"

namespace {

class ZubPopDisplayObjectTest : public motion::MotionTest {
protected:
    // Fixes the placement arguments and leaves the timing to the test. It returns null if no
    // object was made, so a caller can check before using it.
    zubpopdisplayobject* pop(const std::string& name, float time, bool jiggle, float fadein,
                             float fadeout, bool inFrames) {
        engine::GameObject* o = zub::popdisplayobject(name, 1, 2, nullptr, "all", 0, time, jiggle,
                                                      fadein, fadeout, inFrames);
        return o ? o->getComponent<zubpopdisplayobject>() : nullptr;
    }
};

TEST_F(ZubPopDisplayObjectTest, FramesModeDiesOnTheThirdLoop) {
    zubpopdisplayobject* p = pop("popme", 3, false, 0, 0, true);
    ASSERT_TRUE(p);
    engine::Ref<engine::GameObject> ref(&p->gameObject());
    EXPECT_EQ(p->gameObject().name(), "popme");
    tick(2);
    ASSERT_TRUE(ref);
    ASSERT_TRUE(p->it);
    EXPECT_EQ(p->it->name(), "popme");
    EXPECT_EQ(p->it->transform().parent()->gameObject().name(), "a");
    tick();
    EXPECT_FALSE(ref);
}

TEST_F(ZubPopDisplayObjectTest, FadeOutSteps) {
    // The single frame of life and the first fade step fall on the same tick, so alpha is already
    // 0.75 after it, and the fourth step reaches 0 and ends the display.
    engine::Ref<zubpopdisplayobject> p = pop("popme", 1, false, 0, 0.25f, true);
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i) {
        tick();
        alphas.push_back(p->mc->alpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f}));
    // Lift the content out so that it outlives its display and shows the last step.
    engine::Ref<zubmovieclip> content = p->mc;
    content->transform().setParent(nullptr, true);
    tick();
    EXPECT_FALSE(p);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->alpha(), 0.f);
}

TEST_F(ZubPopDisplayObjectTest, FadeInReachesOneBeforeTheCountdown) {
    // Two ticks of fading reach 1, and the countdown of 2 takes ticks 3 and 4.
    zubpopdisplayobject* p = pop("popme", 2, false, 0.5f, 0, true);
    engine::Ref<engine::GameObject> ref(&p->gameObject());
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i) {
        tick();
        alphas.push_back(p->mc->alpha());
    }
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.f, 1.f}));
    tick();
    EXPECT_FALSE(ref);
}

TEST_F(ZubPopDisplayObjectTest, SecondsModeDiesOnRealTimeAndRunsNoFades) {
    zubpopdisplayobject* p = pop("popme", 0.5f, true, 0.1f, 0, false);
    engine::Ref<engine::GameObject> ref(&p->gameObject());
    eng().time().setTimeScale(0);
    g.paused = 1;
    tick();
    EXPECT_TRUE(engine::tween::isTweening(p->gameObject().transform()));  // the pop, in real time
    EXPECT_GT(p->gameObject().transform().localScale().x, 1.f);
    // 29 ticks are about 0.48 s and 32 about 0.53 s, on either side of the 0.5 s life. Alpha is
    // still 0 in between, as the fade-in step of 0.1 is not applied.
    tick(28);
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(p->mc->alpha(), 0.f);
    tick(3);
    EXPECT_FALSE(ref);
}

TEST_F(ZubPopDisplayObjectTest, UnknownContentIsTracedAndStillEnds) {
    zubpopdisplayobject* p = pop("nothing", 2, false, 0.5f, 0.25f, true);
    engine::Ref<engine::GameObject> ref(&p->gameObject());
    tick();
    EXPECT_TRUE(logged("popdisplayobject error! nothing not found."));
    tick(4);
    EXPECT_FALSE(ref);
}

}  // namespace
