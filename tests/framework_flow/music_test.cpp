/*
 * Checks how looping tracks start, fade, cross-fade and end. Each track is an object named after
 * its file and carrying a music component and an audio source, so the tests find it by track name
 * and take a missing source as proof that it has gone. Fades move the volume by speed x 0.05 a
 * frame; the two helpers below repeat that float arithmetic to predict the exact frame on which a
 * fade ends. Background music adds the wanted track's name and component in `g`.
 */
#include "framework/music.hpp"
#include "flow_fixture.hpp"
#include "framework/zub_music.hpp"

namespace flow {
namespace {

class MusicTest : public FlowTest {
protected:
    // Null when the object has gone as well as when it has no source, so a test can ask for a
    // removed track without checking first.
    engine::AudioSource* source(const std::string& track) {
        engine::GameObject* o = zub::find(track);
        return o ? o->getComponent<engine::AudioSource>() : nullptr;
    }
};

// Frames a fade-out from `from` takes at `speed`, counted the way the routine steps in float.
int fadeoutframes(float from, float speed) {
    // Counted in a loop, not by division, because float rounding can decide the last step: at
    // speed 0.4 the volume falls by 0.02 and lands next to the 0.02 limit after 49 steps. From 1
    // at speed 0.3 the step is 0.015, and 0.98 / 0.015 = 65.3 gives 66 frames. `speed` must be
    // above zero or the loop does not end.
    float v = from;
    int n = 0;
    while (v > 0.02f) {
        v -= speed * 0.05f;
        ++n;
    }
    return n;
}
// Frames a fade-in to `target` takes: steps while target x 0.9 (double) is above the volume.
int fadeinframes(float target, float speed) {
    // The limit is compared in double while the volume adds up in float. For target 1 at speed
    // 0.3, 60 steps of 0.015 should make 0.9, but the rounded sum stays just below it and a 61st
    // step follows.
    float v = 0.f;
    int n = 0;
    while (static_cast<double>(target) * 0.9 > static_cast<double>(v)) {
        v += speed * 0.05f;
        ++n;
    }
    return n;
}

TEST_F(MusicTest, PlayLoop_WithoutFadeLoopsAtTheVolumeSetBeforeItsFirstFrame) {
    music* m = zub::playloop("zloop1", 0.5f, false, 0.3f);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "zloop1");
    EXPECT_EQ(m->audiofile, "audio/zloop1");
    tick();
    engine::AudioSource* src = source("zloop1");
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->loop);
    EXPECT_FLOAT_EQ(src->volume, 0.5f);
    // A track whose file was loaded sits in the persistent scene, so a scene change does not cut
    // it off.
    EXPECT_EQ(src->gameObject().scene(), engine::kPersistentScene);
    tick(60 * 3);  // past the 2 s clip: still playing
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(MusicTest, PlayLoop_MissingFileStaysSilentAndSceneBound) {
    zub::playloop("zmissing", 1.f, true, 0.3f);
    tick();
    EXPECT_TRUE(log.contains("Failed to load music file audio/zmissing"));
    engine::GameObject* o = zub::find("zmissing");
    ASSERT_NE(o, nullptr);
    // Without a clip the object is still made, but it stays in the current scene and will go with
    // it.
    EXPECT_NE(o->scene(), engine::kPersistentScene);
    EXPECT_FALSE(o->getComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(MusicTest, BackgroundMusic_SameTrackIsUntouched) {
    zub::playbackgroundmusic("zloop1", 1.f, false, 0.3f, false, 0.3f);
    tick();
    engine::Ref<music> first = g.bgmusic;
    // Volume, fades and speeds all differ from the first call, so any of them taking effect would
    // show in the checks below. The track name alone decides that nothing happens.
    zub::playbackgroundmusic("zloop1", 0.2f, true, 0.6f, true, 0.6f);
    EXPECT_EQ(g.bgmusic, first);
    EXPECT_EQ(count("zloop1"), 1);
    EXPECT_FLOAT_EQ(source("zloop1")->volume, 1.f);
    EXPECT_FALSE(first->fadeout);
}

TEST_F(MusicTest, BackgroundMusic_CrossFadeKeepsBothUntilTheOldOneEnds) {
    zub::playbackgroundmusic("zloop1", 1.f, false, 0.3f, false, 0.3f);
    tick();
    zub::playbackgroundmusic("zloop3", 1.f, true, 0.3f, true, 0.3f);
    EXPECT_EQ(g.bgmusicname, "zloop3");
    const int out = fadeoutframes(1.f, 0.3f);
    EXPECT_EQ(out, 66);
    tick();  // the new track starts at 0 and steps in its first frame
    EXPECT_TRUE(source("zloop1")->isPlaying());
    EXPECT_TRUE(source("zloop3")->isPlaying());
    EXPECT_NEAR(source("zloop3")->volume, 0.015f, 1e-6f);
    tick(out - 2);
    ASSERT_NE(source("zloop1"), nullptr);  // both loops play at once
    // The bound is the 0.02 end level plus one step of 0.015: the old track is about to end but
    // has not been removed yet.
    EXPECT_LE(source("zloop1")->volume, 0.02f + 0.015f);
    tick();
    EXPECT_EQ(source("zloop1"), nullptr);
    EXPECT_TRUE(source("zloop3")->isPlaying());
}

TEST_F(MusicTest, FadeOut_FrameCountsPerSpeed) {
    for (float speed : {0.4f, 0.3f, 0.6f, 0.15f}) {
        SCOPED_TRACE(speed);
        music* m = zub::playloop("zloop2", 1.f, false, 0.4f);
        tick();
        // The Ref turns false once the object is destroyed, whereas `m` would be left dangling.
        engine::Ref<engine::GameObject> track(&m->gameObject());
        const int n = fadeoutframes(1.f, speed);
        m->fadeoutmusic(speed);
        // The volume is down to the limit after n - 1 ticks although n steps are needed, so the
        // first step is taken within the fadeoutmusic call. The tick after the last step removes
        // the object.
        tick(n - 1);
        ASSERT_TRUE(track);
        EXPECT_LE(track->getComponent<engine::AudioSource>()->volume, 0.02f);
        tick();
        EXPECT_FALSE(track);
    }
}

TEST_F(MusicTest, FadeOut_OfASilentSourceRemovesAtOnce) {
    music* m = zub::playloop("zloop2", 1.f, false, 0.4f);
    tick();
    engine::Ref<engine::GameObject> track(&m->gameObject());
    m->stop();
    // A source that is not playing has nothing to fade: the object goes within the call, with no
    // tick in between.
    m->fadeoutmusic(0);
    EXPECT_FALSE(track);
}

TEST_F(MusicTest, FadeIn_EndsAtTheRequestedVolume) {
    struct Case {
        float vol, speed;
    } cases[] = {{1.f, 0.3f}, {0.5f, 0.3f}, {0.8f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vol);
        music* m = zub::playloop("zloop2", c.vol, true, c.speed);
        engine::Ref<music> ref(m);
        const int n = fadeinframes(c.vol, c.speed);
        // The fade climbs to 90% of the target and the next frame sets the exact volume. For
        // volume 1 at speed 0.3 that is 61 steps to about 0.915, then a jump to 1.
        tick(n);  // starts on the first tick, steps once in it
        EXPECT_LT(ref->audiosource->volume, c.vol);
        tick();
        EXPECT_FLOAT_EQ(ref->audiosource->volume, c.vol);
        EXPECT_FLOAT_EQ(ref->vol, c.vol);
        // The next case uses the same track name, so this one has to be gone first.
        ref->die();
        tick();
    }
    EXPECT_EQ(fadeinframes(1.f, 0.3f), 61);
}

TEST_F(MusicTest, Fades_AtSpeedZeroStillEnd) {
    music* m = zub::playloop("zloop1", 1.f, false, 0.f);
    tick();
    engine::Ref<engine::GameObject> track(&m->gameObject());
    m->fadespeed = 0.f;
    m->fadeoutmusic(0);
    // With speed 0 in both the field and the argument, the smallest step kMinFadeStep has to bring
    // the volume down. From 1 that takes at most 1 / kMinFadeStep frames; two more allow for
    // rounding and the removal.
    tick(static_cast<int>(1.f / music::kMinFadeStep) + 2);
    EXPECT_FALSE(track);
}

TEST_F(MusicTest, LoopHelpers_ActOnTheNamedTrackOnly) {
    zub::playloop("zloop1", 1.f, false, 0.3f);
    tick();
    zub::pauseloop("zloop1");
    EXPECT_TRUE(source("zloop1")->isPaused());
    zub::unpauseloop("zloop1");
    EXPECT_TRUE(source("zloop1")->isPlaying());
    zub::loopvolume("zloop1", 0.25f);
    EXPECT_FLOAT_EQ(source("zloop1")->volume, 0.25f);
    zub::pauseloop("znone");  // absent names do nothing
    zub::loopvolume("znone", 0.5f);
    zub::stoploop("znone");
    // Stopping removes the object at once, unlike a fade, so no tick is needed before the check.
    zub::stoploop("zloop1");
    EXPECT_EQ(source("zloop1"), nullptr);
}

TEST_F(MusicTest, StopBackgroundMusic_FadesOrRemoves) {
    zub::stopbackgroundmusic(false, 0.3f);  // none wanted: nothing
    zub::playbackgroundmusic("zloop1", 1.f, false, 0.3f, false, 0.3f);
    tick();
    zub::stopbackgroundmusic(true, 0.3f);
    // The name is cleared as soon as the stop is asked for, while the object lives on until its
    // fade ends. An empty name therefore does not mean silence.
    EXPECT_EQ(g.bgmusicname, "");
    EXPECT_NE(source("zloop1"), nullptr);
    tick(fadeoutframes(1.f, 0.3f));
    EXPECT_EQ(source("zloop1"), nullptr);

    zub::playbackgroundmusic("zloop2", 1.f, false, 0.3f, false, 0.3f);
    tick();
    zub::stopbackgroundmusic(false, 0.3f);
    EXPECT_EQ(source("zloop2"), nullptr);
}

}  // namespace
}  // namespace flow
