// The pause screen is modal wherever the back key opens it: it, its quit dialog and its help
// draw above everything else a run shows, and resuming gives the screen below its buttons back.
#include <string>
#include <vector>

#include "engine/scene/template.hpp"
#include "interface/end_types.hpp"
#include "interface/pausescreen.hpp"
#include "interface/shop_types.hpp"
#include "pause_fixture.hpp"
#include "tests/draw_order.hpp"

namespace {

using drawtest::drawsOver;
using pausetest::PauseTest;

class Stacking : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        registerEndTypes();
        registerShopTypes();
    }

    // A copy of the template as it is stored, hidden or not (the run's pieces start hidden).
    static engine::GameObject* copy(const std::string& key) {
        auto tpl = zub::prefab(key);
        EXPECT_NE(tpl, nullptr) << key;
        const std::string name = key + "(Clone)";
        return tpl ? tpl->instantiate(nullptr, &name) : nullptr;
    }
    // Every renderer of a template's copy, shown or not.
    static std::vector<engine::Renderer*> renderers(const std::string& key) {
        return drawtest::renderersOf(copy(key));
    }
};

TEST_F(Stacking, PauseScreenItsDialogAndHelpDrawOverEverythingARunShows) {
    // Pop-ups take their orders from the layer's counter: the top of its range in a run
    // (camera at z -10) plus the label's two.
    constexpr int kCounterTop = 899 + 2;
    std::vector<engine::Renderer*> run;
    for (const char* key : {"popend", "popgoal", "buttoncontinue", "popachievementnotification"})
        for (engine::Renderer* r : renderers(key))
            run.push_back(r);
    for (const char* key : {"popmessage", "popmultiplier", "popscoremessage"})
        for (engine::Renderer* r : renderers(key)) {
            if (r->sortingLayerName == "all") r->sortingOrder = kCounterTop;
            run.push_back(r);
        }
    const auto pause = renderers("pausescreen");
    const auto quit = renderers("popquit");
    const auto help = renderers("instructions");
    ASSERT_FALSE(pause.empty());
    ASSERT_FALSE(quit.empty());
    ASSERT_FALSE(help.empty());
    EXPECT_TRUE(drawsOver(pause, run));
    EXPECT_TRUE(drawsOver(quit, run));
    EXPECT_TRUE(drawsOver(help, run));
    EXPECT_TRUE(drawsOver(quit, pause));
    EXPECT_TRUE(drawsOver(help, pause));
    // A fade still covers them all, so leaving the run fades the dialog out with the scene.
    EXPECT_TRUE(drawsOver(renderers("fadescreen"), quit));
    EXPECT_TRUE(drawsOver(renderers("fadescreen"), help));
}

TEST_F(Stacking, BackKeyOverTheEndPanelPausesAndResumeGivesItsReplayBack) {
    engine::GameObject* end = copy("popend");
    ASSERT_NE(end, nullptr);
    end->setActive(true);
    tick();
    const std::string replay = "popend(Clone)/buttonreplay";
    ASSERT_TRUE(accepts(replay));
    pausescreen* s = openPause();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(accepts(replay));
    EXPECT_TRUE(accepts("pausescreen(Clone)/buttonquit"));
    s->resume();  // the back key
    tick(pausescreen::kResumeFrames);
    EXPECT_EQ(live("pausescreen(Clone)"), 0);
    EXPECT_EQ(g.paused, 0);
    EXPECT_TRUE(accepts(replay));
}

}  // namespace
