#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

void put32(std::ofstream& o, uint32_t v) {
    o.write(reinterpret_cast<const char*>(&v), 4);
}
void put16(std::ofstream& o, uint16_t v) {
    o.write(reinterpret_cast<const char*>(&v), 2);
}

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
void writeWav(const fs::path& file, int rate, double seconds) {
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, static_cast<uint32_t>(rate));
    put32(o, static_cast<uint32_t>(rate * 2));
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(o, static_cast<uint16_t>((i / 50) % 2 ? 1000 : -1000));
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("audio_clip_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "audio");
        Resources::setRoot(root);
        sink = subscribeLog([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::vector<std::string> errors;
    LogSubscription sink;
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
        errors.clear();
        auto clip = AudioClip::load(key);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->ok());
        EXPECT_EQ(clip->length(), 0.0);
        EXPECT_EQ(clip->chunk(), nullptr);
        EXPECT_EQ(errors.size(), 1u);
    }
}

}  // namespace
