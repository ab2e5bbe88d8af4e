/*
 * Maps its own progress to a time and seeks its parts to their places on that timeline. Parts are
 * kept sorted by start, and their lengths are fixed when placed. As a Tween itself, a sequence can
 * be nested, and its looping, delay and callbacks come from the base class. Parts are held as
 * plain pointers, so they must outlive their use here.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

Sequence::Sequence() : Tween(0.f) {
    ease_ = Ease::Linear;
}

bool Sequence::place(double at, Tween& part) {
    if (&part == this || part.parent_ || part.started_ || part.killed_) {
        logWarning(
            LogModule::Tween,
            "tween sequence: a part that started, is dead or is already in a sequence was refused");
        return false;
    }
    if (part.loops_ < 0)
        logWarning(LogModule::Tween, "tween sequence: an infinite part counts as one loop");
    part.parent_ = this;
    part.playing_ = true;
    const double length = part.delay_ + (part.loops_ < 0 ? part.duration_ : part.loopsLength());
    at = std::max(0.0, at);
    // upper_bound puts the part after those with the same start, so insertion order breaks ties.
    auto it = std::upper_bound(parts_.begin(), parts_.end(), at,
                               [](double t, const Part& p) { return t < p.start; });
    parts_.insert(it, Part{&part, at, length});
    lastPlaced_ = at;
    // Appending a 1 s part, then one of 2 s with a 0.5 s delay, places the second at 1 and makes
    // the duration 3.5; a join then also starts at 1.
    duration_ = std::max(duration_, static_cast<float>(at + length));
    return true;
}

bool Sequence::append(Tween& part) {
    return place(duration_, part);
}
bool Sequence::join(Tween& part) {
    return place(lastPlaced_, part);
}
bool Sequence::insert(float seconds, Tween& part) {
    return place(seconds, part);
}

void Sequence::appendInterval(float seconds) {
    duration_ += std::max(0.f, seconds);
}

void Sequence::prependInterval(float seconds) {
    seconds = std::max(0.f, seconds);
    for (Part& p : parts_)
        p.start += seconds;
    lastPlaced_ += seconds;
    duration_ += seconds;
}

void Sequence::apply(float p) {
    // Overshooting eases would ask for time outside the sequence; parts stop at its ends.
    const double now = std::clamp(static_cast<double>(p), 0.0, 1.0) * duration_;
    const bool forward = now >= lastTime_;
    lastTime_ = now;
    auto visit = [&](Part& part) {
        const double local = std::clamp(now - part.start, 0.0, part.length);
        // lastLocal starts at -1, so the first visit passes; afterwards a part resting at either
        // end is not sought again and its onUpdate_ stays quiet.
        if (local == part.lastLocal) return;
        part.lastLocal = local;
        part.tween->seekTimeline(local);
    };
    // Forwards, later parts win on a shared property; backwards, earlier parts do.
    if (forward)
        for (size_t i = 0; i < parts_.size(); ++i)
            visit(parts_[i]);
    else
        for (size_t i = parts_.size(); i-- > 0;)
            visit(parts_[i]);
}

bool Sequence::survivesSceneChange() const {
    if (Tween::survivesSceneChange()) return true;
    // Killing the sequence kills its parts, so one surviving part keeps the whole.
    for (const Part& p : parts_)
        if (p.tween->survivesSceneChange()) return true;
    return false;
}

void Sequence::markKilled() {
    Tween::markKilled();
    for (Part& p : parts_)
        p.tween->markKilled();
}

}  // namespace engine
