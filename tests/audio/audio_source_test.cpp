/*
 * Drives a real Engine with one AudioSource and measures playback by counting ticks, not by
 * listening. The expected numbers rest on 60 ticks per second, so a clip length in seconds turns
 * into an exact tick count. A test typically gives the source a silent clip of known length,
 * starts it, advances the engine and reads isPlaying, time or oneShotCount. AudioListener is
 * reached through static calls, so the fixture sets its volume and pause state before a test and
 * clears the pause again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addSystem<AudioSystem>(AudioConfig{false});
        source = GameObject::create("sfx")->addComponent<AudioSource>();
        AudioListener::setVolume(1.f);
        AudioListener::setPaused(false);
    }
    void TearDown() override { AudioListener::setPaused(false); }

    // Ticks until the source stops playing; -1 when it still plays after `limit` ticks.
    int ticksUntilSilent(int limit = 600) {
        // Ticks before it reads, so the smallest result is 1, even when the source was already
        // silent at the call. The default limit of 600 ticks is 10 seconds.
        for (int i = 1; i <= limit; ++i) {
            engine.tick();
            if (!source->isPlaying()) return i;
        }
        return -1;
    }

    // GoogleTest builds a new fixture object for each test, so no voice carries over from one test
    // to the next.
    Engine engine;
    // Not owned here: the fixture never deletes it.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AudioSource_PlayEndsAfterClipLengthDelayAndPitch) {
    struct Case {
        const char* name;
        double length;
        float delay;
        float pitch;
        // Worked out as (delay + length / pitch) * 60. The delayed row gives (0.3 + 1.2) * 60 =
        // 90, and double pitch gives 1.0 / 2 * 60 = 30.
        int ticks;  // ticks after the call until isPlaying reads false
    } cases[] = {
        {"one second", 1.0, 0.f, 1.f, 60},
        {"0.3 s delay + 1.2 s clip", 1.2, 0.3f, 1.f, 90},
        {"double pitch halves the time", 1.0, 0.f, 2.f, 30},
        {"zero-length clip ends on the first tick", 0.0, 0.f, 1.f, 1},
        {"negative delay counts as none", 0.5, -1.f, 1.f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->clip = AudioClip::silence("c", c.length);
        source->pitch = c.pitch;
        source->playDelayed(c.delay);
        EXPECT_TRUE(source->isPlaying()) << "a scheduled voice counts as playing";
        EXPECT_EQ(ticksUntilSilent(), c.ticks);
        source->pitch = 1.f;
    }
}

TEST_F(AudioSourceTest, AudioSource_DelayedVoiceHoldsTimeAtZeroUntilItStarts) {
    source->clip = AudioClip::silence("c", 2.0);
    source->playDelayed(0.5f);
    // 30 ticks is 0.5 s, which uses up the delay exactly, so the clip has not advanced yet. The
    // next 30 ticks all count towards its time.
    engine.runTicks(30);
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    engine.runTicks(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5);
}

TEST_F(AudioSourceTest, AudioSource_LoopGoesOnAndEndsAfterLoopTurnedOff) {
    source->clip = AudioClip::silence("loop", 0.5);
    source->loop = true;
    source->play();
    engine.runTicks(200);
    EXPECT_TRUE(source->isPlaying());
    // 200 ticks is 3.333 s: six whole passes of 0.5 s and 0.333 s into the seventh, so time is the
    // position within the pass and not the total played.
    EXPECT_NEAR(source->time(), std::fmod(200 / 60.0, 0.5), 1e-4);
    // Clearing loop during playback lets the current pass finish; it does not cut the voice.
    source->loop = false;
    int ticks = ticksUntilSilent();
    // 200 ticks is 3.333 s: 0.1667 s remain of the current pass.
    EXPECT_EQ(ticks, 10);
}

TEST_F(AudioSourceTest, AudioSource_TwoLoopsOnTwoSourcesPlayTogether) {
    auto* other = GameObject::create("music2")->addComponent<AudioSource>();
    source->clip = AudioClip::silence("a", 1.0);
    other->clip = AudioClip::silence("b", 1.0);
    source->loop = other->loop = true;
    source->play();
    // The head start of 20 ticks gives the two loops different positions, so a shared clock would
    // show up in the checks below.
    engine.runTicks(20);
    other->play();
    engine.runTicks(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // The position must have wrapped to zero; a value just under 1.0 would fail here.
    EXPECT_NEAR(source->time(), 0.0f, 1e-4);  // 120 ticks = 2 whole passes
    EXPECT_NEAR(other->time(), 100 / 60.f - 1.f, 1e-4);
}

TEST_F(AudioSourceTest, AudioSource_OneShotsOverlapAndEachEndsOnItsOwn) {
    auto shortClip = AudioClip::silence("zcoin", 0.25);
    auto longClip = AudioClip::silence("zbonus", 1.0);
    source->playOneShot(shortClip, 0.5f);
    source->playOneShot(shortClip, 0.5f);
    source->playOneShot(longClip, 1.f);
    EXPECT_EQ(source->oneShotCount(), 3);
    // 15 ticks is 0.25 s, so both short voices end together. The same clip played twice counts as
    // two voices, and one remaining one-shot is enough for isPlaying.
    engine.runTicks(15);
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    // A main voice started meanwhile does not cut the one-shot.
    source->clip = AudioClip::silence("m", 2.0);
    source->play();
    EXPECT_EQ(source->oneShotCount(), 1);
    // 15 + 45 ticks is 1.0 s, the length of the long one-shot. The main voice has played only 0.75
    // s of its 2.0 s.
    engine.runTicks(45);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudioSource_PauseHoldsTimeAndStopEndsEverything) {
    source->clip = AudioClip::silence("c", 1.0);
    source->play();
    source->playOneShot(AudioClip::silence("o", 1.0));
    engine.runTicks(30);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // 100 ticks is more than the 30 that were left, so a voice that ran on while paused would have
    // ended.
    engine.runTicks(100);
    EXPECT_NEAR(source->time(), 0.5f, 1e-5);
    source->unpause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(ticksUntilSilent(), 30);

    source->play();
    source->playOneShot(AudioClip::silence("o", 1.0));
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioSourceTest, AudioListener_PauseHoldsEverySourceAndVolumeIsClamped) {
    source->clip = AudioClip::silence("c", 1.0);
    source->play();
    AudioListener::setPaused(true);
    engine.runTicks(120);
    // Unlike a pause on the source itself, a listener pause leaves isPlaying true while time
    // stands still. After it is lifted the full 60 ticks remain.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    AudioListener::setPaused(false);
    EXPECT_EQ(ticksUntilSilent(), 60);

    // Pairs of value set and value read back: the range is 0 to 1, so 1.5 reads as 1 and -2 reads
    // as 0.
    const std::pair<float, float> volumes[] = {{0.f, 0.f}, {0.4f, 0.4f}, {1.5f, 1.f}, {-2.f, 0.f}};
    for (auto [in, out] : volumes) {
        AudioListener::setVolume(in);
        EXPECT_FLOAT_EQ(AudioListener::volume(), out) << in;
    }
    AudioListener::setVolume(1.f);
}

TEST_F(AudioSourceTest, AudioSource_DisabledOrInactiveSourceStopsAndRefusesToPlay) {
    source->clip = AudioClip::silence("c", 1.0);
    source->loop = true;
    source->play();
    // The clip loops and would not end by itself, so the silence must come from the deactivation.
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_FALSE(source->isPlaying());
    // The object is active again for the second half, so only the component's own enabled flag can
    // stop the voice.
    source->gameObject().setActive(true);
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudioSource_PlayWithoutClipDoesNothing) {
    // Relies on SetUp leaving clip unset. A null clip must be ignored by both ways of starting a
    // sound.
    source->play();
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
