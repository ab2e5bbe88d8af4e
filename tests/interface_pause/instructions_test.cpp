/*
 * Takes the instructions overlay through its pages, opened by the pause screen's help button or
 * placed in a scene of its own. The first two pages play a demonstration with a trail, the third
 * shows the things to avoid, and a further press closes the overlay or, in the scene, starts the
 * run. The trail appears a little after its page, so the tests count live trails by name after a
 * few ticks to find leftovers or doubles.
 */
#include "interface/UIinstructions.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/l10n/localized_label.hpp"
#include "engine/render/bounds.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/rich_text_label.hpp"
#include "pause_fixture.hpp"

namespace {

using pausetest::PauseTest;

// The number that zub::setRenderLayer gives for the layer name "UI".
constexpr int kUiLayer = 5;

class Instructions : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        // Trails take their points when frames are drawn.
        engine::RenderConfig cfg;
        cfg.width = 240;
        cfg.height = 135;
        // The trail tests count points against ticks, which works only if every tick draws a
        // frame.
        cfg.renderEveryTick = true;
        core.engine->addSystem<engine::RenderSystem>(cfg);
    }
    /// The overlay as the pause screen's help makes it, after `frames` frames.
    UIinstructions* overlay(int frames = 2) {
        openPause();
        EXPECT_TRUE(tap("pausescreen(Clone)/buttonhelp"));
        // The first page's trail does not exist after one frame but does after two, so the default
        // count is the least that lets a test read it.
        tick(frames);
        engine::GameObject* c = zub::find("instructions(Clone)/UIcontroller");
        return c ? c->getComponent<UIinstructions>() : nullptr;
    }
    // Goes through the whole tree with its own stack and stops at the first object on another
    // layer.
    static bool onUiLayer(engine::GameObject* root) {
        std::vector<engine::Transform*> stack{&root->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            if (t->gameObject().renderLayer() != kUiLayer) return false;
            for (engine::Transform* c : t->children())
                stack.push_back(c);
        }
        return true;
    }
};

TEST_F(Instructions, OverlayPlaysOverThePausedRunAndTurnsItsPages) {
    UIinstructions* ins = overlay();
    ASSERT_NE(ins, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_TRUE(paused());
    EXPECT_FALSE(accepts("pausescreen(Clone)/buttonresume"));  // level 2 holds them
    EXPECT_TRUE(accepts("instructions(Clone)/button/buttonnext"));
    // Use this pointer for the first page only: turning the page replaces the demonstration, so
    // later checks read ins->mc afresh.
    zubanimation* mc = ins->mc.get();
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->aniname, "instruction1");
    // The demonstration moves although the game is paused, and the interface camera draws it.
    const int f0 = mc->currentframe();
    // The demonstration advances one frame a tick, even with the time scale at 0.
    tick(5);
    EXPECT_EQ(mc->currentframe(), f0 + 5);
    EXPECT_TRUE(onUiLayer(&mc->gameObject()));
    ASSERT_TRUE(ins->trail);
    EXPECT_EQ(ins->trail->transform().parent()->gameObject().name(), "instrail");

    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    EXPECT_EQ(ins->state, 2);
    EXPECT_EQ(ins->txt->term, "$hold_to_run");
    EXPECT_TRUE(ins->txt2->activeSelf());
    ASSERT_TRUE(ins->mc);
    EXPECT_EQ(ins->mc->aniname, "instruction2");
    tick(3);
    EXPECT_EQ(live("trailinstruction(Clone)"), 1);  // the first page's went with its demonstration
    ASSERT_TRUE(ins->trail);

    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    EXPECT_EQ(ins->state, 3);
    EXPECT_EQ(ins->txt->gameObject().getComponent<engine::RichTextLabel>()->text, "");
    EXPECT_EQ(ins->txt2->getComponent<engine::LocalizedLabel>()->term, "$things_to_avoid");
    EXPECT_TRUE(ins->avoids->activeSelf());
    EXPECT_FALSE(ins->energybar);
    EXPECT_FALSE(ins->mc);
    EXPECT_EQ(live("trailinstruction(Clone)"), 0);
    tick(3);
    EXPECT_TRUE(onUiLayer(ins->avoids.get()));  // the row's parts, made once it showed

    const int clicks = soundrequests("zclick");
    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    // No frame has run since the closing press, so this call reaches an overlay that is already on
    // its way out; it must neither click nor act again.
    ins->next();  // pressed again in the same frame
    EXPECT_EQ(soundrequests("zclick") - clicks, 1);
    EXPECT_EQ(live("instructions(Clone)"), 0);
    // Closing gives back the pause screen's buttons but not the HUD's, which stay off as long as
    // the game is paused.
    EXPECT_TRUE(accepts("pausescreen(Clone)/buttonresume"));
    EXPECT_TRUE(paused());
    EXPECT_FALSE(hudbox->enabled());
    tick();
}

