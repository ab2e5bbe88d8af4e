/*
 * Drives the confirmation dialogs, the exit panel and the close button frame by frame and checks
 * what they leave behind: the pause, the HUD collider, which buttons accept the pointer and how
 * many sounds were requested. Presses go through tap() and time passes only through tick(), so the
 * end of an animation shows only after enough ticks. Saves go to a temporary folder that is made
 * before each test and removed after it. The quit test also moves the resource root into that
 * folder, so that leaving a run loads a scene of one object.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/data_folder.hpp"
#include "interface/UIconfirmation.hpp"
#include "interface/buttonclose.hpp"
#include "interface/popexit.hpp"
#include "pause_fixture.hpp"

namespace {

using pausetest::PauseTest;

class Dialog : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        tmp = std::filesystem::temp_directory_path() /
              ("pause_dialogs_" + std::to_string(::getpid()));
        // An earlier process with the same id may have left this folder behind; remove_all does
        // nothing when there is none.
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp / "data");
        // A reset saves the progress: never into the user's own folder.
        engine::DataFolder::setOverride(tmp / "data");
    }
    void TearDown() override {
        // The override is lifted before the folder is deleted, so it does not point at a missing
        // path while the base class tears down.
        engine::DataFolder::setOverride({});
        std::filesystem::remove_all(tmp);
        PauseTest::TearDown();
    }
    /// A confirmation dialog from its template (or the one a press made), dropped in: its
    /// first second has passed.
    UIconfirmation* open(const std::string& key, bool make = true) {
        if (make) zub::make(key, 0, 0, nullptr, "all", 0);
        // A tick is 1/60 s, so 61 of them end just past the first second. Presses made earlier are
        // ignored, as PressesWaitForTheDropIn checks.
        tick(61);
        engine::GameObject* c = zub::find(key + "(Clone)/UIcontroller");
        return c ? c->getComponent<UIconfirmation>() : nullptr;
    }
    /// Runs until the dialog has left (0.4 s) and a little more.
    void leave() { tick(30); }
    // Holds "data" for the saves and, in QuitRun, "resources" for the replacement root.
    std::filesystem::path tmp;
};

TEST_F(Dialog, NoOverThePauseScreenKeepsThePauseAndGivesItsButtonsBackOnce) {
    openPause();
    ASSERT_TRUE(tap("pausescreen(Clone)/buttonquit"));
    UIconfirmation* c = open("popquit", false);
    ASSERT_NE(c, nullptr);
    // popquit has this set and leaves the game paused when it closes; popreset has it unset and
    // leaves the game running.
    EXPECT_TRUE(c->pausestatus);
    EXPECT_FALSE(accepts("pausescreen(Clone)/buttonresume"));
    engine::GameObject* dialog = zub::find("popquit(Clone)");
    const float y = dialog->transform().position().y;
    ASSERT_TRUE(tap("popquit(Clone)/UIcontroller/button2"));
    // The result is not asserted, because the button may already refuse the pointer. What counts
    // is that both presses and the close() below request one zpopup2 between them.
    tap("popquit(Clone)/UIcontroller/button2");
    c->close();  // the back key as well
    EXPECT_EQ(soundrequests("zpopup2"), 1);
    // 20 frames are 0.33 s of the 0.4 s exit, so the dialog must be between 1 and 3 units below
    // its start.
    tick(20);
    EXPECT_LT(dialog->transform().position().y, y - 1.f);  // on its way 3 down
    EXPECT_GT(dialog->transform().position().y, y - 3.f);
    EXPECT_FALSE(accepts("pausescreen(Clone)/buttonresume"));  // not before it has left
    leave();
    EXPECT_EQ(live("popquit(Clone)"), 0);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(accepts("pausescreen(Clone)/buttonresume"));
    EXPECT_FALSE(hudbox->enabled());
    // The pause screen still resumes normally, and nothing else restores a level later.
    ASSERT_TRUE(tap("pausescreen(Clone)/buttonresume"));
    tick(pausescreen::kResumeFrames);
    EXPECT_EQ(g.paused, 0);
    EXPECT_TRUE(hudbox->enabled());
}

TEST_F(Dialog, PressesWaitForTheDropIn) {
    openPause();
    zub::make("popquit", 0, 0, nullptr, "all", 0);
    tick(10);
    // The button already takes the pointer, so tap() succeeds; it is the dialog that ignores the
    // press. After 15 frames (0.25 s) it is still there and has made no closing sound.
    EXPECT_TRUE(tap("popquit(Clone)/UIcontroller/button2"));
    tick(5);
    EXPECT_EQ(soundrequests("zpopup2"), 0);
    EXPECT_EQ(live("popquit(Clone)"), 1);
}

TEST_F(Dialog, ResetAndBuyCloseUnpausedWithTheSettingsButtonsBack) {
    struct Case {
        const char* title;
        int clicks;  // button sounds of a yes
    } cases[] = {{"resetgame", 1}, {"buyupgrade", 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        UIconfirmation* c = open("popreset");
        ASSERT_NE(c, nullptr);
        c->gameObject().setActive(false);  // a title is read when the listeners connect
        c->title = k.title;
        c->gameObject().setActive(true);
        EXPECT_FALSE(c->pausestatus);
        EXPECT_FALSE(hudbox->enabled());
        // The count runs on through both cases, so each one compares with its own starting value.
        const int before = soundrequests("zclick");
        ASSERT_TRUE(tap("popreset(Clone)/UIcontroller/button1"));
        EXPECT_EQ(soundrequests("zclick") - before, k.clicks);
        leave();
        EXPECT_EQ(live("popreset(Clone)"), 0);
        EXPECT_EQ(g.paused, 0);
        EXPECT_TRUE(hudbox->enabled());
    }
}

TEST_F(Dialog, ExitQuitsTheApp) {
    UIconfirmation* c = open("popreset");
    c->title = "exitapp";
    c->exitapp();
    // The request is only recorded, so the test can read it and go on.
    EXPECT_TRUE(core.engine->quitRequested());
}

// A resource root of links to the built one with scenes of its own: a one-object "start" and,
// when asked, a "titlescreen".
class QuitRun : public Dialog {
protected:
    void SetUp() override {
        Dialog::SetUp();
        root = tmp / "resources";
        std::filesystem::create_directories(root / "scenes");
        // Only "scenes" is a real folder, because the tests write into it. The others are links,
        // and remove_all in TearDown deletes the links without following them into the built
        // resources.
        for (const char* d : {"atlas", "prefabs", "XML", "l10n", "fonts", "settings"})
            std::filesystem::create_directory_symlink(std::filesystem::path(TEST_RESOURCES_DIR) / d,
                                                      root / d);
        scene("start");
        engine::Resources::setRoot(root);
        watch = core.scenes.onSceneLoaded([this](const std::string& n) { loaded.push_back(n); });
    }
    void scene(const std::string& name) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a scene load can read the file.
        std::ofstream(root / "scenes" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "objects": [{"name": "marker"}]})";
    }
    std::filesystem::path root;
    std::vector<std::string> loaded;
    engine::Connection watch;
};

TEST_F(QuitRun, YesLeavesThePausedRunForTheTitleOrElseTheFirstScene) {
    // The order matters: once "titlescreen" is written it stays in the root, so the case without
    // it has to come first.
    for (bool title : {false, true}) {
        SCOPED_TRACE(title ? "with a title screen" : "without one");
        if (title) scene("titlescreen");
        loaded.clear();
        openPause();
        ASSERT_TRUE(tap("pausescreen(Clone)/buttonquit"));
        UIconfirmation* c = open("popquit", false);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(tap("popquit(Clone)/UIcontroller/button1"));
        // A second yes in the same frame must neither load a second scene nor shrink the button
        // again: 0.8 applied twice would give 0.64.
        tap("popquit(Clone)/UIcontroller/button1");
        EXPECT_FLOAT_EQ(
            zub::find("popquit(Clone)/UIcontroller/button1")->transform().localScale().x, 0.8f);
        tick();
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0], title ? "titlescreen" : "start");
        EXPECT_NE(zub::find("marker"), nullptr);
        EXPECT_EQ(live("pausescreen(Clone)"), 0);
        zub::pausegame(false);  // the real scenes clear the pause on their first frame
        zub::resetButtonSlots();
    }
}

// The panel goes hidden, comingIn, shown, leaving and back to hidden. Unlike the confirmation
// dialogs it is not destroyed on leaving, so the same object is shown a second time at the end.
TEST_F(Dialog, ExitPanelCyclesThroughItsFourStates) {
    engine::GameObject* o = zub::make("popexit", 0, 0, nullptr, "all", 0);
    // make() placed it at height 0; the test puts it at its rest height, where the leaving move is
    // expected to bring it back.
    o->transform().setPosition({0, popexit::kRestY, 0});
    popexit* p = o->getComponent<popexit>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->state, popexit::hidden);
    p->hide();  // not shown: nothing
    EXPECT_EQ(p->state, popexit::hidden);
    p->show();
    EXPECT_EQ(p->state, popexit::comingIn);
    EXPECT_FALSE(hudbox->enabled());
    EXPECT_TRUE(accepts("popexit(Clone)/button1"));
    tick(20);
    p->show();  // a second back press during the drop: nothing
    p->hide();
    EXPECT_EQ(p->state, popexit::comingIn);
    // With the 20 frames above this makes 65, enough for the drop to end. The ignored show() and
    // hide() must not have restarted or reversed it.
    tick(45);
    EXPECT_EQ(p->state, popexit::shown);
    EXPECT_NEAR(o->transform().position().y, popexit::kShownY, 1e-4f);
    ASSERT_TRUE(tap("popexit(Clone)/button2"));
    EXPECT_EQ(p->state, popexit::leaving);
    tick(30);
    EXPECT_EQ(p->state, popexit::hidden);
    EXPECT_NEAR(o->transform().position().y, popexit::kRestY, 1e-4f);
    EXPECT_TRUE(hudbox->enabled());
    EXPECT_FALSE(core.engine->quitRequested());
    p->show();
    tick(65);
    ASSERT_TRUE(tap("popexit(Clone)/button1"));
    EXPECT_TRUE(core.engine->quitRequested());
}

TEST_F(Dialog, CloseButtonClosesOnceAndNeedsItsObject) {
    engine::GameObject* panel = engine::GameObject::create("panel");
    auto* close = engine::GameObject::create("close")->addComponent<buttonclose>();
    zub::disableallbuttons(1);
    hudbox->setEnabled(true);  // changed since: a restore would switch it back off
    close->onPointerDown();    // nothing to close yet
    EXPECT_TRUE(hudbox->enabled());
    EXPECT_EQ(soundrequests("zclick"), 0);
    close->ObjectToClose = panel;
    hudbox->setEnabled(false);
    close->onPointerDown();
    EXPECT_FALSE(close->ObjectToClose);
    EXPECT_TRUE(hudbox->enabled());  // level 1 back
    EXPECT_EQ(soundrequests("zclick"), 1);
    // The collider is switched off by hand so that a second restore would show: had the repeated
    // press given level 1 back again, it would be on.
    hudbox->setEnabled(false);
    close->onPointerDown();  // pressed again
    EXPECT_FALSE(hudbox->enabled());
    EXPECT_EQ(soundrequests("zclick"), 1);
    EXPECT_EQ(live("fadescreen(Clone)"), 1);
}

}  // namespace
