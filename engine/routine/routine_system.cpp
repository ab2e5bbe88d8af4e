/*
 * Starts, steps and stops the routines that behaviours own. start() files an entry in entries_,
 * with its id at the same place in ids_ and a pointer in byOwner_ under the owner's slot, then
 * runs it to its first wait. step() resumes routines whose wait is over, then sweeps out the ended
 * ones. During a step, or while the routine itself is running, stopping just marks it cancelled;
 * otherwise its entry is removed at once, leaving a hole for compaction to close.
 */
#include "engine/routine/routine_system.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/wait_check.hpp"

namespace engine {
namespace {
// Zero is left for the invalid handle. Ids rise with each start, which keeps ids_ sorted for
// find().
uint64_t gNextRoutineId = 1;
}

// Held by unique_ptr, so its address stays fixed when the table grows or compacts; byOwner_ and
// the promise's root pointer rely on that.
struct RoutineSystem::Entry {
    detail::RoutineState st;
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;  // identity only, for deactivation matching
    uint32_t ownerSlot = 0;         // the owner's place in byOwner_
    size_t pos = 0;                 // in entries_ and ids_
    // One per routine, like its frame: from the object pool too.
    static void* operator new(std::size_t size) { return detail::allocateObject(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::releaseObject(block, size);
    }
};

RoutineSystem::RoutineSystem() = default;
RoutineSystem::~RoutineSystem() = default;

RoutineHandle RoutineSystem::start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.isAlive() || !owner.gameObject().activeInHierarchy()) {
        logError(LogModule::Routine, "routine not started: '" + owner.gameObject().name() +
                                         "' is inactive or destroyed");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    Entry* e = entry.get();
    e->st.id = gNextRoutineId++;
    e->owner = &owner;
    e->ownerRaw = &owner;
    e->st.rootHandle = routine.release();
    // Set before the first resume, since a Wait reached without a root has nowhere to store its
    // spec.
    e->st.rootHandle.promise().root = &e->st;
    e->st.leaf = e->st.rootHandle;
    e->ownerSlot = owner.handle().index;
    if (e->ownerSlot >= byOwner_.size()) byOwner_.resize(e->ownerSlot + 1);
    byOwner_[e->ownerSlot].push_back(e);
    e->pos = entries_.size();
    entries_.push_back(std::move(entry));
    ids_.push_back(e->st.id);
    uint64_t id = e->st.id;
    e->st.resume();
    Engine* eng = Engine::current();
    if (!e->st.finished && eng)
        detail::markWaitStart(e->st, eng->time().frameCount(), eng->time().time(),
                              eng->time().realtimeSinceStartup());
    // A routine that stopped itself in this first run and then suspended is cancelled but not
    // finished, so it stays until the next step sweeps it.
    if (e->st.finished && !stepping_) {
        remove(e);
        compactIfSparse();
    }
    return {id};
}

RoutineSystem::Entry* RoutineSystem::find(uint64_t id, size_t hint) const {
    // An entry keeps its place until the table is compacted.
    if (hint < ids_.size() && ids_[hint] == id) return entries_[hint].get();
    // A removed entry's id stays in ids_ until compaction, so an id that is found can still give
    // null.
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (it == ids_.end() || *it != id) return nullptr;
    return entries_[static_cast<size_t>(it - ids_.begin())].get();
}

void RoutineSystem::stop(RoutineHandle h) {
    if (Entry* e = find(h.id)) stopEntry(e);
}

void RoutineSystem::stopEntry(Entry* e) {
    e->st.cancelled = true;
    // Removal frees the coroutine frame, which must not happen while it is executing or while
    // step() still holds its Entry pointer.
    if (!e->st.running && !stepping_) {
        remove(e);
        compactIfSparse();
    }
}

void RoutineSystem::remove(Entry* e) {
    std::erase(byOwner_[e->ownerSlot], e);
    // The slot is emptied and the hole counted before gone is destroyed at the end of the scope:
    // destructors run by the frame may stop other routines, and they must find the tables up to
    // date.
    std::unique_ptr<Entry> gone = std::move(entries_[e->pos]);
    ++holes_;
}

void RoutineSystem::compactIfSparse() {
    // 17 holes in 30 slots compact at once (34 > 30); 17 in 40 wait.
    if (holes_ > 16 && holes_ * 2 > entries_.size()) compact();
}

void RoutineSystem::compact() {
    // Run after every step: with nothing removed, it would only rewrite each entry as it was.
    if (holes_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) continue;
        // Order is kept so that ids_ stays sorted: with ids 4, 5, 6 and 5 removed, the table
        // becomes 4, 6 and the last entry's pos goes from 2 to 1.
        entries_[i]->pos = out;
        if (out != i) {
            entries_[out] = std::move(entries_[i]);
            ids_[out] = ids_[i];
        }
        ++out;
    }
    entries_.resize(out);
    ids_.resize(out);
    holes_ = 0;
}