TEST_F(Instructions, PageTwoDemonstrationStaysUnderItsTextAndOnScreen) {
    UIinstructions* ins = overlay();
    ASSERT_NE(ins, nullptr);
    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    tick(60);  // the title has dropped in and the texts have popped
    auto* line = ins->txt2->getComponent<engine::RichTextLabel>();
    ASSERT_NE(line, nullptr);
    // The text stands still from here on, so its lower edge is measured once. Heights grow
    // upwards, so the top of the demonstration has to stay below this value.
    const float textBottom = line->worldBounds().min().y;
    // Over one whole loop: the highest hop and the lowest press.
    for (int f = 0; f < 90; ++f) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(ins->mc);
        const engine::Bounds demo = engine::rendererBounds(ins->mc->gameObject());
        EXPECT_LT(demo.max().y, textBottom);
        EXPECT_GT(demo.min().y, -1.6f);  // the view's bottom edge
        tick();
    }
}

TEST_F(Instructions, TrailIsClearedWhenTheDemonstrationWraps) {
    UIinstructions* ins = overlay(3);
    ASSERT_TRUE(ins && ins->mc && ins->trail);
    zubanimation* mc = ins->mc.get();
    int most = 0, atwrap = -1;
    // Two ticks more than the animation has frames, so the loop passes frame 0 wherever it
    // started.
    for (int i = 0; i < mc->totalframes + 2; ++i) {
        tick();
        most = std::max(most, ins->trail->positionCount());
        if (mc->currentframe() == 0) atwrap = ins->trail->positionCount();
    }
    EXPECT_GT(most, 3);
    // atwrap starts at -1, so this fails if frame 0 was not seen. The check on most shows that the
    // trail really had points to clear.
    EXPECT_GE(atwrap, 0);
    EXPECT_LE(atwrap, 1);  // cleared; at most the point drawn since
}

TEST_F(Instructions, WithoutTheTrailPartThereIsNoTrailAtAll) {
    // A demonstration without the part "instrail".
    g.zubani["instruction1"] = g.zubani["pointer"];
    UIinstructions* ins = overlay(4);
    ASSERT_NE(ins, nullptr);
    EXPECT_FALSE(ins->trail);
    EXPECT_EQ(live("trailinstruction(Clone)"), 0);
    // Logged once although four frames have passed: the missing part is not looked for again on
    // each frame.
    EXPECT_EQ(log.count("no part 'instrail'"), 1);
    ins->next();  // the second page's demonstration has its part again
    tick(2);
    EXPECT_EQ(live("trailinstruction(Clone)"), 1);
}

TEST_F(Instructions, PagesTurnedQuicklyLeaveOneTrailOrNone) {
    openPause();
    tap("pausescreen(Clone)/buttonhelp");
    UIinstructions* ins =
        zub::find("instructions(Clone)/UIcontroller")->getComponent<UIinstructions>();
    tick();
    // The turn comes while the first page's trail is still due. That trail must not turn up later
    // beside the second page's own.
    ins->next();  // before the first page's trail was made
    tick(3);
    EXPECT_EQ(live("trailinstruction(Clone)"), 1);
    ins->next();
    ins->next();  // the overlay closes
    tick(3);
    EXPECT_EQ(live("trailinstruction(Clone)"), 0);
}

// The scene "insscreen" over a resource root whose "start" is one object.
TEST_F(Instructions, InTheSceneTheLastPageStartsTheRunOnce) {
    const auto root =
        std::filesystem::temp_directory_path() / ("pause_ins_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    // "scenes" holds only the file written below; the other folders are links, and deleting the
    // root at the end leaves their targets alone.
    for (const char* d : {"atlas", "prefabs", "XML", "l10n", "fonts", "settings"})
        std::filesystem::create_directory_symlink(std::filesystem::path(TEST_RESOURCES_DIR) / d,
                                                  root / d);
    std::ofstream(root / "scenes" / "start.json") << R"({"name": "start", "objects": []})";
    engine::Resources::setRoot(root);
    std::vector<std::string> loaded;
    engine::Connection watch =
        core.scenes.onSceneLoaded([&](const std::string& n) { loaded.push_back(n); });
    // The root has no file for this scene. It is created empty under that name, and the overlay
    // placed in it must then report inScene().
    core.engine->createScene("insscreen");
    zub::make("instructions", 0, 0, nullptr, "all", 0);
    tick(2);
    UIinstructions* ins =
        zub::find("instructions(Clone)/UIcontroller")->getComponent<UIinstructions>();
    ASSERT_TRUE(ins->inScene());
    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    ASSERT_TRUE(tap("instructions(Clone)/button/buttonnext"));
    EXPECT_FALSE(hudbox->enabled());  // level 1 down while the run loads
    // Presses after the last page must not ask for the run again; the list of loaded scenes would
    // show a second "start".
    tap("instructions(Clone)/button/buttonnext");
    ins->next();
    tick();
    EXPECT_EQ(loaded, std::vector<std::string>{"start"});
    // A second load put off to a later frame would show up here.
    tick(3);
    EXPECT_EQ(loaded.size(), 1u);
    std::filesystem::remove_all(root);
}

}  // namespace
