/*
 * Keeps free-standing routines in one list and resumes them by segment. run() stores a routine,
 * resumes it once and records where its first wait began; from then on step() resumes the live
 * entries of its segment whose wait is over. Ending a routine only sets a flag on its entry, which
 * the sweep at the end of step() frees, so a routine can be killed while it is running.
 */
#include "engine/routine/scheduler.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/wait_check.hpp"

namespace engine {
namespace {
uint64_t gNextScheduledId = 1ull << 48;  // distinct from behaviour routine ids
}

struct RoutineScheduler::Entry {
    detail::RoutineState st;
    Segment segment = Segment::Update;
    Ref<GameObject> cancelWith;
    // Tells a routine that was never tied to an object from one whose object is gone: both can
    // hold a null cancelWith, but step() cancels only the second.
    bool bound = false;
    std::string tag;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::run(Routine routine, Segment segment, GameObject* cancelWith,
                                    std::string tag) {
    if (!routine.valid()) return {};
    if (cancelWith && (!cancelWith->isAlive() || !cancelWith->activeInHierarchy())) return {};
    auto entry = std::make_unique<Entry>();
    Entry* e = entry.get();
    e->st.id = gNextScheduledId++;
    e->segment = segment;
    e->cancelWith = cancelWith;
    e->bound = cancelWith != nullptr;
    e->tag = std::move(tag);
    e->st.rootHandle = routine.release();
    // The promise keeps this address, so the state lives in a heap-allocated Entry that stays put
    // when entries_ grows.
    e->st.rootHandle.promise().root = &e->st;
    e->st.leaf = e->st.rootHandle;
    entries_.push_back(std::move(entry));
    e->st.resume();
    Engine* eng = Engine::current();
    // waitFrame takes the segment's current step count, so a NextFrame wait begun at count 4 ends
    // at the step that raises it to 5.
    if (!e->st.finished && eng)
        detail::markWaitStart(e->st, steps_[static_cast<int>(segment)], eng->time().time(),
                              eng->time().realtimeSinceStartup());
    return {e->st.id};
}

void RoutineScheduler::kill(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->st.id == h.id) e->st.cancelled = true;
}

int RoutineScheduler::killTag(const std::string& tag) {
    int n = 0;
    for (auto& e : entries_)
        if (e->tag == tag && !e->st.cancelled && !e->st.finished) {
            e->st.cancelled = true;
            ++n;
        }
    return n;
}

bool RoutineScheduler::isRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->st.id == h.id) return !e->st.finished && !e->st.cancelled;
    return false;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->st.finished && !e->st.cancelled) ++n;
    return n;
}

void RoutineScheduler::step(Engine& eng, Segment seg) {
    int& step = steps_[static_cast<int>(seg)];
    ++step;
    const double real = eng.time().realtimeSinceStartup();
    const double now = seg == Segment::SlowUpdate ? real : eng.time().time();
    // A routine resumed below may call run(), which appends to entries_. Fixing the count first
    // keeps those newcomers out of this pass, as they already had their first step.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->segment != seg || e->st.finished || e->st.cancelled) continue;
        if (e->bound) {
            GameObject* go = e->cancelWith.get();
            if (!go || !go->activeInHierarchy()) {
                e->st.cancelled = true;
                continue;
            }
        }
        if (!detail::waitIsOver(e->st, step, now, real, false)) continue;
        e->st.resume();
        if (!e->st.finished) detail::markWaitStart(e->st, step, now, real);
    }
    // Sweep only what no resume is still inside (kill from within a routine just marks it).
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        return (e->st.finished || e->st.cancelled) && !e->st.running;
    });
}

void RoutineScheduler::onRoutines(Engine& e) {
    step(e, Segment::Update);
    const double real = e.time().realtimeSinceStartup();
    // A late tick gives one slow step, without catching up: with lastSlow_ at 0.5 and real at 1.7
    // the step runs once and the next is due at 2.2.
    if (real - lastSlow_ >= kSlowUpdateInterval - 1e-9) {
        lastSlow_ = real;
        step(e, Segment::SlowUpdate);
    }
}

void RoutineScheduler::onLateRoutines(Engine& e) {
    step(e, Segment::LateUpdate);
}

}  // namespace engine
