/*
 * Plays movies on a ticking engine and follows each one from play to its completion callback. The
 * callback arrives during a later tick and not inside play or touch, so the tests tick before they
 * look at the completion counter. The last test renders a frame and reads pixels back to see where
 * the caption is drawn.
 */
#include <gtest/gtest.h>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/movie/movie_player.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/resources.hpp"

namespace {

using namespace engine;

// The player belongs to the engine and is only borrowed here, so the pointer is good for as long
// as the engine lives. The completion counter is shared by the callbacks of a test.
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
    // A movie that is not found makes play return false, yet it still puts up the "__movie" object
    // and completes, after 121 ticks instead of 91. A caller that waits for the callback is
    // therefore not left hanging.
    const Case cases[] = {
        {"splash.mp4", true, 91}, {"missing.mp4", false, 121}, {"broken", false, 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        // Left over from the case before, a non-zero count would end the loop below at zero ticks.
        completed = 0;
        // With the time scale at zero, scaled time stands still, so the movie has to run on
        // unscaled time to end at all.
        engine.time().setTimeScale(0);
        EXPECT_EQ(player->play(c.movie, Color::black(), MovieControlMode::Full,
                               MovieScalingMode::AspectFill, [this] { ++completed; }),
                  c.found);
        EXPECT_NE(engine.find("__movie"), nullptr);
        int ticks = 0;
        // The cap turns a callback that never comes into a failed tick count instead of an endless
        // loop.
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
    // The first callback adds 1 and this one adds 10, so the sum tells who ran: 1 is the first
    // alone, 11 is each of them once.
    player->play("splash", Color::black(), MovieControlMode::CancelOnInput, MovieScalingMode::None,
                 [this] { completed += 10; });
    engine.tick();
    EXPECT_EQ(completed, 1);  // replacing a movie ends the first one
    EXPECT_TRUE(player->touch());
    engine.tick();
    EXPECT_EQ(completed, 11);
    // The movie has ended, so there is nothing left to cancel and the touch is not taken.
    EXPECT_FALSE(player->touch());
}

TEST_F(MovieTest, MoviePlayer_CardShowsItsCaptionWhereTheLoadingTitleStands) {
    Resources::setRoot(TEST_RESOURCES_DIR);  // the game's card and the label font
    RenderConfig cfg;
    cfg.width = 320;
    cfg.height = 180;
    auto& rs = engine.addSystem<RenderSystem>(cfg);
    ASSERT_TRUE(rs.ok());
    GameObject* cam = GameObject::create("camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 1.6f;
    ASSERT_TRUE(player->play("splash.mp4", Color::black(), MovieControlMode::CancelOnInput,
                             MovieScalingMode::AspectFill, [this] { ++completed; }));
    ASSERT_FALSE(player->card().caption.empty());
    // The card is set up by play; one tick runs before the frame is drawn and read back.
    engine.tick();
    rs.renderFrame(engine);
    // White letters in the upper half (rows count from the bottom), none in the lower half.
    auto whiteIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < cfg.width; ++x) {
                const Pixel p = rs.readPixel(x, y);
                // The limit of 230 lets slightly blended letter edges count, while the black
                // background does not.
                if (p.r > 230 && p.g > 230 && p.b > 230) ++n;
            }
        return n;
    };
    // With a height of 180 the halves are rows 90 to 179 and rows 0 to 89, since the end row is
    // left out.
    EXPECT_GT(whiteIn(cfg.height / 2, cfg.height), 50);
    EXPECT_EQ(whiteIn(0, cfg.height / 2), 0);
}

}  // namespace
