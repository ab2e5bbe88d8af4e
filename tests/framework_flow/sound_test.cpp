/*
 * Checks immediate, delayed and clip-returning playback, muting, the sound button's picture and
 * the shared source, using a half-second "zcoin" clip that the fixture registers. Immediate sounds
 * show up in the shared source's one-shot count, delayed ones as "temp audio" objects in the
 * scene, and refused ones as log lines. Time moves only through tick, a sixtieth of a second each,
 * so a lifetime is tested by one tick count just short of clip length plus delay and one just
 * beyond it.
 */
#include "engine/toolkit/sprite.hpp"
#include "flow_fixture.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubsound.hpp"

namespace flow {
namespace {

class SoundTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The 0.5 is the clip length in seconds, to which the lifetime tests below add their
        // delays.
        registersound("zcoin", 0.5);
        sfx = makesfx();
        ASSERT_NE(sfx, nullptr);
    }
    engine::AudioSource* sfx = nullptr;
};

TEST_F(SoundTest, PlaySound_MuteMissingAndDelay) {
    struct Case {
        const char* label;
        bool muted;
        const char* name;
        float delay;
        int oneShots;
        int tempObjects;
        const char* line;
    } cases[] = {
        {"plays now on the shared source", false, "zcoin", 0.f, 1, 0, nullptr},
        {"delayed: one temp audio", false, "zcoin", 0.3f, 0, 1, nullptr},
        {"muted now", true, "zcoin", 0.f, 0, 0, "** MUTE ** Sound zcoin"},
        {"muted with delay: no temp object", true, "zcoin", 0.3f, 0, 0, "** MUTE ** Sound zcoin"},
        {"unregistered", false, "znothing", 0.f, 0, 0, "Warning! Sound znothing not found!"},
        // Listed for boot, but its file failed: it never entered the registry.
        {"listed but not loaded", false, "zclick", 0.3f, 0, 0, "Warning! Sound zclick not found!"},
    };
    // The cases share one fixture, so whatever the previous case left behind has to go before the
    // next one is counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sfx->stop();
        for (auto* o : zub::findallgameobjectswithname("temp audio"))
            engine::destroy(o);
        // Two cases in a row expect the same mute line; without the clear, the second would pass
        // on the line of the first.
        log.clear();
        g.mute = c.muted;
        zub::playsound(c.name, 0.5f, c.delay);
        EXPECT_EQ(sfx->oneShotCount(), c.oneShots);
        EXPECT_EQ(count("temp audio"), c.tempObjects);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
    }
}

TEST_F(SoundTest, PlaySound_TwiceInOneFrameOverlaps) {
    zub::playsound("zcoin", 0.5f, 0.f);
    zub::playsound("zcoin", 0.5f, 0.f);
    EXPECT_EQ(sfx->oneShotCount(), 2);
    tick();
    // One tick is far shorter than the clip, so both shots are still sounding and still counted.
    EXPECT_EQ(sfx->oneShotCount(), 2);
}

TEST_F(SoundTest, PlaySound_DelayedTempAudioLivesClipPlusDelay) {
    zub::playsound("zcoin", 1.f, 0.3f);
    // Clip 0.5 s plus delay 0.3 s is 0.8 s, or 48 ticks: the object must be there after 45 and
    // gone after 49.
    ASSERT_EQ(count("temp audio"), 1);
    auto* src = zub::find("temp audio")->getComponent<engine::AudioSource>();
    EXPECT_TRUE(src->isPlaying());  // scheduled counts as playing
    tick(45);                       // 0.75 s
    EXPECT_EQ(count("temp audio"), 1);
    tick(4);  // past 0.8 s
    EXPECT_EQ(count("temp audio"), 0);
}

TEST_F(SoundTest, Mute_SetsListenerAndFlag) {
    zub::mute(true);
    EXPECT_TRUE(g.mute);
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    zub::mute(false);
    EXPECT_FALSE(g.mute);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

TEST_F(SoundTest, ShowSoundButton_FollowsMute) {
    auto* b = engine::GameObject::create("buttonsound");
    auto* sprite = b->addComponent<engine::Sprite>();
    g.mute = true;
    zub::showsoundbutton();
    EXPECT_EQ(sprite->picture, "button_sound_off");
    g.mute = false;
    zub::showsoundbutton();
    EXPECT_EQ(sprite->picture, "button_sound_on");
}

TEST_F(SoundTest, Zubsound_SharedSourceIsPersistentAndWarnsWhenMuted) {
    EXPECT_EQ(g.sfx->gameObject().scene(), engine::kPersistentScene);
    g.mute = true;
    // A new source is made after the flag is set, so that it starts up muted; the warning is
    // looked for one tick later.
    makesfx();
    tick();
    EXPECT_TRUE(log.contains("*** Mute is set to TRUE. No audio will be played. ************"));
}

TEST_F(SoundTest, Zubdelayedsound_PlaysAfterRealSecondsThenDies) {
    auto* o = engine::GameObject::create("delayed");
    auto* d = o->addComponent<zubdelayedsound>();
    d->nama = "zcoin";
    d->delay = 0.5f;
    d->volume = 0.7f;
    engine::Ref<engine::GameObject> ref(o);
    eng().time().setTimeScale(0.f);  // real seconds run on
    // The delay of 0.5 s is 30 ticks: nothing may play after 29, and after 32 the sound has played
    // and the object is gone. The Ref turns false then, while o must no longer be used.
    tick(29);
    EXPECT_EQ(sfx->oneShotCount(), 0);
    EXPECT_TRUE(ref);
    tick(3);
    EXPECT_EQ(sfx->oneShotCount(), 1);
    EXPECT_FALSE(ref);
}

TEST_F(SoundTest, PlaySoundClip_TempSourceRemovedAfterClipPlusDelay) {
    registersound("zlong", 1.2);
    engine::Ref<engine::AudioSource> src = zub::playsoundclip("zlong", 1.f, 0.5f);
    ASSERT_TRUE(src);
    EXPECT_EQ(src->gameObject().name(), "temp audio");
    // Clip 1.2 s plus delay 0.5 s is 1.7 s, or 102 ticks, checked at 100 and at 104.
    tick(100);  // 1.67 s
    EXPECT_TRUE(src);
    tick(4);  // past 1.7 s
    EXPECT_FALSE(src);
    zub::stopsoundclip(src);  // gone: nothing happens

    g.mute = true;
    EXPECT_FALSE(zub::playsoundclip("zlong", 1.f, 0.f));
    g.mute = false;
    EXPECT_FALSE(zub::playsoundclip("znothing", 1.f, 0.f));
    EXPECT_TRUE(log.contains("Warning! Sound znothing not found!"));
}

TEST_F(SoundTest, StopSoundClip_StopsAPlayingSource) {
    engine::Ref<engine::AudioSource> src = zub::playsoundclip("zcoin", 1.f, 0.f);
    ASSERT_TRUE(src);
    EXPECT_TRUE(src->isPlaying());
    zub::stopsoundclip(src);
    // The source is read again here, so stopping must end the playback without removing the object
    // on the spot.
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
}  // namespace flow
