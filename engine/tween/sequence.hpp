#pragma once
// A sequence: tweens placed on one timeline and driven by it. Parts are positioned when they are
// added (their delay included), so set a part up before adding it; an infinite part counts one
// loop. The sequence's own ease (Linear by default) warps its whole timeline; Incremental loops
// act as Restart. Parts are stepped only by their sequence (their own unscaled setting is ignored),
// die with it, and cannot be killed on their own while it lives.
#include <vector>

#include "engine/tween/tween.hpp"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();

    /// Adds the part after everything so far. Refused (logged) for a part that already started,
    /// belongs to a sequence, is this sequence or is dead.
    bool append(Tween& part);
    /// Adds the part at the start time of the part added last (0 when none).
    bool join(Tween& part);
    /// Adds the part at `seconds` from the start.
    bool insert(float seconds, Tween& part);
    /// Adds empty time at the end.
    void appendInterval(float seconds);
    /// Adds empty time at the start, moving every part later.
    void prependInterval(float seconds);

    size_t partCount() const { return parts_.size(); }
    Tween& part(size_t i) const { return *parts_[i].tween; }

protected:
    void apply(float p) override;
    bool survivesSceneChange() const override;
    void markKilled() override;
    bool supportsIncremental() const override { return false; }
    Sequence* asSequence() override { return this; }

private:
    struct Part {
        Tween* tween;
        double start;
        double length;
        double lastLocal = -1;
    };
    bool place(double at, Tween& part);

    std::vector<Part> parts_;  // by start time, then insertion order
    double lastPlaced_ = 0;
    double lastTime_ = 0;
};

}  // namespace engine
