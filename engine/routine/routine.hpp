#pragma once
// Coroutine routines. A routine is a C++20 coroutine returning engine::Routine:
//
//   engine::Routine Blinker::blink() {
//       for (;;) {
//           co_await engine::waitSeconds(0.5f);   // scaled: stands still at time scale 0
//           toggle();
//       }
//   }
//   ... startRoutine(*this, blink());
//
// Starting a routine runs it synchronously to its first wait. Routines may co_await another
// Routine, which then runs inline as a sub-step. Waits: nextFrame, waitFrames, waitSeconds
// (scaled), waitRealSeconds, endOfFrame, waitUntil / waitWhile.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/core/object_memory.hpp"

namespace engine {

namespace detail {
struct RoutineState;
}

enum class WaitKind { None, NextFrame, Frames, Seconds, RealSeconds, EndOfFrame, Until };

/// What a suspended routine waits for; interpreted by the runner that owns it.
struct WaitSpec {
    WaitKind kind = WaitKind::None;
    int frames = 0;
    double seconds = 0;
    std::function<bool()> condition;  // Until: resume when true
};

class Routine {
public:
    struct promise_type {
        detail::RoutineState* root = nullptr;
        std::coroutine_handle<> continuation;  // parent routine awaiting this one
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come and go with every routine, hundreds at once when a crowd dies: they take
        // the object pool's blocks rather than the C heap's.
        static void* operator new(std::size_t size) { return detail::allocateObject(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::releaseObject(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    /// Gives up ownership of the frame (the runner takes it).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a Routine from another routine runs it as a child.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_{};
};

/// Awaitable wait; co_await it inside a routine.
struct Wait {
    WaitSpec spec;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};

/// Resumes on the next step of the runner (next tick for behaviour routines).
Wait nextFrame();
/// Resumes after n steps (n <= 0 resumes at once).
Wait waitFrames(int n);
/// Resumes once `seconds` of scaled time have passed (stands still at time scale 0).
Wait waitSeconds(double seconds);
/// Resumes once `seconds` of real time have passed.
Wait waitRealSeconds(double seconds);
/// Resumes at the end of the current tick, after rendering.
Wait endOfFrame();
/// Resumes on the first step at which cond() is true (checked at once, then once per step).
Wait waitUntil(std::function<bool()> cond);
/// Resumes on the first step at which cond() is false.
Wait waitWhile(std::function<bool()> cond);

/// Identifies a started routine; stopping a finished or unknown one is harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
/// Book-keeping of one running routine tree (shared by both runners).
struct RoutineState {
    uint64_t id = 0;
    Routine::Handle rootHandle{};
    std::coroutine_handle<> leaf{};  // the innermost suspended coroutine
    WaitSpec wait;
    double waitStart = 0;  // time at which the wait began (runner's clock)
    int waitFrame = 0;     // runner step count when the wait began
    bool finished = false;
    bool running = false;
    bool cancelled = false;
    ~RoutineState();
    /// Resumes the leaf; returns when the routine suspends again or finishes.
    void resume();
};
}  // namespace detail

}  // namespace engine
