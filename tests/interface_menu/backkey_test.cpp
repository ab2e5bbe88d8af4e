/*
 * Checks which open overlay answers a back press, and that one press closes that overlay alone.
 * The table calls the handler's back() directly, because it returns the name of the rule that
 * answered, and then runs frames until the overlay has gone. The exit panel and run tests mostly
 * send the Escape key through the input system instead, so their presses take up frames of their
 * own. Animated panels have to finish moving before the next step, which is why the frame counts
 * between presses matter.
 */
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "framework/zub_scene.hpp"
#include "interface/UIconfirmation.hpp"
#include "interface/UIlanguage.hpp"
#include "interface/UIlanguageConfirm.hpp"
#include "interface/UIsettings.hpp"
#include "interface/androidbackbuttonpressed.hpp"
#include "interface/pausescreen.hpp"
#include "interface/popexit.hpp"
#include "interface/popweblink.hpp"
#include "menu_fixture.hpp"

namespace {

using menutest::MenuTest;

class BackKey : public MenuTest {
public:
    // The table's rows reach the fixture through a reference.
    using MenuTest::scene;
    using PauseTest::live;
    using PauseTest::tap;
    using HudTest::tick;

    /// One back press through the key, as the device sends it.
    void press() {
        auto* input = core.engine->system<engine::InputSystem>();
        // Down and up are queued in separate frames, so one press costs two ticks and leaves the
        // key released for the next one. Frame counts in the tests come on top of these two.
        input->queueKey(engine::Key::Escape, true);
        tick();
        input->queueKey(engine::Key::Escape, false);
        tick();
    }
    // Runs no frame itself, so a caller can check the state the press set before anything moves.
    // The fallback text matches no rule in the table, so a scene without the handler fails the
    // comparison rather than dereferencing null.
    std::string back() {
        auto* b = comp<androidbackbuttonpressed>("androidbackbuttonpressed");
        return b ? b->back() : "no back key";
    }
    bool on(const std::string& name) { return zub::find(name) != nullptr; }
};

// Each row opens a scene and the overlays of `setup`, presses back once, and checks the rule
// that answered and what is still open.
TEST_F(BackKey, EachOverlayOfTheMenusClosesTopmostFirst) {
    struct Row {
        const char* name;
        const char* scene;
        std::function<void(BackKey&)> setup;
        const char* rule;
        std::function<bool(BackKey&)> after;
    };
    // Shared first step of the rows that stack something on the settings. The 62 frames let the
    // panel finish its drop, during which it ignores its buttons.
    auto settings = [](BackKey& t) {
        t.tap("buttonsettings");
        t.tick(62);
    };
    const Row rows[] = {
        {"the agreement ignores it", "agreement", [](BackKey& t) { t.tick(3); }, "agreement",
         [](BackKey& t) { return t.scene() == "agreement" && t.on("agreement"); }},
        {"settings close", "titlescreen", settings, "settings",
         [](BackKey& t) {
             // The exit panel is checked too, to prove that the press was used up by the settings
             // and did not also reach the title's own rule.
             t.tick(25);
             return !t.on("popsettingsAndroid") && comp<popexit>("popexit")->state == popexit::hidden;
         }},
        {"the badge list over the settings closes alone", "titlescreen",
         [&](BackKey& t) {
             // The helper is captured by reference, which holds because the rows are used only
             // inside this test.
             settings(t);
             t.tap("popsettingsAndroid/buttonachievements");
             t.tick(70);
         },
         "popallbadges",
         [](BackKey& t) {
             t.tick(60);
             return !t.on("popallbadges(Clone)") && t.on("popsettingsAndroid");
         }},
        {"credits close", "titlescreen",
         [&](BackKey& t) {
             settings(t);
             t.tap("popsettingsAndroid/buttoninfo");
             t.tick();
         },
         "popcredits",
         [](BackKey& t) {
             t.tick();
             return !t.on("popcredits(Clone)") && t.on("popsettingsAndroid");
         }},
        {"the reset dialog closes", "titlescreen",
         [&](BackKey& t) {
             settings(t);
             // Calls the controller directly, so the settings panel must already be open.
             comp<UIsettings>("popsettingsAndroid")->resetgame();
             t.tick(62);
         },
         "popreset",
         [](BackKey& t) {
             t.tick(40);
             return !t.on("popreset(Clone)") && t.on("popsettingsAndroid");
         }},
        {"the language menu leaves", "titlescreen",
         [&](BackKey& t) {
             settings(t);
             t.tap("popsettingsAndroid/buttonlanguage");
             t.tick(62);
         },
         "language menu",
         [](BackKey& t) {
             t.tick(25);
             return !t.on("languagemenu") && t.on("popsettingsAndroid");
         }},
        {"the language confirmation leaves first", "titlescreen",
         [&](BackKey& t) {
             settings(t);
             t.tap("popsettingsAndroid/buttonlanguage");
             t.tick(62);
             // This leaves three layers open: settings, language menu and confirmation. Only the
             // last may go.
             t.tap("languagemenu/ar");
             t.tick(62);
         },
         "language confirmation",
         [](BackKey& t) {
             t.tick(25);
             // Back acts as a cancel here: the language is still the "en" set by the fixture,
             // although "ar" was picked.
             return !t.on("languageconfirm") && t.on("languagemenu") &&
                    engine::Localization::currentLanguage() == "en";
         }},
        {"more games hides", "titlescreen",
         [](BackKey& t) {
             t.tap("buttonmore");
             t.tick(62);
         },
         "more games",
         [](BackKey& t) {
             t.tick(30);
             return comp<popweblink>("popweblink")->state == popweblink::hidden &&
                    comp<popexit>("popexit")->state == popexit::hidden;
         }},
        {"the story goes back to the title", "storyscreen", [](BackKey&) {}, "scene",
         [](BackKey& t) {
             // The scene change asked for by the press is carried out in the next frame.
             t.tick();
             return t.scene() == "titlescreen";
         }},
        {"the title is its own back scene: the exit panel", "titlescreen", [](BackKey&) {},
         "popexit",
         [](BackKey&) { return comp<popexit>("popexit")->state == popexit::comingIn; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        open(r.scene);
        r.setup(*this);
        // The rule is read first, since the row's own check runs the frames in which the overlay
        // leaves.
        EXPECT_EQ(back(), r.rule);
        EXPECT_TRUE(r.after(*this));
        // All rows share one fixture, so a pause or stopped clock left by an overlay would carry
        // over into the next row.
        core.engine->time().setTimeScale(1.f);
        g.paused = 0;
    }
}

TEST_F(BackKey, TheExitPanelShowsHidesAndIgnoresPressesWhileMovingThenQuits) {
    open("titlescreen");
    auto* x = comp<popexit>("popexit");
    press();
    EXPECT_EQ(x->state, popexit::comingIn);
    // The panel accepts a press only at rest. This one neither reverses the drop nor starts a
    // quit.
    press();  // during the drop
    EXPECT_EQ(x->state, popexit::comingIn);
    tick(60);
    EXPECT_EQ(x->state, popexit::shown);
    press();
    EXPECT_EQ(x->state, popexit::leaving);
    tick(30);
    EXPECT_EQ(x->state, popexit::hidden);
    // The panel is hidden again, so this press brings it back, and the 62 frames let it settle
    // before its button is tapped.
    press();
    tick(62);
    ASSERT_TRUE(tap("popexit/button1"));
    EXPECT_TRUE(core.engine->quitRequested());
}

TEST_F(BackKey, AQuitDialogWithoutItsControllerIsLeftAlone) {
    // A bare object with the dialog's name and no components. The rule must still answer by name
    // and cope with finding no controller to close.
    engine::GameObject::create("popquit(Clone)");
    engine::GameObject::create("androidbackbuttonpressed")->addComponent<androidbackbuttonpressed>();
    EXPECT_EQ(back(), "popquit");
}

TEST_F(BackKey, InARunItPausesResumesAndMakesNoSecondScreenWhileOneLeaves) {
    // The scene is created empty rather than loaded from resources, so the back handler has to be
    // added by hand.
    core.engine->setActiveScene(core.engine->createScene("start"));
    engine::GameObject::create("androidbackbuttonpressed")->addComponent<androidbackbuttonpressed>();
    ASSERT_EQ(zub::scenename(), "start");
    press();
    EXPECT_EQ(live("pausescreen(Clone)"), 1);
    EXPECT_EQ(g.paused, 1);
    // With the help open nothing happens.
    ASSERT_TRUE(tap("pausescreen(Clone)/buttonhelp"));
    tick(5);
    ASSERT_EQ(live("instructions(Clone)"), 1);
    press();
    EXPECT_EQ(g.paused, 1);
    // The help has to be gone before the next press, or that press would be ignored like the last
    // one.
    zub::kill(zub::find("instructions(Clone)"));
    tick();
    press();  // resumes: the 60-frame exit, still paused
    EXPECT_EQ(g.paused, 1);
    tick(pausescreen::kResumeFrames + 5);
    EXPECT_EQ(g.paused, 0);
    EXPECT_EQ(live("pausescreen(Clone)"), 0);
    // The first press opens a new screen and the second starts its exit, so one screen is still
    // there while it leaves.
    press();
    press();
    EXPECT_EQ(live("pausescreen(Clone)"), 1);
}

}  // namespace