void RoutineSystem::stopAll(Behaviour& owner) {
    // Most behaviours that go own no routine: that answer costs no more than the look.
    const uint32_t slot = owner.handle().index;
    if (slot < byOwner_.size() && !byOwner_[slot].empty()) stopOwned(slot, owner);
}

void RoutineSystem::stopOwned(uint32_t slot, Behaviour& owner) {
    // By id: a stopped routine's frame is freed, and what it held may stop others.
    std::vector<Stopping> stopping = stopSpare_.take();
    // The list is per slot, so ownerRaw is compared too, in case another behaviour has used the
    // same slot.
    for (Entry* e : byOwner_[slot])
        if (!e->st.cancelled && e->ownerRaw == &owner) stopping.push_back({e->st.id, e->pos});
    for (const Stopping& s : stopping)
        if (Entry* e = find(s.id, s.pos)) stopEntry(e);
    stopSpare_.giveBack(std::move(stopping));
}

bool RoutineSystem::isRunning(RoutineHandle h) const {
    const Entry* e = find(h.id);
    return e && !e->st.finished && !e->st.cancelled;
}

size_t RoutineSystem::count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (e && !e->st.finished && !e->st.cancelled) ++n;
    return n;
}

void RoutineSystem::onBehaviourDeactivated(Behaviour& b) {
    stopAll(b);
}

void RoutineSystem::step(Engine& eng, bool endOfFrame) {
    stepping_ = true;
    const int frame = eng.time().frameCount();
    const double now = eng.time().time(), real = eng.time().realtimeSinceStartup();
    // Fixed before the loop: routines started by a resumed one are appended past n and first
    // stepped in the next pass. Indexing, unlike an iterator, survives that growth.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (!e || e->st.finished || e->st.cancelled) continue;
        Behaviour* owner = e->owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e->st.cancelled = true;
            continue;
        }
        if (!detail::waitIsOver(e->st, frame, now, real, endOfFrame)) continue;
        e->st.resume();
        if (!e->st.finished) detail::markWaitStart(e->st, frame, now, real);
    }
    stepping_ = false;
    // Ended entries go in start order, as they always have.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e && (e->st.finished || e->st.cancelled)) remove(e);
    }
    compact();
}

void RoutineSystem::onRoutines(Engine& e) {
    step(e, false);
}
void RoutineSystem::onEndOfFrame(Engine& e) {
    step(e, true);
}

namespace {
RoutineSystem* routines() {
    RoutineSystem* s = findSystem<RoutineSystem>();
    if (!s) logError(LogModule::Routine, "no RoutineSystem in the engine");
    return s;
}
}  // namespace

RoutineHandle startRoutine(Behaviour& owner, Routine routine) {
    RoutineSystem* s = routines();
    return s ? s->start(owner, std::move(routine)) : RoutineHandle{};
}

void stopRoutine(RoutineHandle h) {
    // Unlike a start, a stop without a system does nothing and logs nothing.
    if (auto* s = findSystem<RoutineSystem>()) s->stop(h);
}

void stopAllRoutines(Behaviour& owner) {
    if (auto* s = findSystem<RoutineSystem>()) s->stopAll(owner);
}

}  // namespace engine
