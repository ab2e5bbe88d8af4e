/*
 * Drives scene changes from the request to the new scene being active. zub::loadscene either
 * switches directly or makes a loader object, which loads in the background while a fade screen
 * covers the old scene, and activates the new one when both are ready. `g.loadingscene` guards
 * that span: it goes up with the loader, makes further requests drop, and comes down at
 * activation, on failure or when the loader is destroyed. The remaining tests take the fade
 * screen, the fade cover, the splash screen and the message-driven load by themselves.
 */
#include "engine/routine/scheduler.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/tween/tween_api.hpp"
#include "flow_fixture.hpp"
#include "framework/SceneLoad.hpp"
#include "framework/fadecover.hpp"
#include "framework/fadeloader.hpp"
#include "framework/fadescreen.hpp"
#include "framework/splashscreen.hpp"
#include "framework/zub_sound.hpp"

namespace flow {
namespace {

class SceneFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Made before the first scene is loaded and used after later changes, so the tests rely on
        // it surviving a scene load.
        makesfx();
        ASSERT_TRUE(core.scenes.loadSceneNow("flow_a"));
        fadeloader::progressProbe = nullptr;
    }
    void TearDown() override {
        // The probe is static and may hold a reference to a local variable of the test that has
        // just ended, so it is cleared while the engine is being taken down and not left for the
        // next test.
        fadeloader::progressProbe = nullptr;
        FlowTest::TearDown();
    }
    // Spawned templates carry "(Clone)" after their name. Null means that no loader is alive.
    engine::GameObject* loader() { return zub::find("fadeloader(Clone)"); }
    ::fadescreen* cover() {
        engine::GameObject* o = zub::find("fadescreen(Clone)");
        return o ? o->getComponent<::fadescreen>() : nullptr;
    }
    /// Ticks until the active scene is `name`; the number of ticks, or -1 past `limit`.
    int ticksuntilscene(const std::string& name, int limit = 400) {
        // Ticks before it looks, so even a scene that is already active costs one tick and 0 is
        // not a possible result.
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (zub::scenename() == name) return i;
        }
        return -1;
    }
};

// Frames from the first frame of a fade screen to its last alpha step, and the alphas, in float.
std::vector<float> fadealphas(float start, float speed) {
    // The sign of `speed` gives the direction: a negative one raises alpha to 1, a positive one
    // lowers it until it is at most 0.02. From 0 at -0.04 the list runs 0.04, 0.08 and so on to 1
    // in 25 entries. The clamps keep the last step within 0 to 1. Speed 0 with a start below 1
    // would not end.
    std::vector<float> out;
    float a = start;
    if (speed > 0)
        while (a > 0.02f)
            out.push_back(a = std::max(a - speed, 0.f));
    else
        while (a < 1.f)
            out.push_back(a = std::min(a - speed, 1.f));
    return out;
}

TEST_F(SceneFlowTest, LoadScene_DirectWithoutPreloaderOrCamera) {
    // Two ways to reach the direct load: the preloader switched off, and the preloader on but with
    // no camera for a cover to hang under.
    for (bool preloader : {false, true}) {
        SCOPED_TRACE(preloader);
        ASSERT_TRUE(core.scenes.loadSceneNow("flow_a"));
        g.usepreloader = preloader;
        if (preloader) engine::destroy(zub::find("ToolkitCamera"));
        // Silenced first, so that the one-shot count at the end of the round speaks for this load
        // alone.
        g.sfx->stop();
        zub::loadscene("flow_b");
        EXPECT_EQ(loader(), nullptr);
        EXPECT_FALSE(g.loadingscene);
        tick();
        EXPECT_EQ(zub::scenename(), "flow_b");
        EXPECT_EQ(zub::currentscene(), "flow_b");
        EXPECT_NE(zub::find("flow_b_marker"), nullptr);
        EXPECT_EQ(cover(), nullptr);
        EXPECT_EQ(g.sfx->oneShotCount(), 0);
    }
}

