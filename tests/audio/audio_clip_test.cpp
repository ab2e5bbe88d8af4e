/*
 * Checks how AudioClip finds, measures and rejects sound files while playback is off. The fixture
 * gives each test its own resource folder and collects logged error lines in errors. Tests write
 * files under root / "audio" and load them by key, without the extension. The later tests compare
 * the length read from a WAV header with the one the decoder reports.
 */
#include <gtest/gtest.h>
#include "engine/testing/wav_file.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_fixture.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using engine::testkit::writeWav;

class AudioClipTest : public AudioFolderTest {
protected:
    AudioClipTest() : AudioFolderTest("audio_clip_test") {}
};

TEST_F(AudioClipTest, AudioClip_LoadsWavFromResourceKeyWithItsLength) {
    writeWav(root / "audio" / "zclick.wav", 22050, 0.5);
    auto clip = AudioClip::load("audio/zclick");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->ok());
    EXPECT_EQ(clip->name(), "audio/zclick");
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioClipTest, AudioClip_PrefersWavOverOgg) {
    writeWav(root / "audio" / "zloop.wav", 22050, 0.25);
    // Deliberately unreadable: had the ogg been picked, the clip would not be ok, so a good clip
    // of 0.25 seconds shows that the wav won.
    std::ofstream(root / "audio" / "zloop.ogg") << "not an ogg stream";
    auto clip = AudioClip::load("audio/zloop");
    EXPECT_TRUE(clip->ok());
    EXPECT_NEAR(clip->length(), 0.25, 0.01);
}

TEST_F(AudioClipTest, AudioClip_BadFilesGiveSilentClipAndOneErrorLine) {
    std::ofstream(root / "audio" / "zbroken.wav") << "RIFF garbage";
    std::ofstream(root / "audio" / "zbadogg.ogg") << "OggS but not really";
    const char* keys[] = {"audio/zmissing", "audio/zbroken", "audio/zbadogg", "audio/../secret",
                          ""};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // Emptied for each key, so the count of one below applies to that key alone and not to the
        // sum.
        errors.clear();
        auto clip = AudioClip::load(key);
        // A failed load still returns a clip object, one with zero length and no samples.
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->ok());
        EXPECT_EQ(clip->length(), 0.0);
        EXPECT_EQ(clip->chunk(), nullptr);
        EXPECT_EQ(errors.size(), 1u);
    }
}

}  // namespace

namespace {

// A PCM WAV of `frames` frames with an extra chunk before the data, as some tools write.
void writePcm(const fs::path& file, int rate, int channels, int bits, uint32_t frames,
              bool listChunk) {
    std::ofstream o(file, std::ios::binary);
    // Copies the value's bytes as they lie in memory, which matches WAV's little-endian fields
    // only on a little-endian host.
    auto put32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    // block is the size of one frame over all channels: 2 channels of 16 bits make 4 bytes, so
    // 22050 frames take 88200 bytes.
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8), bytes = frames * block;
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. The extra chunk adds an 8-byte header and 6 bytes of content.
    put32(36 + bytes + (listChunk ? 14 : 0));
    o.write("WAVEfmt ", 8);
    put32(16);
    // Format tag 1 marks uncompressed PCM.
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate) * block);
    put16(static_cast<uint16_t>(block));
    put16(static_cast<uint16_t>(bits));
    if (listChunk) {
        o.write("LIST", 4);
        // The size field says 5 although 6 bytes follow. A reader that skips only the stated size
        // lands on the pad byte and misses the data chunk.
        put32(5);  // odd: padded to 6
        o.write("abcde\0", 6);
    }
    o.write("data", 4);
    put32(bytes);
    // The sample values are an arbitrary pattern; only their number matters for the length.
    for (uint32_t i = 0; i < bytes; ++i)
        o.put(static_cast<char>(i * 7));
}

}  // namespace

// Without playback a clip keeps only its length, read from the header: it must be the length
// the decoder would give, or timings that wait for a sound would shift.
TEST_F(AudioClipTest, AudioClip_HeaderLengthMatchesTheDecodedOne) {
    struct Case {
        int rate, channels, bits;
        uint32_t frames;
        bool listChunk;
    } cases[] = {{44100, 1, 16, 44100, false}, {44100, 2, 16, 22050, true},
                 {44100, 1, 8, 12345, true},   {22050, 1, 16, 11025, false},
                 {48000, 2, 16, 4800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " +
                     std::to_string(c.bits) + " bit");
        // Every case overwrites the same file, and neighbouring cases differ in length, so the
        // last check also shows that load does not hand back the previous case's clip.
        const fs::path file = root / "audio" / "zcase.wav";
        writePcm(file, c.rate, c.channels, c.bits, c.frames, c.listChunk);
        auto header = audio_device::wavSeconds(file);
        ASSERT_TRUE(header.has_value());
        EXPECT_DOUBLE_EQ(*header, static_cast<double>(c.frames) / c.rate);
        audio_device::Decoded d = audio_device::decode(file, nullptr);
        ASSERT_NE(d.chunk, nullptr);
        // The decoded chunk belongs to the caller and is released here; only the length in d is
        // used afterwards.
        audio_device::freeChunk(d.chunk);
        // Allows one frame of difference between decoder and header, plus a little for
        // floating-point rounding.
        EXPECT_NEAR(*header, d.seconds, 1.0 / c.rate + 1e-9);
        auto clip = AudioClip::load("audio/zcase");
        EXPECT_TRUE(clip->ok());
        EXPECT_EQ(clip->chunk(), nullptr);  // no playback: no samples held
        EXPECT_DOUBLE_EQ(clip->length(), *header);
    }
    EXPECT_TRUE(errors.empty());
}

// Files the header reader does not take (not RIFF, a data chunk before its format) go to the
// decoder, which reports them as before.
TEST_F(AudioClipTest, AudioClip_HeadersItCannotReadGoToTheDecoder) {
    // Streaming a character pointer stops at the first zero byte, so the file ends up as "RIFF"
    // and one more byte, too short for a header.
    std::ofstream(root / "audio" / "zshort.wav") << "RIFF\x04\0\0\0WAVE";
    EXPECT_FALSE(audio_device::wavSeconds(root / "audio" / "zshort.wav").has_value());
    // A file that does not exist also gives an empty result, not an error.
    EXPECT_FALSE(audio_device::wavSeconds(root / "audio" / "znone.wav").has_value());
    auto clip = AudioClip::load("audio/zshort");
    EXPECT_FALSE(clip->ok());
    // Exactly one line is expected after all the calls above, so the header reader must stay quiet
    // about files it declines.
    EXPECT_EQ(errors.size(), 1u);
}
