/*
 * Lets a tree of nested coroutines run as one routine. An awaited child inherits its parent's root
 * state, and a Wait stores its spec and the suspended coroutine there, so RoutineState::resume()
 * re-enters the innermost frame directly. When a child ends, control passes straight to its
 * parent; when the root ends, the state is marked finished and control returns to whoever resumed
 * it.
 */
#include "engine/routine/routine.hpp"

#include "engine/core/log.hpp"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.root) p.root->finished = true;
    return std::noop_coroutine();
}

// The exception stops here: the coroutine goes on to its final suspend, so an awaiting parent
// continues as if the child had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError(LogModule::Routine, std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        logError(LogModule::Routine, "routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    h_.promise().root = parent.promise().root;
    h_.promise().continuation = parent;
    return h_;
}

// Ready means no suspension at all: waitFrames(0) or a condition already true carries on in the
// same resume, while waitSeconds(0) still suspends.
bool Wait::await_ready() const noexcept {
    switch (spec.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Frames:
            return spec.frames <= 0;
        case WaitKind::Until:
            return !spec.condition || spec.condition();
        default:
            return false;
    }
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    detail::RoutineState* root = h.promise().root;
    if (!root) return;  // cannot happen through the runners; the frame just stays suspended
    root->wait = std::move(spec);
    root->leaf = h;
}

namespace {
Wait makeWait(WaitKind kind, int frames = 0, double seconds = 0) {
    Wait w;
    w.spec.kind = kind;
    w.spec.frames = frames;
    w.spec.seconds = seconds;
    return w;
}
}  // namespace

Wait nextFrame() {
    return makeWait(WaitKind::NextFrame);
}
Wait waitFrames(int n) {
    return makeWait(WaitKind::Frames, n);
}
Wait waitSeconds(double s) {
    return makeWait(WaitKind::Seconds, 0, s);
}
Wait waitRealSeconds(double s) {
    return makeWait(WaitKind::RealSeconds, 0, s);
}
Wait endOfFrame() {
    return makeWait(WaitKind::EndOfFrame);
}
Wait waitUntil(std::function<bool()> cond) {
    Wait w = makeWait(WaitKind::Until);
    w.spec.condition = std::move(cond);
    return w;
}
Wait waitWhile(std::function<bool()> cond) {
    return waitUntil([c = std::move(cond)] { return !c(); });
}

namespace detail {

// Destroying the root frame also destroys the Routine objects held in it, which frees awaited
// children in turn.
RoutineState::~RoutineState() {
    if (rootHandle) rootHandle.destroy();
}

void RoutineState::resume() {
    if (finished || !leaf) return;
    // Both wait and leaf are cleared before resuming, because the coroutine's next Wait fills them
    // again; a leaf still empty afterwards means nothing could resume it.
    wait = {};
    running = true;
    std::coroutine_handle<> h = leaf;
    leaf = {};
    h.resume();
    running = false;
    if (!finished && !leaf) finished = true;  // suspended on something no runner understands
}

}  // namespace detail
}  // namespace engine
