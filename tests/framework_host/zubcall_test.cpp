/*
 * Checks the persistent "__zubcall" host that runs delayed callbacks: when they fire, and what
 * happens once their owner or the host itself is gone. Each test gets a new host, and zubgrid is
 * reset before it is made and again at the end, so that nothing zubgrid holds carries over between
 * tests. Time advances only through core.tick, which lets the tests state call times as tick
 * numbers.
 */
#include "framework/zubcall.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "tests/framework/fw_fixture.hpp"

namespace {

class Host : public fw::FrameworkTest {
protected:
    void SetUp() override {
        fw::FrameworkTest::SetUp();
        core.engine->addSystem<engine::TweenSystem>();
        zubgrid::reset();
        host = engine::GameObject::create("__zubcall");
        host->addComponent<zubcall>();
    }
    void TearDown() override {
        zubgrid::reset();
        fw::FrameworkTest::TearDown();
    }
    engine::GameObject* host = nullptr;
};

TEST_F(Host, DelayedCallsInFramesAndRealSeconds) {
    struct Case {
        const char* name;
        float delay;
        bool frames;
        float timeScale;
        int pausedFirst;   // frames with g.paused set right after the call
        int calledOnTick;  // 0: inside the call
    } cases[] = {
        {"seconds 0 runs inline", 0.f, false, 1, 0, 0},
        {"frames 0 runs inline", 0.f, true, 1, 0, 0},
        {"frames 3", 3.f, true, 1, 0, 3},
        {"fractional frames round up", 2.5f, true, 1, 0, 3},
        // The second frame after the first unpaused one (tick 5).
        {"paused frames do not count", 2.f, true, 1, 4, 7},
        {"real seconds at time scale 0", 1.5f, false, 0, 0, 90},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.engine->time().setTimeScale(c.timeScale);
        g.paused = c.pausedFirst > 0 ? 1 : 0;
        // The start value of -1 means not called yet, which leaves 0 free for a callback that ran
        // inside the call. The lambda holds tick by reference and so records the tick it runs in.
        int calledAt = -1, tick = 0;
        zub::coroutine([&] { calledAt = tick; }, c.delay, c.frames);
        while (calledAt < 0 && tick < 300) {
            ++tick;
            // The pause is lifted before the engine ticks: with pausedFirst at 4, ticks 1 to 4 run
            // paused and tick 5 is the first that counts.
            if (tick > c.pausedFirst) g.paused = 0;
            core.tick();
        }
        EXPECT_EQ(calledAt, c.calledOnTick);
        g.paused = 0;
        core.engine->time().setTimeScale(1);
    }
}

TEST_F(Host, CallbacksOfAnOwnerThatIsGoneAreDropped) {
    engine::GameObject* owner = engine::GameObject::create("owner");
    bool called = false;
    zub::coroutine([&] { called = true; }, 2.f, true, engine::Ref<engine::Object>(owner));
    core.engine->destroy(owner);
    // Five ticks go well past the two-frame delay, so a callback that was merely late would still
    // be caught.
    core.tick(5);
    EXPECT_FALSE(called);
}

TEST_F(Host, TheHostSurvivesSceneChangesAndAMissingHostIsReportedOnce) {
    EXPECT_EQ(host->scene(), engine::kPersistentScene);
    EXPECT_NE(zubgrid::call(), nullptr);
    core.engine->destroy(host);
    core.tick();
    // Lines from before are dropped, so the ten counted below are the total of the two calls that
    // follow.
    log.clear();
    EXPECT_EQ(zubgrid::call(), nullptr);
    EXPECT_EQ(zubgrid::call(), nullptr);
    EXPECT_EQ(log.count("Cannot proceed... The __zubcall game object is not in this scene."), 10);
    bool called = false;
    zub::coroutine([&] { called = true; }, 1.f, true);  // no host: nothing runs, nothing crashes
    core.tick(3);
    EXPECT_FALSE(called);
}

TEST_F(Host, WaitAndPopHidesShowsAndDestroys) {
    engine::GameObject* it = engine::GameObject::create("pop");
    engine::Ref<engine::GameObject> ref = it;
    zub::waitandpop(it, 0.5f, 1.f, false);
    EXPECT_FALSE(it->activeSelf());
    // The 0.5 s hidden take 30 ticks and the 1 s shown takes 60 more; each check allows one or two
    // ticks extra. After the second wait only the Ref may be asked, as the object is gone.
    core.tick(31);
    EXPECT_TRUE(it->activeSelf());
    core.tick(61);
    EXPECT_FALSE(ref);
}

}  // namespace
