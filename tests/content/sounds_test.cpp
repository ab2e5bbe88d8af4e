#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/resources.hpp"
#include "state/g.hpp"

namespace {

class Sounds : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::setRoot(TEST_RESOURCES_DIR); }
    engine::Engine engine;
};

TEST_F(Sounds, EveryListedSoundDecodesWithALength) {
    std::vector<std::string> names = g.sfxnames;
    names.push_back("zfadescreen");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::load("audio/" + name);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->ok());
        EXPECT_GT(clip->length(), 0.0);
    }
}

TEST_F(Sounds, MusicLoopsLastHalfAMinuteToAMinute) {
    for (const char* name : {"zloop", "zloop1", "zloop2", "zloop3", "zloop4", "zloop5", "zloop6"}) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::load(std::string("audio/") + name);
        EXPECT_GE(clip->length(), 30.0);
        EXPECT_LE(clip->length(), 60.0);
    }
}

}  // namespace