TEST_F(SceneFlowTest, LoadScene_FadingDropsSecondRequestsUntilActivation) {
    g.usepreloader = true;
    zub::loadscene("flow_b");
    EXPECT_TRUE(g.loadingscene);  // raised with the loader, not a frame later
    zub::loadscene("flow_a");     // same frame: dropped
    EXPECT_EQ(count("fadeloader(Clone)"), 1);
    // A dropped request is not kept for later: the target stays as it was and flow_b is what
    // becomes active below.
    EXPECT_EQ(g.scene2load, "flow_b");
    tick(5);
    zub::loadscene("flow_a");  // during the load: dropped
    EXPECT_EQ(count("fadeloader(Clone)"), 1);
    tick(10);
    ASSERT_NE(loader(), nullptr);
    // The load has finished by now, yet the guard stays up because the cover is still fading in.
    // Letting a request through here would put two loaders to work at once.
    EXPECT_TRUE(loader()->getComponent<fadeloader>()->sceneloaded);
    zub::loadscene("flow_a");  // loaded, cover not done yet: still dropped
    EXPECT_EQ(count("fadeloader(Clone)"), 1);
    EXPECT_TRUE(g.loadingscene);
    ASSERT_GT(ticksuntilscene("flow_b"), 0);
    EXPECT_NE(zub::find("flow_b_marker"), nullptr);
    EXPECT_EQ(zub::find("flow_a_marker"), nullptr);
    EXPECT_EQ(cover(), nullptr);  // the white cover left with the old scene
    EXPECT_FALSE(g.loadingscene);
    // The loader outlives the activation by one frame. The guard is already down by then, as
    // checked above.
    tick();
    EXPECT_EQ(loader(), nullptr);
    EXPECT_FALSE(g.loadingscene);
    EXPECT_EQ(zub::scenename(), "flow_b");
    EXPECT_TRUE(log.contains("fadeloader : Loading scene flow_b in the background.."));
    EXPECT_TRUE(log.contains("fadeloader : flow_b loaded."));
    EXPECT_TRUE(log.contains("flow_b activated."));
}

TEST_F(SceneFlowTest, LoadScene_AcceptedAgainOnceTheNewSceneIsActive) {
    g.usepreloader = true;
    zub::loadscene("flow_b");
    ASSERT_GT(ticksuntilscene("flow_b"), 0);
    EXPECT_FALSE(g.loadingscene);
    zub::loadscene("flow_a");  // the old loader has not gone yet, but its scene is active
    EXPECT_EQ(g.scene2load, "flow_a");
    EXPECT_TRUE(g.loadingscene);
    tick();  // the old loader leaves without taking the new guard with it
    EXPECT_TRUE(g.loadingscene);
    // Two loaders existed until this tick; the one left is the new one.
    EXPECT_EQ(count("fadeloader(Clone)"), 1);
    EXPECT_GT(ticksuntilscene("flow_a"), 0);
}

TEST_F(SceneFlowTest, LoadScene_ActivationNeedsBothLoadAndCover) {
    g.usepreloader = true;
    // Fast load: the load is ready long before the cover, the cover decides.
    zub::loadscene("flow_b");
    int coverdone = -1, activated = -1;
    for (int i = 1; i <= 200 && activated < 0; ++i) {
        tick();
        // Looked up anew on each tick, because the cover is destroyed with the old scene when the
        // new one is activated.
        if (coverdone < 0 && cover() && cover()->done) coverdone = i;
        if (zub::scenename() == "flow_b") activated = i;
    }
    ASSERT_GT(coverdone, 0);
    // Together the two bounds allow activation in the tick in which the cover is done or in the
    // one after.
    EXPECT_GT(activated, coverdone - 1);
    EXPECT_LE(activated, coverdone + 1);

    // Slow load: the cover is opaque first and waits.
    bool held = true;
    // Takes the place of the load's own progress. `held` is captured by reference, so clearing it
    // further down lets the real value through on the next call.
    fadeloader::progressProbe = [&held](const engine::AsyncLoad& op) {
        return held ? 0.5f : op.progress();
    };
    tick(2);
    zub::loadscene("flow_a");
    // Far more ticks than the cover needs, so the load alone holds the scene back.
    tick(120);
    ASSERT_NE(cover(), nullptr);
    EXPECT_TRUE(cover()->done);
    EXPECT_EQ(zub::scenename(), "flow_b");
    EXPECT_TRUE(g.loadingscene);
    EXPECT_TRUE(log.contains("Loading flow_a 50%"));
    held = false;
    // With the cover already opaque, one tick is enough once the load reports its real progress.
    EXPECT_EQ(ticksuntilscene("flow_a", 3), 1);
}

