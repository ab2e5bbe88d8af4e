/*
 * Runs the boot component on a small resource folder and checks which scene it opens, what it
 * registers and how many ticks that takes. The fixture writes atlases, animation clips, one scene
 * and one sound into a temporary directory and makes it the resource root before a test creates
 * its main object. The tests then tick until the scene's "marker" object appears, and read the
 * registries in g and the log. Scene choice and the tablet rule are checked on their own, without
 * the fixture.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include "engine/testing/wav_file.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/store/data_folder.hpp"
#include "engine/store/save_store.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/LoadBar.hpp"
#include "framework/main.hpp"
#include "framework/zubcall.hpp"
#include "state/rules/commonclass.hpp"
#include "tests/framework/fw_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because ofstream does not create directories. The stream is a
// temporary, so the file is flushed and closed when the statement ends.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A non-empty other scene wins over the number: 3 alone gives "endscreen", but 3 with "shop" gives
// "shop".
TEST(Boot, FirstSceneSelection) {
    struct Case {
        int scene;
        const char* other;
        const char* expect;
    } cases[] = {{0, "", "start"},    {1, "", "titlescreen"}, {3, "", "endscreen"},
                 {5, "", "language"}, {3, "shop", "shop"},    {0, "agreement", "agreement"}};
    for (auto& c : cases) {
        main m;
        m.SceneToLoad = c.scene;
        m.LoadOtherScene = c.other;
        EXPECT_EQ(m.chooseFirstScene(), c.expect);
    }
}

TEST(Boot, TabletThreshold) {
    EXPECT_FALSE(main::isTablet(600.f, 100.f));  // exactly 6 inches stays a phone
    // Pixels divided by density give inches, and the comparison is strict: 601 / 100 = 6.01 is
    // just over the limit.
    EXPECT_TRUE(main::isTablet(601.f, 100.f));
    EXPECT_FALSE(main::isTablet(2048.f, 0.f));  // unknown density: a phone
}

class BootRun : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        engine::registerAudioTypes();
        main::staticType();
        zubcall::staticType();
        LoadBar::staticType();
        core.engine->addSystem<engine::AudioSystem>();
        core.engine->addSystem<engine::TweenSystem>();
        // The process id keeps test processes running side by side out of each other's folder;
        // removing the folder first drops leftovers of an earlier run with the same id.
        root_ = fs::temp_directory_path() / ("boot_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // "shared" is listed in alpha and again in gamma, which sets up the duplicate error and
        // the rule that the first atlas wins.
        write(
            root_ / "atlas/alpha.json",
            R"({"name": "alpha", "size": [64, 64], "sprites": [{"name": "p1", "rect": [0, 0, 8, 8]}, {"name": "shared", "rect": [8, 0, 8, 8]}]})");
        write(
            root_ / "atlas/beta@2x.json",
            R"({"name": "beta@2x", "size": [64, 64], "sprites": [{"name": "onlyhere", "rect": [0, 0, 8, 8]}]})");
        write(
            root_ / "atlas/gamma.json",
            R"({"name": "gamma", "size": [64, 64], "sprites": [{"name": "shared", "rect": [0, 0, 8, 8]}, {"name": "g1", "rect": [8, 0, 8, 8]}]})");
        write(root_ / "animations/clips.json",
              R"({"name": "clips", "clips": [{"name": "spin", "fps": 10, "frames": ["p1"]}]})");
        write(root_ / "scenes/first.json", R"({"name": "first", "objects": [{"name": "marker"}]})");
        // This is the only sound file written. There is none for zloop, which is why the first
        // test can expect its load warning.
        engine::testkit::writeWav(root_ / "audio/zclick.wav", 22050, 0.1);
        engine::Resources::setRoot(root_);
        engine::DataFolder::setOverride(root_ / "data");
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so it holds no open file there.
        engine::saveStore().close();
        fs::remove_all(root_);
        fw::FrameworkTest::TearDown();
    }
    fs::path root_;
};

TEST_F(BootRun, PreloadsEveryRegistryCountsElementsAndOpensTheFirstScene) {
    engine::GameObject* host = engine::GameObject::create("__zubcall");
    host->addComponent<zubcall>();
    engine::GameObject* boot = engine::GameObject::create("main");
    // Fields are set before awake by a scene; here the defaults are fine but the first scene.
    // The app loads the saved progress when the registries are full.
    engine::Connection progress = main::onBootComplete([] { commonclass::loadhighscore(); });
    auto* m = boot->addComponent<main>();
    // Adding the component has already run its awake, so the field is set late but still before
    // the first tick, in time for the choice of scene.
    m->LoadOtherScene = "first";
    int ticks = 0;
    // The cap of 2000 ticks turns a boot that never finishes into a failed assertion instead of an
    // endless loop.
    while (!core.engine->find("marker") && ticks < 2000) {
        tick();
        ++ticks;
    }
    ASSERT_NE(core.engine->find("marker"), nullptr) << "the first scene never opened";
    EXPECT_EQ(g.zubpic.at("shared"), "alpha");  // first atlas wins
    EXPECT_EQ(g.zubpic.count("onlyhere"), 0u);  // "@" atlases are counted, not registered
    EXPECT_EQ(g.allatlas.count("beta@2x"), 1u);
    EXPECT_TRUE(logged("Error! Duplicate found in gamma: shared"));
    EXPECT_TRUE(logged("WARNING! Failed to load sound zloop from Resources/audio!"));
    EXPECT_EQ(g.zubsfx.count("zclick"), 1u);
    EXPECT_EQ(g.zubclips.count("spin"), 1u);
    // 3 atlases + 4 named pictures + 1 + 1 library + 1 clip + every animation name + 1 sound.
    int expected = 3 + 4 + 1 + 1 + 1 + static_cast<int>(g.zubaninames.size()) + 1;
    // The fixed parts add up to 11. The number of animation names is read from g, so that list can
    // grow without a change here.
    EXPECT_TRUE(log.contains("ELEMENTS: " + std::to_string(expected)));
    EXPECT_EQ(g.chosencharacter, 16);  // progress loaded (defaults on a fresh store)
}

TEST_F(BootRun, HeadlessSlicesByWorkSoEveryMachineOpensTheSceneOnTheSameTick) {
    // Returns the number of ticks a whole boot took, or 2000 if the scene never opened, which the
    // ASSERT_LT below catches. Slicing by elapsed clock time could give a different number on each
    // run.
    auto ticksToFirstScene = [&] {
        engine::GameObject* boot = engine::GameObject::create("main");
        boot->addComponent<main>()->LoadOtherScene = "first";
        int ticks = 0;
        while (!core.engine->find("marker") && ticks < 2000) {
            tick();
            ++ticks;
        }
        return ticks;
    };
    const int first = ticksToFirstScene();
    ASSERT_LT(first, 2000);
    // The old marker must be gone before the second boot, or the loop would find it at once and
    // return 0. The tick lets the removal finish.
    core.engine->destroy(core.engine->find("marker"));
    tick();
    EXPECT_EQ(ticksToFirstScene(), first);
}

TEST_F(BootRun, SynchronousBootFillsEveryRegistryInAwakeAndOpensNoScene) {
    bool completed = false;
    engine::Connection done = main::onBootComplete([&] { completed = true; });
    main::setSynchronousBoot(true);
    engine::GameObject* boot = engine::GameObject::create("main");
    boot->addComponent<main>()->LoadOtherScene = "first";
    // The work was done inside addComponent, so the flag can go back at once. It is static, and
    // left on it would also change the boots of later tests.
    main::setSynchronousBoot(false);
    EXPECT_TRUE(completed);
    EXPECT_EQ(g.zubpic.at("shared"), "alpha");
    EXPECT_EQ(g.zubclips.count("spin"), 1u);
    EXPECT_EQ(g.zubsfx.count("zclick"), 1u);
    // A few ticks give a scene opened late the chance to show up before its absence is checked.
    tick(5);
    EXPECT_EQ(core.engine->find("marker"), nullptr);
}

}  // namespace
