/*
 * Tests the lifetime of singleton components and data assets, and the clock of a timer driven by
 * engine ticks. The singleton tests follow one instance from creation on first use, through
 * destruction, to its return after a scene change. The asset test writes a real file, loads it,
 * and then removes it to show that the loaded copy is kept. The timer tests use a subclass that
 * records its hooks, so both the number of calls and each clock value can be compared. Order
 * matters throughout, since a component's first tick starts it and does not advance its clock.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/scene/resources.hpp"
#include "tests/utility/utility_fixture.hpp"
#include "utility/Abstract/AbstractTimer.hpp"
#include "utility/Abstract/SingletonWyvrelDataAsset.hpp"
#include "utility/Platform/HideFlags.hpp"
#include "utility/Utils/RepaintScheduler.hpp"

#include <unistd.h>

namespace {

using namespace utiltest;
using Wyvrel::WyvrelCommon::Abstract::AbstractTimer;
using Wyvrel::WyvrelCommon::Abstract::SingletonWyvrelDataAsset;
using Wyvrel::WyvrelCommon::Utils::RepaintScheduler;

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, OneHiddenSchedulerThatSurvivesScenes) {
    RepaintScheduler* first = RepaintScheduler::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RepaintScheduler::instance(), first);
    EXPECT_EQ(first->gameObject().name(), "RepaintScheduler(Singleton)");
    EXPECT_EQ(Platform::hideFlags(first->gameObject()), Platform::HideAndDontSave);
    EXPECT_EQ(first->gameObject().scene(), engine::kPersistentScene);
    // The request is a static flag that stays set until the scheduler's EditorUpdate clears it.
    RepaintScheduler::RepaintAllViews();
    EXPECT_TRUE(RepaintScheduler::repaintAllRequested());
    first->EditorUpdate();
    EXPECT_FALSE(RepaintScheduler::repaintAllRequested());
}

TEST_F(SingletonTest, AfterDestructionNoneUntilTheNextSceneLoad) {
    RepaintScheduler* s = RepaintScheduler::instance();
    const int firstId = s->instanceId();  // the memory may be reused: ids never are
    engine::destroy(&s->gameObject());
    // The instance is gone as soon as destruction is requested, before the tick, and asking again
    // must not build a new one.
    EXPECT_EQ(RepaintScheduler::instance(), nullptr);
    tick();
    EXPECT_EQ(RepaintScheduler::instance(), nullptr);
    eng().createScene("next");
    tick();  // the scene change is seen at the end of the tick, with no instance left to hear it
    RepaintScheduler* again = RepaintScheduler::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->instanceId(), firstId);
}

TEST_F(SingletonTest, SeveralLiveOnesLogAnErrorAndTheFirstIsUsed) {
    // The capture has to exist before instance() runs, since that call logs the error.
    engine::testkit::LogCapture log;
    auto* a = engine::GameObject::create("a")->addComponent<RepaintScheduler>();
    engine::GameObject::create("b")->addComponent<RepaintScheduler>();
    EXPECT_EQ(RepaintScheduler::instance(), a);
    EXPECT_TRUE(log.contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

// The class passes itself to its base, which is how the base reaches subDirectoryName. readText
// receives the file's contents.
struct Settings : Wyvrel::WyvrelCommon::Abstract::SingletonWyvrelDataAsset<Settings> {
    static const char* subDirectoryName() { return "settings"; }
    std::string text;
    void readText(std::string_view t) override { text = std::string(t); }
};
// Has no subDirectoryName on purpose: the lack shows up as an exception at run time, not as a
// compile error.
struct Nameless : SingletonWyvrelDataAsset<Nameless> {};

TEST(SingletonWyvrelDataAsset, LoadsOnceFromItsFolderAndClassName) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("utility_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "settings");
    // The stream is a temporary, so it is closed and its text written out by the end of this
    // statement, before the asset is loaded.
    std::ofstream(root / "settings" / "Settings.json") << "{\"speed\": 3}";
    engine::Resources::setRoot(root);
    EXPECT_EQ(Settings::fileName(), "Settings");
    EXPECT_EQ(Settings::resourcePath(), "settings/Settings");
    auto asset = Settings::instance();
    EXPECT_EQ(asset->text, "{\"speed\": 3}");
    std::filesystem::remove_all(root);
    EXPECT_EQ(Settings::instance(), asset);  // kept
    // Dropping the kept asset forces a fresh load, which now fails because the file was removed
    // above.
    Settings::forget();
    try {
        Settings::instance();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No asset made for Settings");
    }
    try {
        Nameless::subDir();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Nameless needs to implement a static string getter for subDirectoryName");
    }
    EXPECT_THROW(Settings::module(), std::runtime_error);
}

/// Records the timer's hooks; the prewarm length is set by the test.
class TestTimer final : public AbstractTimer {
    ENGINE_TYPE(TestTimer, AbstractTimer)
    float prewarmLength = 0;
    std::vector<float> clock;  // the clock after each change
    int starts = 0, stops = 0, prewarms = 0;
    float GetPrewarmLength() override { return prewarmLength; }
    void OnTimeAliveChanged(float d) override {
        // The base moves the clock, so it has to run before time() is read: from -0.25 a step of
        // 0.1 records -0.15.
        AbstractTimer::OnTimeAliveChanged(d);
        clock.push_back(time());
    }
    void OnStartPrewarm() override { ++prewarms; }
    void OnStartPlay() override { ++starts; }
    void OnStop() override { ++stops; }
};
ENGINE_DEFINE_TYPE(TestTimer, "UtilTestTimer") {}

class TimerTest : public EngineTest {
protected:
    TestTimer* make(bool playOnEnable, float delay = 0, bool prewarm = false, float prewarmLength = 0) {
        auto* go = engine::GameObject::create("timer");
        // The object stays inactive until the settings are in place. Activating it enables the
        // timer, which can prewarm and play at once, so values set later would miss that.
        go->setActive(false);
        auto* t = go->addComponent<TestTimer>();
        t->setPlayOnEnable(playOnEnable);
        t->setStartDelay(delay);
        t->setPrewarm(prewarm);
        t->prewarmLength = prewarmLength;
        go->setActive(true);
        return t;
    }
};

TEST_F(TimerTest, PlayTogglesAndResumesWithoutStartingAgain) {
    TestTimer* t = make(true);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->starts, 1);
    tick(2);  // the first tick starts the behaviour, the second is a fixed step
    EXPECT_NEAR(t->time(), 1.f / 60, 1e-6f);
    // Play returns whether the timer is running afterwards, so false here means that it paused.
    EXPECT_FALSE(t->Play());  // pauses
    EXPECT_FALSE(t->isPlaying());
    EXPECT_TRUE(t->isPaused());
    tick(2);
    EXPECT_NEAR(t->time(), 1.f / 60, 1e-6f);
    EXPECT_TRUE(t->Play());  // resumes
    tick(2);
    // The behaviour has already started, so both ticks count this time: 1/60 before the pause plus
    // 2/60.
    EXPECT_NEAR(t->time(), 3.f / 60, 1e-6f);
    EXPECT_EQ(t->starts, 1);
    EXPECT_TRUE(RepaintScheduler::repaintAllRequested());
}

TEST_F(TimerTest, PrewarmRunsTheClockUpToZeroInTenthSteps) {
    TestTimer* t = make(true, 0, true, 0.25f);
    EXPECT_EQ(t->prewarms, 1);
    ASSERT_EQ(t->clock.size(), 4u);
    // The clock starts at -0.25 and goes up by 0.1 until it passes zero; a last step of -0.05
    // brings it back to exactly 0. This happens while the timer is enabled, with no tick.
    const float want[4] = {-0.15f, -0.05f, 0.05f, 0.f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(t->clock[static_cast<size_t>(i)], want[i], 1e-6f) << i;
    TestTimer* longOne = make(true, 0, true, 20);
    EXPECT_NEAR(longOne->clock.front(), -9.9f, 1e-4f);  // cut to 10 s
    EXPECT_NEAR(longOne->time(), 0.f, 1e-4f);
    TestTimer* negative = make(true, 0, true, -3);  // never runs the clock backwards
    EXPECT_TRUE(negative->clock.empty());
    EXPECT_EQ(negative->time(), 0.f);
}

TEST_F(TimerTest, DelayPauseStopAndTimeScale) {
    TestTimer* t = make(false, 2);
    EXPECT_TRUE(t->isStopped());
    EXPECT_EQ(t->time(), -2.f);
    // Uses up the starting tick, so all 30 ticks after Play move the clock: -2 + 30 / 60 = -1.5.
    tick();
    t->Play();
    tick(30);
    EXPECT_NEAR(t->time(), -1.5f, 1e-5f);
    t->Pause();
    EXPECT_TRUE(t->isPaused());
    t->Stop();
    // Stopping goes back to minus the start delay, not to 0.
    EXPECT_EQ(t->time(), -2.f);
    EXPECT_TRUE(t->isStopped());
    // The scale is held between 0 and 10, and a negative delay becomes 0.
    t->setTimeScale(12);
    EXPECT_EQ(t->timeScale(), 10.f);
    t->setTimeScale(-1);
    EXPECT_EQ(t->timeScale(), 0.f);
    t->setStartDelay(-4);
    EXPECT_EQ(t->startDelay(), 0.f);
    // Drops the entries recorded so far, so that the list shows just what happens at scale 0.
    t->clock.clear();
    t->Play();
    tick(5);
    EXPECT_TRUE(t->clock.empty());  // a time scale of 0 changes nothing
    const int stops = t->stops;
    // Restart stops the timer before playing it, hence one more stop.
    EXPECT_TRUE(t->Restart());
    EXPECT_EQ(t->stops, stops + 1);
}

TEST_F(TimerTest, EnableAndDisableClearThePlayingState) {
    TestTimer* t = make(false);
    tick();
    t->Play();
    EXPECT_TRUE(t->isPlaying());
    // Disabling forgets the playing state altogether; it is not a pause that enabling would
    // resume.
    t->setEnabled(false);
    EXPECT_FALSE(t->isPlaying());
    t->setEnabled(true);
    EXPECT_FALSE(t->isPlaying());  // play-on-enable is off: it waits to be played again
    EXPECT_TRUE(t->isStopped());
    tick(3);
    EXPECT_EQ(t->time(), 0.f);
}

}  // namespace