TEST_F(SceneFlowTest, LoadScene_KillsOnlyTweensOfUnloadedObjects) {
    g.usepreloader = true;
    auto* keeper = engine::GameObject::create("keeper");
    eng().dontDestroyOnLoad(keeper);
    engine::tween::localMoveAxisTo(keeper->transform(), engine::Axis::X, 5.f, 100.f);
    engine::tween::localMoveAxisTo(zub::find("flow_a_marker")->transform(), engine::Axis::X, 5.f,
                                   100.f);
    zub::loadscene("flow_b");
    ASSERT_GT(ticksuntilscene("flow_b"), 0);
    EXPECT_TRUE(engine::tween::isTweening(keeper->transform()));
    // The single tween left is the keeper's: the marker's went with its scene, and the one on an
    // object kept across loads was not touched.
    EXPECT_EQ(eng().system<engine::TweenSystem>()->count(), 1u);
}

TEST_F(SceneFlowTest, LoadScene_MissingSceneGivesTheOldSceneBack) {
    g.usepreloader = true;
    zub::loadscene("flow_nowhere");
    tick(20);
    EXPECT_EQ(loader(), nullptr);
    EXPECT_FALSE(g.loadingscene);
    EXPECT_EQ(zub::scenename(), "flow_a");
    EXPECT_TRUE(log.contains("fadeloader: scene 'flow_nowhere' could not be loaded"));
    ASSERT_NE(cover(), nullptr);
    // A positive speed lowers alpha, so the cover uncovers the old scene again after the failed
    // load.
    EXPECT_GT(cover()->fadespeed, 0.f);  // fading back out
}

TEST_F(SceneFlowTest, LoaderDestroyedBeforeItsFirstFrameReleasesTheGuard) {
    g.usepreloader = true;
    zub::loadscene("flow_b");
    ASSERT_TRUE(g.loadingscene);
    // Destroyed without a tick, so the loader has not run a frame yet. If the guard were released
    // in its frame code alone, it would stay up and block later loads.
    engine::destroy(loader());
    EXPECT_FALSE(g.loadingscene);
}

