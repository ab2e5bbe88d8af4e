/*
 * Checks the generated WAV files and the name rule that picks out voice lines. The Sounds fixture
 * loads clips through the engine, while the other tests read raw samples with soundgen and measure
 * them with the small helpers below. Levels are mostly compared with the sound's own rms or peak,
 * so loud and quiet sounds meet the same limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine.hpp"
#include "engine/scene/resources.hpp"
#include "state/g.hpp"
#include "tools/audio/recipes.hpp"
#include "tools/audio/synth.hpp"

namespace {

// Works on a copy, so the shared list in g is not changed. The two added names must not be in that
// list already: a repeated name would fail the test for identical files.
std::vector<std::string> allSoundNames() {
    std::vector<std::string> names = g.sfxnames;
    names.push_back("zfadescreen");
    names.push_back("zpopup2");
    return names;
}

std::filesystem::path soundFile(const std::string& name) {
    return std::filesystem::path(TEST_RESOURCES_DIR) / "audio" / (name + ".wav");
}

soundgen::Buffer samplesOf(const std::string& name) {
    return soundgen::readWav(soundFile(name));
}

// The buffer must not be empty, or this divides zero by zero; the tests assert that before they
// call it. The same holds for rms.
double mean(const soundgen::Buffer& b) {
    double s = 0;
    for (float x : b)
        s += x;
    return s / static_cast<double>(b.size());
}

double rms(const soundgen::Buffer& b) {
    double s = 0;
    for (float x : b)
        s += static_cast<double>(x) * x;
    return std::sqrt(s / static_cast<double>(b.size()));
}

// Looks at magnitudes, so a negative swing counts like a positive one. An empty buffer gives 0.
float peak(const soundgen::Buffer& b) {
    float m = 0;
    for (float x : b)
        m = std::max(m, std::fabs(x));
    return m;
}

// One-pole stages: gentle, but enough to tell where most of a sound's energy lies.
soundgen::Buffer lowPassed(soundgen::Buffer b, double hz, int stages) {
    // The filter works in place on b, which is a by-value copy, so the caller can still compare
    // with the unfiltered samples.
    for (int s = 0; s < stages; ++s)
        soundgen::lowPass(b, hz);
    return b;
}

soundgen::Buffer highPassed(soundgen::Buffer b, double hz, int stages) {
    for (int s = 0; s < stages; ++s)
        soundgen::highPass(b, hz);
    return b;
}

// The helicopter repeats like the music but is no music loop, so the length test has a list of its
// own without it.
const char* const kLoops[] = {"zloop",  "zloop1", "zloop2", "zloop3",
                              "zloop4", "zloop5", "zloop6", "zhelicopter"};

class Sounds : public ::testing::Test {
protected:
    // Clip names such as "audio/zloop" are resolved against this root, so it must be set before
    // the first load.
    void SetUp() override { engine::Resources::setRoot(TEST_RESOURCES_DIR); }
    engine::Engine engine;
};

TEST_F(Sounds, EveryListedSoundDecodesWithALength) {
    for (const std::string& name : allSoundNames()) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::load("audio/" + name);
        // Stops here on a failed load, since the next lines dereference the clip.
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

// Each name is a different event in the game; two names sharing one file means one of them
// fell through to another's recipe.
TEST(GeneratedSounds, NoTwoSoundsAreTheSameFile) {
    std::map<std::string, std::string> owner;  // file bytes to the first name with them
    for (const std::string& name : allSoundNames()) {
        std::ifstream in(soundFile(name), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        // When the bytes are already a key, emplace leaves the map alone and returns the existing
        // entry, so it->second names the earlier sound in the message.
        auto [it, fresh] = owner.emplace(std::move(bytes), name);
        EXPECT_TRUE(fresh) << name << " is the same file as " << it->second;
    }
}

TEST(GeneratedSounds, LoopsCarryNoOffsetOrRumble) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        soundgen::Buffer b = samplesOf(name);
        ASSERT_FALSE(b.empty());
        EXPECT_LT(std::fabs(mean(b)), 0.002);
        // What a two-stage 20 Hz low-pass lets through: leakage of the bass, not a level.
        EXPECT_LT(rms(lowPassed(b, 20, 2)), 0.1 * rms(b));
    }
}

TEST(GeneratedSounds, LoopsJoinAtTheirSeam) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        soundgen::Buffer b = samplesOf(name);
        ASSERT_GT(b.size(), 2u);
        // On repeat the last sample is followed by the first; a jump above a twentieth of the
        // loop's rms would fail.
        EXPECT_LT(std::fabs(b.back() - b.front()), 0.05 * rms(b));
    }
}

TEST(GeneratedSounds, VoiceLinesFadeInAndEndSoonAfterTheLastWord) {
    // Counted so that the test cannot pass by finding no voice lines at all.
    int lines = 0;
    for (const std::string& name : allSoundNames()) {
        if (!soundgen::isVoiceLine(name)) continue;
        SCOPED_TRACE(name);
        ++lines;
        soundgen::Buffer b = samplesOf(name);
        ASSERT_GT(b.size(), 100u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_LT(std::fabs(b[i]), 0.005f) << "sample " << i;
        // Samples within one percent of the loudest one count as silence.
        const float quiet = 0.01f * peak(b);
        size_t trailing = 0;
        // Walks back from the last sample. The size check ends the walk when the whole buffer is
        // silent, where peak and quiet are both 0.
        while (trailing < b.size() && std::fabs(b[b.size() - 1 - trailing]) <= quiet)
            ++trailing;
        // Samples divided by the rate give seconds: at most 50 ms of silence may follow the last
        // word.
        EXPECT_LE(static_cast<double>(trailing) / soundgen::kRate, 0.05);
        EXPECT_EQ(b.back(), 0.f);
    }
    EXPECT_EQ(lines, 91);  // every "zvo" name but "zvoidball", and "zwitch"
}

TEST(GeneratedSounds, DinoStepIsAudibleOnSmallSpeakers) {
    soundgen::Buffer b = samplesOf("zdinostep");
    ASSERT_FALSE(b.empty());
    // A phone speaker plays little below 150 Hz: a pure low sine scores about 0.05 here.
    EXPECT_GT(rms(highPassed(b, 150, 3)), 0.15 * rms(b));
}

TEST(SoundRecipes, VoiceLinesAreKnownByTheirExactNames) {
    // The false cases are near misses: a group digit outside 1 to 5, a word other than lose or
    // happy, a missing or zero number, and characters after the number. "zvobounce" needs a number
    // or "duck" behind it.
    const struct {
        const char* name;
        bool voice;
    } cases[] = {
        {"zvo1lose16", true},  {"zvo5happy2", true},    {"zvo3lose6", true}, {"zvobounce35", true},
        {"zvobounce1", true},  {"zvobounceduck", true}, {"zwitch", true},    {"zvoidball", false},
        {"zwitchfly", false},  {"zpopup1", false},      {"zvo1lose", false}, {"zvo6lose1", false},
        {"zvo0happy1", false}, {"zvo1happy1x", false},  {"zvo1sad1", false}, {"zvo1lose0", false},
        {"zvobounce", false},  {"zvobouncex", false},   {"zvo", false},      {"zloop", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(soundgen::isVoiceLine(c.name), c.voice);
    }
}

}  // namespace
