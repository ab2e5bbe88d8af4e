/*
 * Runs coroutines on a test engine and checks when they resume and what ends them. The small
 * coroutines write to counters or a log through raw pointers, so a test starts them, ticks the
 * core and reads how far each one got; those targets must outlive the last resumption. The Routine
 * tests tie coroutines to a component with startRoutine, while the Scheduler tests hand them to
 * the core's scheduler, optionally with a segment and a game object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/engine_fixture.hpp"
#include "test_types.hpp"

using namespace engine;

namespace {

// Members are initialised in declaration order, and this order matters: the engine must exist
// before go is created, and owner is added to go.
struct Host {
    testkit::CoreEngine core;
    GameObject* go = GameObject::create("host");
    coretest::Recorder* owner = go->addComponent<coretest::Recorder>();
};

// Never returns, so it ends only when something stops it. The count goes up after the wait, which
// makes it the number of resumptions; the start itself adds nothing.
Routine countFrames(int* n) {
    for (;;) {
        co_await nextFrame();
        ++*n;
    }
}

// The wait is a by-value parameter, so it lives in the coroutine's own frame and remains valid
// after the caller's temporary is gone.
Routine waitThenMark(Wait w, int* done) {
    co_await std::move(w);
    *done = 1;
}

// Adds one step as soon as it is entered and another a frame later, so a test can tell a child
// that has begun from one that has finished.
Routine child(int* steps) {
    ++*steps;
    co_await nextFrame();
    ++*steps;
}

Routine parent(int* steps, int* done) {
    co_await child(steps);
    co_await child(steps);
    *done = 1;
}

TEST(Routine, StartRunsToFirstWaitAndNextFrameResumesEachTick) {
    Host h;
    int n = 0;
    startRoutine(*h.owner, countFrames(&n));
    EXPECT_EQ(n, 0);
    h.core.tick(3);
    EXPECT_EQ(n, 3);
}

TEST(Routine, WaitsTable) {
    struct Case {
        const char* name;
        Wait (*make)();
        float timeScale;
        // The expected counts follow from a tick of 1/60 s: 0.5 s is 30 ticks, and at half speed
        // each tick adds only 1/120 s of scaled time, giving 60. Real time ignores the scale.
        int ticksUntilDone;  // -1: never within 200 ticks
    } cases[] = {
        {"frames 3", [] { return waitFrames(3); }, 1, 3},
        {"frames 0 is immediate", [] { return waitFrames(0); }, 1, 0},
        {"scaled 0.5 s", [] { return waitSeconds(0.5); }, 1, 30},
        {"scaled at time scale 0", [] { return waitSeconds(0.5); }, 0, -1},
        {"scaled at half speed", [] { return waitSeconds(0.5); }, 0.5f, 60},
        {"real 0.5 s at time scale 0", [] { return waitRealSeconds(0.5); }, 0, 30},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host h;
        h.core.engine->time().setTimeScale(c.timeScale);
        int done = 0;
        startRoutine(*h.owner, waitThenMark(c.make(), &done));
        int ticks = 0;
        // A wait that is over at once sets done inside startRoutine, so the loop body is never
        // entered and ticks stays 0. The limit of 200 ends the case that never finishes.
        while (!done && ticks < 200) {
            h.core.tick();
            ++ticks;
        }
        if (c.ticksUntilDone < 0)
            EXPECT_FALSE(done);
        else
            EXPECT_EQ(ticks, c.ticksUntilDone);
    }
}

TEST(Routine, UntilAndEndOfFrame) {
    Host h;
    bool flag = false;
    int done = 0, eof = 0;
    // The lambda reads flag by reference each time it is evaluated, so setting flag between two
    // ticks is enough for the second tick to end the wait.
    startRoutine(*h.owner, waitThenMark(waitUntil([&] { return flag; }), &done));
    startRoutine(*h.owner, waitThenMark(endOfFrame(), &eof));
    h.core.tick();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(eof, 1);
    flag = true;
    h.core.tick();
    EXPECT_EQ(done, 1);
}

TEST(Routine, NestedRoutinesRunInline) {
    Host h;
    int steps = 0, done = 0;
    startRoutine(*h.owner, parent(&steps, &done));
    // The start enters the first child up to its wait (1). The first tick finishes that child (2)
    // and enters the second without waiting for another frame (3). The second tick finishes it (4)
    // and lets the parent set done.
    EXPECT_EQ(steps, 1);
    h.core.tick();
    EXPECT_EQ(steps, 3);
    h.core.tick();
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(done, 1);
}

TEST(Routine, DeactivationEndsRoutinesForGoodDisablingDoesNot) {
    Host h;
    int n = 0;
    RoutineHandle r = startRoutine(*h.owner, countFrames(&n));
    h.owner->setEnabled(false);
    h.core.tick();
    EXPECT_EQ(n, 1);
    // No tick runs between the two calls, yet the routine is still ended: deactivation itself
    // stops it, and reactivation does not bring it back.
    h.go->setActive(false);
    h.go->setActive(true);
    h.core.tick(2);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(h.core.routines.isRunning(r));
    stopRoutine(r);  // harmless
}

TEST(Routine, StopByHandleAndDestroyEndRoutines) {
    Host h;
    int a = 0, b = 0;
    RoutineHandle ra = startRoutine(*h.owner, countFrames(&a));
    startRoutine(*h.owner, countFrames(&b));
    h.core.tick();
    stopRoutine(ra);
    h.core.tick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // The remaining routine must not resume even in the tick right after its object is destroyed,
    // so b stays at 2.
    h.core.engine->destroy(h.go);
    h.core.tick();
    EXPECT_EQ(b, 2);
    EXPECT_EQ(h.core.routines.count(), 0u);
}

Routine logFrames(std::vector<int>* log, int tag) {
    for (;;) {
        co_await nextFrame();
        log->push_back(tag);
    }
}

// Routines of many owners, stopped by owner and one by one until most places are empty: each
// owner's stop ends its own routines only, and the rest keep resuming in start order.
TEST(Routine, StoppingByOwnerKeepsTheOthersInStartOrder) {
    testkit::CoreEngine core;
    std::vector<coretest::Recorder*> owners;
    for (int i = 0; i < 40; ++i)
        owners.push_back(GameObject::create("o")->addComponent<coretest::Recorder>());
    std::vector<int> log;
    std::vector<RoutineHandle> second;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i) {
            // Tags are 0 to 39 in the first round and 100 to 139 in the second, so ascending tags
            // are also the start order.
            RoutineHandle hnd = startRoutine(*owners[i], logFrames(&log, i + 100 * round));
            if (round == 1) second.push_back(hnd);
        }
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 0) core.engine->destroy(&owners[i]->gameObject());
    // Owners 0, 4, ... 36 are left, ten of them with two routines each. This call ends tag 100
    // alone, and the next ends tags 8 and 108, so 17 of the 20 remain.
    stopRoutine(second[0]);
    stopAllRoutines(*owners[8]);
    log.clear();
    core.tick();
    std::vector<int> want;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; i += 4)
            if (i != 8 && !(round == 1 && i == 0)) want.push_back(i + 100 * round);
    EXPECT_EQ(log, want);
    EXPECT_EQ(core.routines.count(), want.size());
    // A routine started now goes last; stopping an owner with none is harmless.
    startRoutine(*owners[8], logFrames(&log, 8));
    stopAllRoutines(*owners[4]);
    stopAllRoutines(*owners[4]);
    log.clear();
    core.tick();
    // Owner 4 loses tags 4 and 104, taking 17 entries to 15. The new routine's tag 8 goes at the
    // end because order follows the start, not the tag; it also shows that an owner can start
    // routines again after all of its were stopped.
    std::erase_if(want, [](int t) { return t % 100 == 4; });
    want.push_back(8);
    EXPECT_EQ(log, want);
}

TEST(Scheduler, FirstStepAtOnceNextStepSameTickAndCancelWithObject) {
    testkit::CoreEngine core;
    GameObject* go = GameObject::create("bound");
    int n = 0;
    core.scheduler.run(countFrames(&n), Segment::Update, go);
    EXPECT_EQ(n, 0);
    core.tick();
    EXPECT_EQ(n, 1);  // started outside a step: the next step is this tick's
    // The object is inactive for a whole tick here, and the bound coroutine is dropped rather than
    // paused: n stays 1 after reactivation and the scheduler holds nothing.
    go->setActive(false);
    core.tick();
    go->setActive(true);
    core.tick();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(core.scheduler.count(), 0u);
}

TEST(Scheduler, SecondsWaitsAndSlowSegment) {
    testkit::CoreEngine core;
    int scaled = 0, real = 0, slow = 0;
    // With scaled time stopped, only real time advances. The 60 ticks below make 1 s of it, enough
    // to end the real wait and to step the slow segment twice.
    core.engine->time().setTimeScale(0);
    core.scheduler.run(waitThenMark(waitSeconds(1), &scaled));
    core.scheduler.run(waitThenMark(waitRealSeconds(1), &real));
    core.scheduler.run(countFrames(&slow), Segment::SlowUpdate);
    core.tick(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(slow, 2);  // every 0.5 s of real time
    RoutineHandle h = core.scheduler.run(countFrames(&slow));
    core.scheduler.kill(h);
    // Killing a handle that has already ended is allowed and changes nothing.
    core.scheduler.kill(h);
    EXPECT_FALSE(core.scheduler.isRunning(h));
}

}  // namespace
