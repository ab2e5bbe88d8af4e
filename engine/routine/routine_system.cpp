#include "engine/routine/routine_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/routine/wait_check.hpp"

namespace engine {
namespace {
uint64_t gNextRoutineId = 1;
}

struct RoutineSystem::Entry {
    detail::RoutineState st;
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;  // identity only, for deactivation matching
    size_t pos = 0;                 // in entries_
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
    e->st.rootHandle.promise().root = &e->st;
    e->st.leaf = e->st.rootHandle;
    byId_[e->st.id] = e;
    byOwner_[&owner].push_back(e);
    e->pos = entries_.size();
    entries_.push_back(std::move(entry));
    uint64_t id = e->st.id;
    e->st.resume();
    Engine* eng = Engine::current();
    if (!e->st.finished && eng)
        detail::markWaitStart(e->st, eng->time().frameCount(), eng->time().time(),
                              eng->time().realtimeSinceStartup());
    if (e->st.finished && !stepping_) {
        remove(e);
        compactIfSparse();
    }
    return {id};
}

void RoutineSystem::stop(RoutineHandle h) {
    auto it = byId_.find(h.id);
    if (it == byId_.end()) return;
    it->second->st.cancelled = true;
    if (!it->second->st.running && !stepping_) {
        remove(it->second);
        compactIfSparse();
    }
}

void RoutineSystem::remove(Entry* e) {
    byId_.erase(e->st.id);
    auto own = byOwner_.find(e->ownerRaw);
    if (own != byOwner_.end()) {
        std::erase(own->second, e);
        if (own->second.empty()) byOwner_.erase(own);
    }
    std::unique_ptr<Entry> gone = std::move(entries_[e->pos]);
    ++holes_;
}

void RoutineSystem::compactIfSparse() {
    if (holes_ > 16 && holes_ * 2 > entries_.size()) compact();
}

void RoutineSystem::compact() {
    // Run after every step: with nothing removed, it would only rewrite each entry as it was.
    if (holes_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) continue;
        entries_[i]->pos = out;
        if (out != i) entries_[out] = std::move(entries_[i]);
        ++out;
    }
    entries_.resize(out);
    holes_ = 0;
}

void RoutineSystem::stopAll(Behaviour& owner) {
    auto own = byOwner_.find(&owner);
    if (own == byOwner_.end()) return;
    // By id: a stopped routine's frame is freed, and what it held may stop others.
    std::vector<uint64_t> ids = stopSpare_.take();
    for (Entry* e : own->second)
        if (!e->st.cancelled) ids.push_back(e->st.id);
    for (uint64_t id : ids)
        stop({id});
    stopSpare_.giveBack(std::move(ids));
}

bool RoutineSystem::isRunning(RoutineHandle h) const {
    auto it = byId_.find(h.id);
    return it != byId_.end() && !it->second->st.finished && !it->second->st.cancelled;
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
    if (auto* s = findSystem<RoutineSystem>()) s->stop(h);
}

void stopAllRoutines(Behaviour& owner) {
    if (auto* s = findSystem<RoutineSystem>()) s->stopAll(owner);
}

}  // namespace engine
