#include <gtest/gtest.h>
#include "engine/testing/wav_file.hpp"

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

using engine::testkit::writeWav;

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