TEST_F(SceneFlowTest, FadeScreen_AlphaSequenceAndEndStates) {
    struct Case {
        float speed;
        const char* colour;
        engine::Color tint;
    } cases[] = {{-0.04f, "#FFFFFF", {1, 1, 1, 1}},
                 {0.02f, "#000000", {0, 0, 0, 1}},
                 {-0.05f, "#FF8000", {1, 128 / 255.f, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ::fadescreen* fs = zub::fadescreen(c.speed, c.colour);
        ASSERT_NE(fs, nullptr);
        // A fade-out destroys its own object at the end, so the loop goes through a Ref and not
        // the plain pointer.
        engine::Ref<::fadescreen> ref(fs);
        EXPECT_EQ(fs->gameObject().transform().parent(), &zub::find("ToolkitCamera")->transform());
        tick();  // first frame: tint, start alpha, routine begins
        const float start = c.speed < 0 ? 0.f : 1.f;
        EXPECT_FLOAT_EQ(ref->alpha(), start);
        EXPECT_FLOAT_EQ(ref->tint().r, c.tint.r);
        EXPECT_FLOAT_EQ(ref->tint().g, c.tint.g);
        tick(9);
        EXPECT_FLOAT_EQ(ref->alpha(), start);  // the counter runs to ten first
        // Ten ticks have passed at the start value; the first step comes in the eleventh.
        const std::vector<float> alphas = fadealphas(start, c.speed);
        for (size_t i = 0; i < alphas.size(); ++i) {
            tick();
            ASSERT_TRUE(ref) << i;
            EXPECT_FLOAT_EQ(ref->alpha(), alphas[i]) << i;
        }
        // The last step and the end are separate frames. This one marks a fade-in as done or
        // removes a fade-out.
        tick();
        if (c.speed < 0) {
            ASSERT_TRUE(ref);
            EXPECT_EQ(ref->alpha(), 1.f);
            EXPECT_TRUE(ref->done);
            tick(30);
            EXPECT_TRUE(ref);  // an opaque fade-in stays
            zub::kill(&ref->gameObject());
        } else {
            EXPECT_FALSE(ref);
            EXPECT_GE(alphas.back(), 0.f);
        }
        tick();
    }
    EXPECT_EQ(fadealphas(0.f, -0.04f).size(), 25u);
}

TEST_F(SceneFlowTest, FadeScreen_ReplacesTheRunningOneAndPlaysItsSoundEveryTime) {
    ASSERT_EQ(std::count(g.sfxnames.begin(), g.sfxnames.end(), "zfadescreen"), 0);
    engine::Ref<::fadescreen> first(zub::fadescreen(0.02f, "#FFFFFF"));
    tick(3);
    engine::Ref<::fadescreen> second(zub::fadescreen(0.02f, "#FFFFFF"));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(count("fadescreen(Clone)"), 1);
    // The sound lasts 0.25 s, or 15 ticks, and three have passed, so the first one is still being
    // counted next to the second.
    EXPECT_EQ(g.sfx->oneShotCount(), 2);  // loaded on demand, heard every time
}

TEST_F(SceneFlowTest, FadeScreen_GoesUnderTheInterfaceCameraWhenThereIsOne) {
    // flow_a has its ToolkitCamera as well, so this object is preferred to it. Its name is enough:
    // it has no camera component.
    auto* gui = engine::GameObject::create("GUIcamera");
    EXPECT_EQ(zub::fadescreen(0.02f, "#FFFFFF")->gameObject().transform().parent(),
              &gui->transform());
}

TEST_F(SceneFlowTest, FadeScreen_SpeedZeroStillEnds) {
    engine::Ref<::fadescreen> fs(zub::fadescreen(0.f, "#FFFFFF"));
    // Up to eleven ticks go by before the first step, then 1 / kMinStep steps follow, with two
    // ticks to spare. Speed 0 counts as a fade-in: the object is still there, and done, at the
    // end.
    tick(11 + static_cast<int>(1.f / ::fadescreen::kMinStep) + 2);
    ASSERT_TRUE(fs);
    EXPECT_TRUE(fs->done);
}

TEST_F(SceneFlowTest, FadeCover_TweensFromTheCurrentAlpha) {
    zub::fadecover(false);  // no cover in the scene: nothing
    auto* o = engine::GameObject::create("fadecover");
    auto* sprite = o->addComponent<engine::Sprite>();
    sprite->picture = "whitesquare";
    sprite->setAlpha(0.f);
    o->addComponent<::fadecover>();
    zub::fadecover(false);
    tick(12);  // 0.2 s of 0.4
    const float mid = sprite->alpha();
    EXPECT_GT(mid, 0.f);
    // 0.6 is the covered alpha, so halfway through the tween the value lies strictly between the
    // two ends.
    EXPECT_LT(mid, 0.6f);
    zub::fadecover(false);  // restarts from where it is
    tick();
    EXPECT_GE(sprite->alpha(), mid);
    // 30 ticks are 0.5 s, longer than the 0.4 s of the restarted tween.
    tick(30);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.6f);
    eng().time().setTimeScale(0.f);  // independent of the time scale
    zub::fadecover(true);
    // Scaled time stands still here, so a tween that followed it would stay at 0.6.
    tick(40);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.f);
}

TEST_F(SceneFlowTest, Splashscreen_LoadsItsSceneAndLeaves) {
    auto* o = engine::GameObject::create("splash");
    o->addComponent<splashscreen>()->scene = "flow_b";
    // More than 3 ticks shows that the splash is held for some frames before the change, and it
    // also rules out the -1 of a scene that was not reached.
    EXPECT_GT(ticksuntilscene("flow_b", 20), 3);
    tick();
    EXPECT_EQ(zub::find("splash"), nullptr);
}

TEST_F(SceneFlowTest, SceneLoad_LoadsByMessage) {
    auto* o = engine::GameObject::create("button");
    o->addComponent<SceneLoad>();
    // The result is the number of receivers: the component is found by the message name, with the
    // scene name as its argument. The scene is active after one tick, as with the direct load.
    EXPECT_EQ(o->sendMessage("LoadScene", std::string("flow_b")), 1);
    tick();
    EXPECT_EQ(zub::scenename(), "flow_b");
}

}  // namespace
}  // namespace flow
