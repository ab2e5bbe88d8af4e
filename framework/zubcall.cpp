/*
 * Runs delayed callbacks and timed routines on one component that outlives scene changes. The zub
 * functions fetch that host through zubgrid::call, which finds it by object name once and
 * remembers it, and then start a routine on it. Without a host they do nothing beyond the error
 * report.
 */
#include "framework/zubcall.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "framework/zub.hpp"
#include "framework/zub_motion.hpp"
#include "state/g.hpp"

namespace {

engine::Ref<zubcall>& hostRef() {
    static engine::Ref<zubcall> r;
    return r;
}
bool& reported() {
    static bool r = false;
    return r;
}

// The flag silences repeats until a host is found or zubgrid::reset runs, since every delayed call
// would otherwise log the same block.
void reportMissing(const std::string& problem) {
    if (reported()) return;
    reported() = true;
    for (int i = 0; i < 10; ++i)
        engine::logError(" >>>>>>>>>>>> Cannot proceed... " + problem);
    for (int i = 0; i < 10; ++i)
        engine::logError(
            " !!! Is it possible you just forgot to launch from scene zero, the main scene.");
}

// The arguments are taken by value because the routine continues long after its caller has
// returned.
engine::Routine realSecondsCall(mydelegate callback, double endTime,
                                engine::Ref<engine::Object> owner, bool owned) {
    engine::Engine* e = engine::Engine::current();
    // The small tolerance keeps a rounding difference in the clock from costing one more frame.
    while (e->time().realtimeSinceStartup() + 1e-9 < endTime)
        co_await engine::nextFrame();
    // A destroyed owner and no owner at all both read as null, so the owned flag, taken when the
    // call was made, tells them apart.
    if (!owned || owner) callback();
}

engine::Routine framesCall(mydelegate callback, float delay, engine::Ref<engine::Object> owner,
                           bool owned) {
    while (delay > 0.f) {
        // Frames count only while the game is not paused. A delay of 2.5 waits three of them: 1.5,
        // 0.5, then -0.5.
        if (g.paused == 0) delay -= 1.f;
        co_await engine::nextFrame();
    }
    if (!owned || owner) callback();
}

engine::Routine popRoutine(engine::Ref<engine::GameObject> it, float delay, float waktu,
                           bool jiggle) {
    co_await engine::waitSeconds(delay);
    // The object may have been destroyed during the wait, so the handle is asked again instead of
    // keeping a pointer.
    if (engine::GameObject* go = it.get()) {
        go->setActive(true);
        if (jiggle) zub::jiggle(&go->transform(), 1.6f, 1.f, 0.8f, 1, false, 0.f);
    }
    co_await engine::waitSeconds(waktu);
    engine::destroy(it.get());
}

}  // namespace

ENGINE_DEFINE_TYPE(zubcall, "zubcall") {}

void zubcall::awake() {
    if (engine::Engine* e = engine::Engine::current()) e->dontDestroyOnLoad(&gameObject());
}

void zubcall::coroutine(mydelegate callback, float delay, bool delayInFrames,
                        engine::Ref<engine::Object> owner) {
    if (!callback) return;
    bool owned = owner.wasSet();
    engine::Engine* e = engine::Engine::current();
    if (!delayInFrames) {
        if (delay <= 0.f) {
            if (!owned || owner) callback();
            return;
        }
        // The end is a fixed point in time computed now, so uneven frame lengths do not add up to
        // a longer delay.
        engine::startRoutine(
            *this, realSecondsCall(std::move(callback), e->time().realtimeSinceStartup() + delay,
                                   owner, owned));
        return;
    }
    if (delay <= 0.f) {
        if (!owned || owner) callback();
        return;
    }
    engine::startRoutine(*this, framesCall(std::move(callback), delay, owner, owned));
}

zubcall* zubgrid::call() {
    // The handle reads null once the host is destroyed, and the search below then runs again.
    if (zubcall* h = hostRef().get()) return h;
    engine::Engine* e = engine::Engine::current();
    engine::GameObject* go = e ? e->find("__zubcall") : nullptr;
    if (!go) {
        reportMissing("The __zubcall game object is not in this scene.");
        return nullptr;
    }
    zubcall* h = go->getComponent<zubcall>();
    if (!h) {
        reportMissing("The zubcall component is not there.");
        return nullptr;
    }
    hostRef() = h;
    // Clearing the flag lets a later loss of the host be reported anew.
    reported() = false;
    return h;
}

void zubgrid::getready() {
    engine::logInfo(" Screen : " + std::to_string(engine::Screen::width()) + " x " +
                    std::to_string(engine::Screen::height()) +
                    " | CurrentPlatform : " + engine::SpriteCollection::resolutionVariant() + "\n");
}

void zubgrid::reset() {
    hostRef().reset();
    reported() = false;
}

void zub::coroutine(mydelegate callback, float delay, bool delayInFrames,
                    engine::Ref<engine::Object> owner) {
    if (zubcall* h = zubgrid::call())
        h->coroutine(std::move(callback), delay, delayInFrames, owner);
}

engine::Routine zub::waitforframes(int n) {
    for (int i = 0; i < n; ++i)
        co_await engine::nextFrame();
}

void zub::waitandpop(engine::GameObject* it, float delay, float waktu, bool jiggle) {
    if (!it) return;
    zubcall* h = zubgrid::call();
    if (!h) return;
    // Hidden only after the host is known, because without a running routine nothing would show
    // the object again.
    it->setActive(false);
    engine::startRoutine(*h, popRoutine(it, delay, waktu, jiggle));
}
