/*
 * Steps an engine one tick at a time, feeds its input system scripted replay text or directly
 * queued pointer events, and checks the state it reports after the tick. A replay line begins with
 * the number of the tick it takes effect on, counted from 1, so a script is installed before the
 * first tick. The fixture's engine owns the input system that the tests read through a plain
 * pointer. The multi-touch test builds an engine per case instead, because that setting is passed
 * in when the system is added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/screen.hpp"

using namespace engine;

namespace {

class AppHookProbe : public Behaviour {
    ENGINE_TYPE(AppHookProbe, Behaviour)
    std::vector<std::string> calls;
    // Storing each call as a word lets one vector comparison check both the order and the number
    // of hook calls.
    void onApplicationPause(bool p) override { calls.push_back(p ? "pause" : "unpause"); }
    void onApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "unfocus"); }
};
ENGINE_DEFINE_TYPE(AppHookProbe, "AppHookProbe") {}

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(800, 600);
        // The second config value is the multi-touch switch; the multi-touch test varies it.
        input = &engine.addSystem<InputSystem>(InputConfig{false, true});
    }
    void replay(const char* text) { input->setReplay(InputReplay::parse(text)); }

    Engine engine;
    InputSystem* input = nullptr;
};

// What a frame-sampling caller would record: press edge, frames held (0 without touch) and the
// position of the first touch (NaN without touch).
struct Sample {
    bool click;
    int press;
    float x;
};

TEST_F(InputSystemTest, InputSystem_PressHoldReleaseSampling) {
    replay("1 down 100 150\n2 move 120 150\n4 up\n6 tap 10 20\n");
    // Row i is the state after tick i + 1. Nothing is scripted for tick 3, so the touch stays
    // where tick 2 moved it, and the tap on tick 6 is a touch for that tick alone.
    const Sample want[] = {
        {true, 1, 100},  {false, 2, 120}, {false, 3, 120}, {false, 0, NAN},
        {false, 0, NAN}, {true, 1, 10},   {false, 0, NAN}, {false, 0, NAN},
    };
    int held = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("tick " + std::to_string(i + 1));
        engine.tick();
        // Counts consecutive ticks with a touch: 1, 2, 3, then back to 0 when the pointer lifts on
        // tick 4.
        held = input->touchCount() > 0 ? held + 1 : 0;
        float x = input->touchCount() > 0 ? input->pointerPosition().x : NAN;
        EXPECT_EQ(input->pointerPressed(), want[i].click);
        EXPECT_EQ(held, want[i].press);
        // NaN compares unequal even to itself, so rows without a touch need isnan instead of a
        // float comparison.
        if (std::isnan(want[i].x)) {
            EXPECT_TRUE(std::isnan(x));
        } else {
            EXPECT_FLOAT_EQ(x, want[i].x);
        }
    }
}

TEST_F(InputSystemTest, InputSystem_ScreenPositionHasYUp) {
    replay("1 down 100 150\n");
    engine.tick();
    EXPECT_EQ(input->pointerWindowPosition(), Vec2(100, 150));
    // Window y runs down from the top, screen y up from the bottom: 600 - 150 = 450.
    EXPECT_EQ(input->pointerPosition(), Vec2(100, 450));
}

TEST_F(InputSystemTest, InputSystem_ReleaseEdgeAndDownUpInOneTick) {
    input->queuePointerDown({5, 5});
    input->queuePointerUp();
    engine.tick();
    EXPECT_TRUE(input->pointerPressed());
    EXPECT_TRUE(input->pointerHeld()) << "a tap within one tick is held for that tick";
    // The release edge is put off to the next tick, so a caller sampling once per tick sees the
    // press, the hold and the release separately.
    EXPECT_FALSE(input->pointerReleased());
    engine.tick();
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_FALSE(input->pointerHeld());
    engine.tick();
    EXPECT_FALSE(input->pointerReleased());
}

TEST_F(InputSystemTest, InputSystem_KeyEdges) {
    replay("2 keydown escape\n4 keyup escape\n6 key space\n");
    struct Row {
        bool pressed, held, released;
    };
    // One row per tick from 1 to 5; the key goes down on tick 2 and up on tick 4.
    const Row esc[] = {{false, false, false},
                       {true, true, false},
                       {false, true, false},
                       {false, false, true},
                       {false, false, false}};
    for (const Row& r : esc) {
        engine.tick();
        SCOPED_TRACE("tick " + std::to_string(engine.time().frameCount()));
        // The script only sends escape, so reading the press through kBackKey also ties that
        // constant to the Escape key.
        EXPECT_EQ(input->keyPressed(kBackKey), r.pressed);
        EXPECT_EQ(input->keyHeld(Key::Escape), r.held);
        EXPECT_EQ(input->keyReleased(Key::Escape), r.released);
    }
    engine.tick();  // 6
    EXPECT_TRUE(input->keyPressed(Key::Space));
    EXPECT_FALSE(input->keyPressed(Key::Escape));
    // A scripted "key" is a press and release in one line, and its release edge shows on the
    // following tick.
    engine.tick();
    EXPECT_TRUE(input->keyReleased(Key::Space));
}

TEST_F(InputSystemTest, InputSystem_MultiTouchCountsFingersOnlyWhenOn) {
    const char* text = "1 down 10 10\n2 touch 1 down 50 50\n3 up\n4 touch 1 up 50 50\n";
    // With multi-touch on, the second finger joins on tick 2 and outlives the primary's lift on
    // tick 3, giving 1, 2, 1, 0. With it off that finger is ignored, so the count drops to 0 on
    // tick 3.
    struct Case {
        bool multi;
        int counts[4];
        float firstX3;  // first touch after the primary lifts
    } cases[] = {{true, {1, 2, 1, 0}, 50.f}, {false, {1, 1, 0, 0}, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multi ? "multi-touch on" : "multi-touch off");
        Engine e;
        auto& in = e.addSystem<InputSystem>(InputConfig{false, c.multi});
        in.setReplay(InputReplay::parse(text));
        for (int i = 0; i < 4; ++i) {
            e.tick();
            EXPECT_EQ(in.touchCount(), c.counts[i]) << "tick " << i + 1;
            // Once the primary has lifted, the pointer position comes from the remaining finger,
            // at x 50.
            if (i == 2 && !std::isnan(c.firstX3)) {
                EXPECT_FLOAT_EQ(in.pointerWindowPosition().x, c.firstX3);
            }
        }
        EXPECT_FALSE(in.pointerPressed());
    }
}

TEST_F(InputSystemTest, InputSystem_WindowEventsBecomeApplicationHooks) {
    auto* probe = GameObject::create("probe")->addComponent<AppHookProbe>();
    // The repeated pause on tick 3 must not reach the hook again: the expected calls hold a single
    // "pause".
    replay("1 down 1 1\n2 pause\n3 pause\n4 resume\n5 unfocus\n6 focus\n7 quit\n");
    engine.runTicks(4);
    EXPECT_TRUE(input->pointerHeld());
    engine.tick();  // focus lost releases the pointer
    EXPECT_FALSE(input->pointerHeld());
    EXPECT_TRUE(input->pointerReleased());
    engine.tick();
    // Six ticks have run here, and the quit is scripted for the seventh.
    EXPECT_FALSE(engine.quitRequested());
    engine.tick();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"pause", "unpause", "unfocus", "focus"}));
}

}  // namespace
