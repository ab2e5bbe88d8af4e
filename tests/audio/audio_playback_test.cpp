#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/testing/wav_file.hpp"

// With playback on (SDL's dummy driver here, as in a window without a sound card). Every test
// is its own process, so each opens the device afresh.
using namespace engine;
namespace fs = std::filesystem;
using engine::testkit::writeWav;

namespace {

class AudioPlaybackTest : public AudioFolderTest {
protected:
    AudioPlaybackTest() : AudioFolderTest("audio_playback_test") {}
    void SetUp() override {
        AudioFolderTest::SetUp();
        audio_device::setPlayback(true);
    }
};

// The mixer opens at the first clip's own format, so a mono clip stays mono; samples wait for
// the first play; missing and broken files are still found (and logged) at load.
TEST_F(AudioPlaybackTest, MixerTakesTheClipsFormatAndSamplesWaitForTheFirstPlay) {
    writeWav(root / "audio" / "zclick.wav", 22050, 0.5);
    std::ofstream(root / "audio" / "zbroken.wav") << "RIFF garbage";
    auto clip = AudioClip::load("audio/zclick");
    ASSERT_TRUE(clip->ok());
    ASSERT_TRUE(audio_device::openTried());
    EXPECT_EQ(audio_device::frequency(), 22050);
    EXPECT_EQ(audio_device::outputChannels(), 1);
    EXPECT_EQ(AudioClip::decodedBytes(), 0u);
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_EQ(AudioClip::decodedBytes(), 22050u);  // half a second, two bytes a sample
    EXPECT_NEAR(clip->length(), 0.5, 1e-6);
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(AudioClip::load("audio/zbroken")->ok());
    EXPECT_FALSE(AudioClip::load("audio/zmissing")->ok());
    EXPECT_EQ(errors.size(), 2u);
}

// A long clip in the mixer's format plays from its file: nothing decoded, a channel playing.
TEST_F(AudioPlaybackTest, LongClipsStreamFromTheirFile) {
    writeWav(root / "audio" / "zclick.wav", 8000, 0.1);
    writeWav(root / "audio" / "zloop.wav", 8000, AudioClip::kStreamSeconds + 1);
    writeWav(root / "audio" / "zother.wav", 11025, AudioClip::kStreamSeconds + 1);
    ASSERT_TRUE(AudioClip::load("audio/zclick")->ok());  // opens the mixer at 8 kHz
    auto loop = AudioClip::load("audio/zloop");
    EXPECT_TRUE(loop->streamed());
    EXPECT_EQ(loop->chunk(), nullptr);
    const int ch = loop->startOnMixer(true, 1.f);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(audio_device::playing(ch));
    EXPECT_EQ(AudioClip::decodedBytes(), 0u);
    audio_device::halt(ch);
    EXPECT_FALSE(audio_device::playing(ch));
    // Another rate is converted as it decodes, so it is decoded whole.
    auto other = AudioClip::load("audio/zother");
    EXPECT_FALSE(other->streamed());
    EXPECT_NE(other->chunk(), nullptr);
    EXPECT_TRUE(errors.empty());
}

// Decoded clips stay within the bound: the one played longest ago goes first, never one that a
// channel still plays, and a dropped clip decodes again when played.
TEST_F(AudioPlaybackTest, DecodedClipsStayWithinTheBound) {
    const int rate = 44100;
    const double seconds = 7.0;  // 617,400 bytes, under the streaming length
    const size_t each = static_cast<size_t>(rate * seconds) * 2;
    const int n = static_cast<int>(AudioClip::kDecodedBound / each) + 3;
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < n; ++i) {
        const std::string name = "zvo" + std::to_string(i);
        writeWav(root / "audio" / (name + ".wav"), rate, seconds);
        clips.push_back(AudioClip::load("audio/" + name));
        ASSERT_FALSE(clips.back()->streamed());
    }
    const int ch = clips[0]->startOnMixer(true, 0.f);  // held by a channel throughout
    ASSERT_GE(ch, 0);
    for (int i = 1; i < n; ++i) {
        ASSERT_NE(clips[i]->chunk(), nullptr);
        EXPECT_LE(AudioClip::decodedBytes(), AudioClip::kDecodedBound);
    }
    EXPECT_TRUE(audio_device::playing(ch));
    EXPECT_TRUE(audio_device::chunkPlaying(clips[0]->chunk()));
    EXPECT_EQ(AudioClip::decodedBytes(), (AudioClip::kDecodedBound / each) * each);
    // Clip 1 went first; asked again, it is back and another has gone.
    ASSERT_NE(clips[1]->chunk(), nullptr);
    EXPECT_LE(AudioClip::decodedBytes(), AudioClip::kDecodedBound);
    audio_device::halt(ch);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
