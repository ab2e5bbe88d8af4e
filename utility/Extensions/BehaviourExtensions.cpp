/*
 * Remembers which routines were started from which method of which behaviour, so that they can be
 * stopped by method. startNamed records a handle, stopNamed looks it up by owner and key, and both
 * prune ended entries from the one list shared by all behaviours.
 */
#include "utility/Extensions/BehaviourExtensions.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/routine/routine_system.hpp"

namespace Wyvrel::WyvrelCommon::Extensions::detail {

namespace {
// Owners by instance id: ids are never reused, so an entry left from another engine matches no
// behaviour of this one.
struct Started {
    int owner;
    RoutineKey key;
    engine::RoutineHandle handle;
};

std::vector<Started>& started() {
    static std::vector<Started> list;
    return list;
}

engine::RoutineSystem* routines() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->system<engine::RoutineSystem>() : nullptr;
}

// With no current engine or routine system every entry is dropped, since no handle can still be
// running.
void forgetFinished() {
    engine::RoutineSystem* rs = routines();
    auto& list = started();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Started& s) { return !rs || !rs->isRunning(s.handle); }),
               list.end());
}
}  // namespace

engine::RoutineHandle startNamed(engine::Behaviour& behaviour, const RoutineKey& key, engine::Routine routine) {
    forgetFinished();
    engine::RoutineHandle h = engine::startRoutine(behaviour, std::move(routine));
    engine::RoutineSystem* rs = routines();
    // A routine that failed to start or has already ended is not recorded, as there would be
    // nothing to stop.
    if (h.valid() && rs && rs->isRunning(h)) started().push_back({behaviour.instanceId(), key, h});
    return h;
}

void stopNamed(engine::Behaviour& behaviour, const RoutineKey& key) {
    // Handles are collected before any is stopped, so the walk over the shared list cannot be
    // upset by what stopping does.
    std::vector<engine::RoutineHandle> toStop;
    for (const Started& s : started())
        if (s.owner == behaviour.instanceId() && s.key == key) toStop.push_back(s.handle);
    for (engine::RoutineHandle h : toStop)
        engine::stopRoutine(h);
    forgetFinished();
}

}  // namespace Wyvrel::WyvrelCommon::Extensions::detail
