/*
 * Checks when a press on the pause button opens a pause screen, and how that screen holds the game
 * until its resume button is clicked. The fixture builds the button by itself and puts the shared
 * state g where a press is accepted. One test then overwrites that state row by row, while the
 * other follows a single pause from press to resume. Both look the screen up by its clone name, so
 * a screen left over from an earlier step would be mistaken for a new one.
 */
#include "interface/pausebutton.hpp"
#include "engine/input/ui_item.hpp"
#include "hud_fixture.hpp"
#include "interface/pausescreen.hpp"

namespace {

using hudtest::HudTest;

class PauseButton : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        button = engine::GameObject::create("pausebutton")->addComponent<pausebutton>();
        // With a count of 0 the button refuses to open, as the "before the first jump" row shows.
        g.jumpcount = 1;
        runner(runningstate);
    }
    engine::GameObject* screen() { return zub::find("pausescreen(Clone)"); }
    pausebutton* button = nullptr;
};

TEST_F(PauseButton, GuardsTable) {
    struct Case {
        const char* name;
        int paused, endgame, jumpcount, state;
        bool trampolining, opens;
    } cases[] = {
        {"running after the first jump", 0, 0, 1, runningstate, false, true},
        {"on heads", 0, 0, 3, headrunstate, false, true},
        {"no runner", 0, 0, 1, -1, false, true},
        {"before the first jump", 0, 0, 0, runningstate, false, false},
        {"during the walk-in", 0, 0, 0, introstate, false, false},
        {"already paused", 1, 0, 1, runningstate, false, false},
        {"after the end", 0, 1, 1, runningstate, false, false},
        {"crashed: the continue offer", 0, 0, 4, crashstate, false, false},
        {"scrolling back to earth", 0, 0, 4, scrollstate, false, false},
        {"on the trampoline", 0, 0, 4, runningstate, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.paused = c.paused;
        g.endgame = c.endgame;
        g.jumpcount = c.jumpcount;
        // A negative state is the table's mark for no runner, so an empty view is installed
        // instead.
        if (c.state < 0)
            hud::setrunnerstandin(hud::runnerview{});
        else
            runner(c.state, c.trampolining);
        // Click requests add up over the rows, so each row compares against its own starting
        // count.
        const int clicks = soundrequests("zclick");
        button->onPointerDown();
        engine::GameObject* s = screen();
        EXPECT_EQ(s != nullptr, c.opens);
        EXPECT_EQ(soundrequests("zclick") - clicks, c.opens ? 1 : 0);
        if (s) {
            EXPECT_EQ(s->transform().parent(), nullptr);  // made at the scene root
            EXPECT_EQ(s->transform().position(), engine::Vec3(0.f));
            // Without this and the tick below, the next row's lookup could still find this screen.
            core.engine->destroy(s);
        }
        tick();
    }
}

TEST_F(PauseButton, ScreenPausesAndItsResumeButtonUnpauses) {
    // Another button of the scene is off while the screen is up and back on after.
    engine::GameObject* other = engine::GameObject::create("other");
    auto* box = other->addComponent<engine::BoxCollider2D>();
    other->addComponent<engine::UiItem>();
    button->onPointerDown();
    tick();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(g.paused, 1);
    EXPECT_FLOAT_EQ(core.engine->time().timeScale(), 0.f);
    EXPECT_FALSE(box->enabled());
    engine::GameObject* resume = zub::find("pausescreen(Clone)/buttonresume");
    ASSERT_NE(resume, nullptr);
    auto* item = resume->getComponent<engine::UiItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->acceptsPointer());  // the screen's own button stays live
    // Pressing pause again while paused does nothing.
    button->onPointerDown();
    tick();
    EXPECT_EQ(zub::findallgameobjectswithname("pausescreen(Clone)").size(), 1u);

    item->simulateClick();
    // The screen's exit keeps the pause for its frames, then gives the run back.
    tick(pausescreen::kResumeFrames - 1);
    // One frame short of kResumeFrames the pause must still hold, and the next tick ends it, which
    // pins the exact length.
    EXPECT_EQ(g.paused, 1);
    tick();
    EXPECT_EQ(g.paused, 0);
    EXPECT_FLOAT_EQ(core.engine->time().timeScale(), 1.f);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(screen(), nullptr);
    // The button went with its screen, so the pointer must not be used from here on.
    item = nullptr;
}

}  // namespace
