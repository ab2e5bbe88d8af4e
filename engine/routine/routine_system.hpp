#pragma once
// Routines owned by behaviours. They resume at tick step 5 (end-of-frame waits at step 9) and
// end for good when their behaviour's object is deactivated or destroyed.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/spare_list.hpp"
#include "engine/core/system.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class Behaviour;

class RoutineSystem final : public System {
public:
    RoutineSystem();
    ~RoutineSystem() override;

    /// Starts `routine` owned by `owner` and runs it to its first wait. Refused (invalid handle,
    /// logged) when the owner is not active and enabled.
    RoutineHandle start(Behaviour& owner, Routine routine);
    /// Ends the routine; harmless when it has finished or was never started.
    void stop(RoutineHandle h);
    /// Ends every routine of the behaviour.
    void stopAll(Behaviour& owner);
    /// True while the routine has not finished or been stopped.
    bool isRunning(RoutineHandle h) const;
    /// Number of live routines (for tests and benchmarks).
    size_t count() const;

    void onRoutines(Engine&) override;
    void onEndOfFrame(Engine&) override;
    void onBehaviourDeactivated(Behaviour& b) override;

private:
    struct Entry;
    void step(Engine& e, bool endOfFrame);
    // Frees an entry at once (never while stepping); its place in entries_ is left empty.
    void remove(Entry* e);
    void compact();
    void compactIfSparse();
    // The live entry of an id; null when it was removed or never was. `hint`: the place the
    // entry had, looked at first.
    Entry* find(uint64_t id, size_t hint = SIZE_MAX) const;
    void stopEntry(Entry* e);
    // stopAll for an owner with routines listed in byOwner_[slot].
    void stopOwned(uint32_t slot, Behaviour& owner);
    std::vector<std::unique_ptr<Entry>> entries_;  // in start order; null where one was removed
    // Beside entries_, the id of each place, kept where the entry is gone: ids only grow, so a
    // handle is found by a binary search.
    std::vector<uint64_t> ids_;
    size_t holes_ = 0;
    // Entries by their owner's place in the object table, in start order, so stopping an
    // object's routines costs what it owns. A list keeps its storage when it empties, so a mass
    // death frees nothing here.
    std::vector<std::vector<Entry*>> byOwner_;
    struct Stopping {
        uint64_t id;
        size_t pos;
    };
    SpareList<Stopping> stopSpare_;  // stopAll's list
    bool stepping_ = false;
};

/// Starts a routine owned by the behaviour on the current engine's RoutineSystem.
RoutineHandle startRoutine(Behaviour& owner, Routine routine);
/// Stops a routine started with startRoutine.
void stopRoutine(RoutineHandle h);
/// Stops every routine of the behaviour.
void stopAllRoutines(Behaviour& owner);

}  // namespace engine
