#pragma once
// The routine scheduler: a runner separate from behaviours, with segments (update at tick step
// 5, late update at step 7, slow update every 0.5 s of real time), waits in scaled and real
// seconds, and routines cancelled with an object (they end at the first step at which the
// object is destroyed or inactive in the hierarchy). A routine's first step runs when started.
// "Next frame" means the next step of the segment, which can be later in the same tick for a
// routine started before its segment runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"
#include "engine/routine/routine.hpp"

namespace engine {

class GameObject;

enum class Segment { Update, LateUpdate, SlowUpdate };

class RoutineScheduler final : public System {
public:
    static constexpr double kSlowUpdateInterval = 0.5;

    RoutineScheduler();
    ~RoutineScheduler() override;

    /// Runs the routine on the segment, first step at once. cancelWith may be null.
    RoutineHandle run(Routine routine, Segment segment = Segment::Update,
                      GameObject* cancelWith = nullptr, std::string tag = {});
    /// Ends the routine; harmless when finished or unknown.
    void kill(RoutineHandle h);
    /// Ends every routine with the tag; returns how many.
    int killTag(const std::string& tag);
    bool isRunning(RoutineHandle h) const;
    size_t count() const;

    void onRoutines(Engine&) override;
    void onLateRoutines(Engine&) override;

private:
    struct Entry;
    void step(Engine& e, Segment seg);
    std::vector<std::unique_ptr<Entry>> entries_;
    double lastSlow_ = 0;
    int steps_[3] = {0, 0, 0};
};

}  // namespace engine
