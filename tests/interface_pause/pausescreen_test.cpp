/*
 * Follows the pause screen from its first frame until the run is given back, counting frames
 * against pausescreen::kResumeFrames. Creating the screen does not pause the game; its first tick
 * does. resume() begins an exit that still advances while game time stands still, and the pause
 * and the HUD lock hold until its last frame. The tests that go through several cases in one scene
 * end each pass unpaused and without a screen, because the next pass expects a running game.
 */
#include "interface/pausescreen.hpp"

#include "engine/core/engine.hpp"
#include "framework/zub_sound.hpp"
#include "pause_fixture.hpp"

namespace {

using pausetest::PauseTest;
using PauseScreen = PauseTest;

// Objects made from a template carry "(Clone)" after the template's name, so lookups need the
// suffix.
constexpr const char* kScreen = "pausescreen(Clone)";

TEST_F(PauseScreen, PausesOnItsFirstFrameAndOnlyItsOwnButtonsRespond) {
    zub::make("pausescreen", 0, 0, nullptr, "all", 0);
    EXPECT_EQ(g.paused, 0);  // not before its first frame
    tick();
    EXPECT_TRUE(paused());
    EXPECT_FALSE(hudbox->enabled());
    for (const char* b : {"buttonresume", "buttonsound", "buttonquit", "buttonhelp"})
        EXPECT_TRUE(accepts(std::string(kScreen) + "/" + b)) << b;
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(PauseScreen, OneScreenWhateverOpensItInTheSameFrame) {
    // The corner button, an app pause (the run controller) and the back key each make one
    // before the first has paused the game.
    pausebutton* corner =
        engine::GameObject::create("pausebutton")->addComponent<pausebutton>();
    // makes counts only the direct requests; the corner button adds one more, so the three cases
    // ask for two, two and three screens.
    struct Case {
        const char* name;
        int makes;
        bool corner;
    } cases[] = {
        {"the corner and a minimise", 1, true},
        {"a minimise and the back key", 2, false},
        {"three requests", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.corner) corner->onPointerDown();
        for (int i = 0; i < c.makes; ++i)
            zub::make("pausescreen", 0, 0, nullptr, "all", 0);
        // Checked before any tick: the extra screens must be gone or refused at once, not only
        // after the first one has paused the game.
        EXPECT_EQ(live(kScreen), 1);
        tick();
        EXPECT_EQ(live(kScreen), 1);
        EXPECT_TRUE(paused());
        EXPECT_TRUE(accepts(std::string(kScreen) + "/buttonresume"));
        zub::find(kScreen)->getComponent<pausescreen>()->resume();
        tick(pausescreen::kResumeFrames);
        ASSERT_EQ(live(kScreen), 0);
        EXPECT_TRUE(hudbox->enabled());
    }
}

TEST_F(PauseScreen, ResumeKeepsThePauseSixtyFramesThenGivesTheRunBack) {
    pausescreen* s = openPause();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(tap(std::string(kScreen) + "/buttonresume"));
    EXPECT_EQ(soundrequests("zclick"), 1);
    EXPECT_FALSE(accepts(std::string(kScreen) + "/buttonquit"));  // the exit has begun
    // One frame short of the end, 59 of 60, everything must still be held; the single tick further
    // down releases it all together.
    tick(pausescreen::kResumeFrames - 1);
    EXPECT_TRUE(paused());
    EXPECT_FALSE(hudbox->enabled());
    EXPECT_EQ(live(kScreen), 1);
    // The children have shrunk away one after another meanwhile.
    for (const char* c : {"titlepause", "buttonresume", "buttonsound", "buttonquit", "buttonhelp"})
        EXPECT_LT(s->getchild(c)->transform().localScale().x, 0.01f) << c;
    tick();
    EXPECT_EQ(g.paused, 0);
    EXPECT_FLOAT_EQ(core.engine->time().timeScale(), 1.f);
    EXPECT_TRUE(hudbox->enabled());
    EXPECT_EQ(live(kScreen), 0);
}

TEST_F(PauseScreen, ASecondResumeOrTheBackKeyDuringTheExitStartsNothing) {
    pausescreen* s = openPause();
    ASSERT_TRUE(tap(std::string(kScreen) + "/buttonresume"));
    tick(10);
    // Had this restarted the count at frame 10, the pause would last until frame 70 instead of 60.
    s->resume();  // the back key
    // Calls the item directly, because tap() stops at a button that does not accept the pointer,
    // and here the handler itself has to ignore the click.
    s->getchild("buttonresume")->getComponent<engine::UiItem>()->simulateClick();
    EXPECT_EQ(soundrequests("zclick"), 1);
    tick(pausescreen::kResumeFrames - 10);
    EXPECT_EQ(g.paused, 0);  // at the first press's 60th frame, not later
    EXPECT_EQ(live(kScreen), 0);
    // Runs past frame 70, where a second count begun at frame 10 would have ended.
    tick(20);
    EXPECT_EQ(g.paused, 0);
    EXPECT_TRUE(hudbox->enabled());
}

TEST_F(PauseScreen, LeavingTheForegroundDuringTheExitEndsPausedUnderAFreshScreen) {
    for (bool minimised : {true, false}) {  // paused or resumed by the system: either counts
        SCOPED_TRACE(minimised ? "minimised" : "restored");
        pausescreen* s = openPause();
        // The reference becomes empty when the screen is destroyed, which the plain pointer s
        // cannot show.
        engine::Ref<pausescreen> first = s;
        ASSERT_TRUE(tap(std::string(kScreen) + "/buttonresume"));
        tick(20);
        core.engine->sendApplicationPause(minimised);
        // 20 frames are already used, so the first screen's exit ends on the last of these 40. In
        // that same frame a new screen must be there with the game paused.
        tick(pausescreen::kResumeFrames - 20);
        EXPECT_FALSE(first);
        EXPECT_EQ(live(kScreen), 1);
        EXPECT_TRUE(paused());  // at once, not a frame later
        tick();
        EXPECT_TRUE(paused());
        EXPECT_FALSE(hudbox->enabled());
        EXPECT_TRUE(accepts(std::string(kScreen) + "/buttonresume"));
        // Looked up again, because s belongs to the screen that has just gone.
        zub::find(kScreen)->getComponent<pausescreen>()->resume();
        tick(pausescreen::kResumeFrames);
        EXPECT_EQ(live(kScreen), 0);
        EXPECT_TRUE(hudbox->enabled());
    }
}

TEST_F(PauseScreen, ItsExitTakesOnlyItsOwnChildren) {
    // Objects of the same names elsewhere in the scene (a menu's sound button, another title).
    std::vector<engine::Ref<engine::GameObject>> others;
    for (const char* n : {"titlepause", "buttonresume", "buttonsound", "buttonquit", "buttonhelp"})
        others.emplace_back(engine::GameObject::create(n));
    // The namesakes exist before the screen does, so an exit that searched the scene by bare name
    // could shrink them instead of its own children.
    pausescreen* s = openPause();
    s->resume();
    // 100 frames beyond the exit leave time for a wrongly started shrink to become visible.
    tick(pausescreen::kResumeFrames + 100);
    for (auto& o : others) {
        ASSERT_TRUE(o);
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.f) << o->name();
    }
}

TEST_F(PauseScreen, SoundTogglesAndOnlyClicksWhenOn) {
    openPause();
    auto picture = [] {
        return zub::find(std::string(kScreen) + "/buttonsound")
            ->getComponent<engine::SpriteBase>()
            ->picture;
    };
    EXPECT_EQ(picture(), "button_sound_on");
    ASSERT_TRUE(tap(std::string(kScreen) + "/buttonsound"));
    // The mute takes effect before the click is requested: switching off logs a muted click that
    // is not counted, and switching on again gives the single zclick counted below.
    EXPECT_TRUE(g.mute);
    EXPECT_EQ(picture(), "button_sound_off");
    EXPECT_EQ(log.count("MUTE ** Sound zclick"), 1);  // no click is heard
    ASSERT_TRUE(tap(std::string(kScreen) + "/buttonsound"));
    EXPECT_FALSE(g.mute);
    EXPECT_EQ(picture(), "button_sound_on");
    EXPECT_EQ(soundrequests("zclick"), 1);  // the muted one is not a request that plays
    zub::mute(false);
}

TEST_F(PauseScreen, QuitAndHelpOpenTheirScreenOnceAndLeaveItsButtonsToThem) {
    struct Case {
        const char* button;
        const char* opens;
    } cases[] = {{"buttonquit", "popquit(Clone)"}, {"buttonhelp", "instructions(Clone)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        pausescreen* s = openPause();
        const int popups = soundrequests("zpopup1");
        ASSERT_TRUE(tap(std::string(kScreen) + "/" + c.button));
        // The second click also goes past the pointer check, so the screen's own guard has to stop
        // a second dialog and a second popup sound.
        s->getchild(c.button)->getComponent<engine::UiItem>()->simulateClick();  // again
        EXPECT_EQ(live(c.opens), 1);
        EXPECT_EQ(soundrequests("zpopup1") - popups, 1);
        tick();
        // The opened screen holds the pause screen's buttons, not the press itself.
        EXPECT_FALSE(accepts(std::string(kScreen) + "/buttonresume"));
        EXPECT_TRUE(paused());
        // Both screens are killed without their exits, so nothing gives back what they held. The
        // button levels are returned from the highest to the lowest and the pause is lifted by
        // hand, or the next case would start locked.
        zub::kill(zub::find(c.opens));
        zub::kill(&s->gameObject());
        zub::enableallbuttons(3);
        zub::enableallbuttons(2);
        zub::enableallbuttons(1);
        zub::pausegame(false);
        tick();
    }
}

}  // namespace
