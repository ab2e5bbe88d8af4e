// Pictures of the runner's run on the game's real content, for looking at by eye: the walk-in,
// a head run with its beams, the continue offer and the end of the run. Not part of the pass/fail run:
//   gameplay_runner_test --gtest_also_run_disabled_tests --gtest_filter='*Shots*'
// writes runner_walkin.png, runner_headrun.png, runner_continue.png and runner_end.png into
// $RUNNER_SHOTS (or /tmp).
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/toolkit/sprite.hpp"
#include "framework/main.hpp"
#include "tests/gameplay_runner/runner_fixture.hpp"
#include "tests/picture_shots.hpp"

namespace runnertest {
namespace {

class ShotsTest : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        render = &shots::bootWithRenderer(*core.engine);
        runstart();
        // The fixture's person from the temporary root, the rest from the game's content.
        std::ifstream in(root / "prefabs" / "en1.json");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        g.prefabs["en1"] = engine::Template::fromText(text, "fixture en1", "en1");
        g.camera->camera()->backgroundColor = engine::Color(0.53f, 0.81f, 0.92f, 1);
        // A strip of street under the run.
        for (int i = -1; i < 12; ++i) {
            engine::GameObject* s = engine::GameObject::create("street");
            zub::setpos(s, 6.4f * i, -0.4f);
            auto* sp = s->addComponent<engine::Sprite>();
            sp->picture = i % 2 ? "street2" : "street1";
            sp->sortingLayerName = "bg1";
        }
    }
    void shot(const char* name) { EXPECT_TRUE(shots::save(*render, *core.engine, "RUNNER_SHOTS", name)); }
    engine::RenderSystem* render = nullptr;
};

TEST_F(ShotsTest, DISABLED_Shots) {
    std::vector<fixtureperson*> people;
    for (int i = 0; i < 4; ++i)
        people.push_back(person(13 + 1.75f * i, 0.8f, 1.6f, "en" + std::to_string(3 * i + 1)));
    for (fixtureperson* p : people)
        p->act(p->nama);
    makerunner(0);
    tick(60);
    shot("runner_walkin.png");
    tick(64);
    press();
    tick(20);
    shot("runner_headrun.png");
    release();
    setContinueAdReady([] { return true; });
    tickuntil([&] { return runner->state == crashstate; }, 1000);
    tick(150);
    shot("runner_continue.png");
    tickuntil([&] { return g.endgame == 1; }, 1000);
    tick(20);
    shot("runner_end.png");
}

}  // namespace
}  // namespace runnertest
