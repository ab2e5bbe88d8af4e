/*
 * Checks clip playback at two levels: the plain arithmetic that turns a position into a frame, and
 * an animator driven by engine ticks that shows those frames on a sprite. The first level needs no
 * engine and works on clips built in memory. The second uses a fixture that loads atlases, then a
 * clip library, then makes one object with a sprite and an animator; its tests start a clip, tick
 * the engine and compare the frames recorded after each tick. The parsing tests feed JSON text and
 * look in the captured log for the file and the place of the fault.
 */
#include "engine/toolkit/sprite_animator.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/toolkit_system.hpp"
#include "toolkit_fixture.hpp"

using engine::Clip;
using engine::ClipLibrary;
using engine::ClipWrap;
using engine::SpriteAnimator;
using engine::testkit::LogCapture;

namespace {

// The frames are left blank because frameAt and finishedAt are tested on their number alone. The
// loop start matters only to LoopSection.
Clip clipOf(ClipWrap wrap, int frames, int loopStart = 0) {
    Clip c;
    c.wrap = wrap;
    c.loopStart = loopStart;
    c.frames.resize(frames);
    return c;
}

// Positions count in frames. Ping-pong over 4 frames repeats every 6 positions because the end
// frames are not doubled, so position 6 is frame 0 again; with one frame that period would be 0,
// hence its own case. A section of 5 frames looping from 2 repeats its last 3, so position 5 gives
// 2 + (5 - 2) % 3 = 2.
TEST(ClipFrames, SequenceOfEveryWrapMode) {
    struct Case {
        const char* name;
        Clip clip;
        std::vector<int> expected;  // frame at positions 0, 1, 2, ...
    } cases[] = {
        {"loop", clipOf(ClipWrap::Loop, 3), {0, 1, 2, 0, 1, 2, 0}},
        {"once", clipOf(ClipWrap::Once, 3), {0, 1, 2, 2, 2}},
        {"pingpong", clipOf(ClipWrap::PingPong, 4), {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {"pingpong of one", clipOf(ClipWrap::PingPong, 1), {0, 0, 0}},
        {"loopsection", clipOf(ClipWrap::LoopSection, 5, 2), {0, 1, 2, 3, 4, 2, 3, 4, 2}},
        {"loopsection from 0", clipOf(ClipWrap::LoopSection, 3, 0), {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t p = 0; p < c.expected.size(); ++p)
            EXPECT_EQ(c.clip.frameAt(double(p)), c.expected[p]) << p;
    }
    // An empty clip has no frame to show, so the answer is -1 and not an index.
    EXPECT_EQ(clipOf(ClipWrap::Loop, 0).frameAt(3), -1);
    const Clip once = clipOf(ClipWrap::Once, 3);
    // The last frame gets its full time: at 2.9 frame 2 is still showing, and the clip ends at 3.
    EXPECT_FALSE(once.finishedAt(2.9));
    EXPECT_TRUE(once.finishedAt(3));
    EXPECT_FALSE(clipOf(ClipWrap::Loop, 3).finishedAt(100));
}

class AnimatorTest : public tk::ToolkitTest {
protected:
    // Atlases are loaded before the clips because parsing a clip looks up its pictures at once and
    // logs those it cannot find.
    void SetUp() override {
        ToolkitTest::SetUp();
        eng.addSystem<engine::ToolkitSystem>();
        loadAtlases();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointers below without checking them.
        ASSERT_TRUE(ClipLibrary::load("animations/demo_clips"));
        go = engine::GameObject::create("clip");
        sprite = go->addComponent<engine::Sprite>();
        anim = go->addComponent<SpriteAnimator>();
        anim->library = "demo_clips";
    }
    // Frames shown after each of `ticks` ticks.
    std::vector<int> run(int ticks) {
        // The first entry is the frame after one tick, not the frame shown when the clip started.
        std::vector<int> out;
        for (int i = 0; i < ticks; ++i) {
            eng.tick();
            out.push_back(anim->currentFrame());
        }
        return out;
    }
    engine::GameObject* go = nullptr;
    engine::Sprite* sprite = nullptr;
    SpriteAnimator* anim = nullptr;
};

// Converting a double that an int cannot hold is undefined in C++, and that covers 1e300, infinity
// and NaN. The position therefore has to be bounded before any cast, and each wrap mode must still
// give a frame from 0 to 3.
TEST(ClipFrames, PositionsBeyondAnyRunStayInRange) {
    for (ClipWrap wrap : {ClipWrap::Loop, ClipWrap::Once, ClipWrap::PingPong, ClipWrap::LoopSection}) {
        const Clip c = clipOf(wrap, 4, 1);
        for (double pos : {1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
            SCOPED_TRACE(pos);
            const int f = c.frameAt(pos);
            EXPECT_GE(f, 0);
            EXPECT_LT(f, 4);
        }
    }
}

// At 60 ticks per second the position after n ticks is n * fps / 60. At 30 fps tick 7 is position
// 3.5, frame 3, and tick 8 is position 4, which wraps to frame 0.
TEST_F(AnimatorTest, AdvancesByScaledTimeAtTheClipRate) {
    struct Case {
        const char* clip;
        float fps;  // 0: the clip's own
        std::vector<int> frames;
    } cases[] = {
        {"cycle", 0, {0, 1, 1, 2, 2, 3, 3, 0}},               // 30 fps: a frame every 2 ticks
        {"cycle", 60, {1, 2, 3, 0, 1}},                       // every tick
        {"cycle", 15, {0, 0, 0, 1, 1, 1, 1, 2}},              // every 4 ticks
        {"bounce", 0, {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 1}},  // 15 fps ping-pong
        {"intro", 0, {1, 2, 3, 2, 3, 2}},                     // 60 fps, loops from frame 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clip << " at " << c.fps);
        // Restarts from frame 0 even if the same clip is playing, which play would not do; the
        // first three cases all use cycle.
        ASSERT_TRUE(anim->playFromFrame(c.clip, 0));
        if (c.fps > 0) anim->setClipFps(c.fps);
        EXPECT_EQ(run(static_cast<int>(c.frames.size())), c.frames);
    }
    EXPECT_EQ(sprite->picture, "f2");
    // The 15 fps set for cycle has not carried over: intro runs at its own rate.
    EXPECT_EQ(anim->clipFps(), 60.f);
}

// Play shows the first frame at once, without waiting for a tick. After setFrame(3) the position
// is 3.0, so the next two ticks give 3.5 and 4.0: frame 3, then a wrap to 0.
TEST_F(AnimatorTest, ShowsFramesOnTheSprite) {
    ASSERT_TRUE(anim->play("cycle"));
    EXPECT_EQ(sprite->picture, "f0");
    EXPECT_EQ(anim->frameCount(), 4);
    run(2);
    EXPECT_EQ(sprite->picture, "f1");
    EXPECT_EQ(sprite->spriteCollection()->name(), "demo_b");
    anim->setFrame(3);
    EXPECT_EQ(sprite->picture, "f3");
    EXPECT_EQ(run(2), (std::vector<int>{3, 0}));
}

TEST_F(AnimatorTest, PauseResumeStopAndPlayRules) {
    ASSERT_TRUE(anim->play("cycle"));
    run(2);
    anim->pause();
    EXPECT_FALSE(anim->isPlaying());
    // The round brackets make six elements of value 1; curly ones would make the two elements 6
    // and 1.
    EXPECT_EQ(run(6), (std::vector<int>(6, 1)));
    anim->resume();
    // Pausing keeps the position, here 1.0, so the two ticks reach 1.5 and 2.0.
    EXPECT_EQ(run(2), (std::vector<int>{1, 2}));
    anim->pause();
    anim->play();  // play continues a paused clip
    EXPECT_EQ(run(2), (std::vector<int>{2, 3}));
    anim->play("cycle");  // the clip already playing is not restarted
    EXPECT_EQ(anim->currentFrame(), 3);
    anim->stop();
    EXPECT_EQ(run(4), (std::vector<int>(4, 3)));  // stop keeps the frame on show
    anim->play();                                 // and play starts again from the first frame
    EXPECT_EQ(anim->currentFrame(), 0);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheClip) {
    ASSERT_TRUE(anim->play("cycle"));
    eng.time().setTimeScale(0);
    EXPECT_EQ(run(10), (std::vector<int>(10, 0)));
    // At half speed a 30 fps clip moves a quarter frame per tick, so frame 1 comes on the fourth
    // tick. An earlier change would mean that time had built up while the scale was 0.
    eng.time().setTimeScale(0.5f);
    EXPECT_EQ(run(4), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(AnimatorTest, OnceClipCompletesOnItsLastFrame) {
    int calls = 0;
    std::string completedClip;
    anim->onCompleted = [&](SpriteAnimator&, const Clip& c) {
        ++calls;
        completedClip = c.name;
    };
    ASSERT_TRUE(anim->play("once"));
    // The position reaches 3 on tick 6, which completes the clip. The two ticks after it check
    // that the callback does not fire again.
    EXPECT_EQ(run(8), (std::vector<int>{0, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completedClip, "once");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(sprite->picture, "f2");
}

TEST_F(AnimatorTest, InactiveObjectDoesNotAdvance) {
    ASSERT_TRUE(anim->play("cycle"));
    go->setActive(false);
    // Four ticks would have brought an active clip to frame 2.
    run(4);
    go->setActive(true);
    EXPECT_EQ(anim->currentFrame(), 0);
}

TEST_F(AnimatorTest, MissingClipOrLibraryIsLogged) {
    LogCapture log;
    EXPECT_FALSE(anim->play("ghost"));
    EXPECT_TRUE(log.contains("clip 'ghost' not found in library 'demo_clips'"));
    EXPECT_EQ(anim->currentFrame(), -1);
    EXPECT_EQ(anim->frameCount(), 0);
    // Changing the name must trigger a new lookup; an animator that held on to demo_clips would
    // still find cycle.
    anim->library = "nolib";
    EXPECT_FALSE(anim->play("cycle"));
    EXPECT_TRUE(log.contains("no clip library"));
    EXPECT_FALSE(ClipLibrary::load("animations/none"));
    EXPECT_TRUE(log.contains("'animations/none' not found"));
}

// Places are paths into the JSON with indices from 0. The rate 3e38 is a readable number but
// refused as a rate, while 1e400 overflows a double and already fails as JSON. A loopStart of 2 is
// refused for two frames, whose last index is 1.
TEST(ClipLibraryParse, MalformedFilesAreRefusedNamingFileAndPlace) {
    struct Case {
        const char* json;
        const char* place;
    } cases[] = {
        {R"({"name": "x", "clips": [})", "invalid JSON at byte"},
        {R"({"clips": []})", "name"},
        {R"({"name": "x"})", "clips"},
        {R"({"name": "x", "clips": [{"fps": 3, "frames": []}]})", "clips[0].name"},
        {R"({"name": "x", "clips": [{"name": "c", "frames": ["a"]}, {"name": "d", "fps": -1, "frames": []}]})",
         "clips[1].fps"},
        {R"({"name": "x", "clips": [{"name": "c", "fps": 3e38, "frames": ["a"]}]})", "clips[0].fps"},
        {R"({"name": "x", "clips": [{"name": "c", "fps": 1e400, "frames": ["a"]}]})",
         "invalid JSON"},
        {R"({"name": "x", "clips": [{"name": "c", "wrap": "bounce", "frames": []}]})",
         "clips[0].wrap"},
        {R"({"name": "x", "clips": [{"name": "c"}]})", "clips[0].frames"},
        {R"({"name": "x", "clips": [{"name": "c", "frames": ["a", 7]}]})", "clips[0].frames[1]"},
        {R"({"name": "x", "clips": [{"name": "c", "wrap": "loopsection", "loopStart": 2, "frames": ["a", "b"]}]})",
         "clips[0].loopStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so errors[0] comes from this parse.
        LogCapture log;
        EXPECT_FALSE(ClipLibrary::parse(c.json, "animations/bad.json"));
        ASSERT_FALSE(log.errors.empty());
        EXPECT_NE(log.errors[0].find("animations/bad.json"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.place), std::string::npos) << log.errors[0];
    }
}

TEST_F(AnimatorTest, UnresolvedFramesAreLoggedAndShowNothing) {
    LogCapture log;
    // The capture has to exist by now, since the missing pictures are reported while parsing.
    // Frame 2 names its atlas, so f1 is not looked for in demo_b, where it lies.
    auto lib = ClipLibrary::parse(
        R"({"name": "holes", "clips": [{"name": "c", "fps": 60, "frames": ["f0", "ghost", {"sprite": "f1", "atlas": "demo_a"}]}]})",
        "animations/holes.json");
    ASSERT_TRUE(lib);
    EXPECT_TRUE(log.contains("animations/holes.json: clip 'c' frame 1: picture 'ghost' not found"));
    EXPECT_TRUE(log.contains("frame 2: picture 'f1' not found in atlas 'demo_a'"));
    anim->setLibrary(lib);
    ASSERT_TRUE(anim->play("c"));
    EXPECT_TRUE(sprite->definition());
    // One tick at 60 fps moves to frame 1. The unresolved frame keeps its place in the clip, so
    // the timing holds and the sprite is blank for that frame.
    eng.tick();
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_FALSE(sprite->definition());
}

}  // namespace
