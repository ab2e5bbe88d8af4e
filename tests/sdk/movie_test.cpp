#include <gtest/gtest.h>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/movie/movie_player.hpp"
#include "engine/scene/resources.hpp"

namespace {

using namespace engine;

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerMovieTypes();
        Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/sdk/fixtures");
        player = &engine.addSystem<MoviePlayer>(sdkCallbacks(engine).queue());
    }
    Engine engine;
    MoviePlayer* player = nullptr;
    int completed = 0;
};

TEST_F(MovieTest, MoviePlayer_PlaysForItsTimeEvenWhilePaused) {
    struct Case {
        const char* movie;
        bool found;
        int ticks;  // until the completion callback
    };
    const Case cases[] = {
        {"splash.mp4", true, 91}, {"missing.mp4", false, 121}, {"broken", false, 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        completed = 0;
        engine.time().setTimeScale(0);
        EXPECT_EQ(player->play(c.movie, Color::black(), MovieControlMode::Full,
                               MovieScalingMode::AspectFill, [this] { ++completed; }),
                  c.found);
        EXPECT_NE(engine.find("__movie"), nullptr);
        int ticks = 0;
        while (!completed && ticks < 1000) {
            engine.tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(engine.find("__movie"), nullptr);
    }
}

TEST_F(MovieTest, MoviePlayer_TouchCancelsOnlyInCancelOnInputMode) {
    player->play("splash", Color::black(), MovieControlMode::Full, MovieScalingMode::None,
                 [this] { ++completed; });
    EXPECT_FALSE(player->touch());
    EXPECT_EQ(player->card().caption, "Head Hopper");
    player->play("splash", Color::black(), MovieControlMode::CancelOnInput, MovieScalingMode::None,
                 [this] { completed += 10; });
    engine.tick();
    EXPECT_EQ(completed, 1);  // replacing a movie ends the first one
    EXPECT_TRUE(player->touch());
    engine.tick();
    EXPECT_EQ(completed, 11);
    EXPECT_FALSE(player->touch());
}

}  // namespace
