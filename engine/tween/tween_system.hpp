#pragma once
// The tween system owns every tween and steps them at tick step 6: scaled tweens by the scaled
// delta (standing still at time scale 0), unscaled ones by the unscaled delta. Tweens made during
// a step first move on the next step. Killed tweens let their slots go at the end of the step (or
// at once outside one), never in the middle of a callback, and are deleted a few a step after.
//
// Queries by target match a tween whose target is that object; given a game object they also
// match tweens of its components (its transform, its sprite ...). Parts of a sequence are matched
// only through the sequence's own target and id.
#include <memory>
#include <vector>

#include "engine/core/graveyard.hpp"
#include "engine/core/spare_list.hpp"
#include "engine/core/system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_ref.hpp"

namespace engine {

class TweenSystem final : public System {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// Takes ownership and starts stepping it (playing, from the next step).
    TweenRef add(std::unique_ptr<Tween> tween);
    /// The live tween of a ref; null when killed, freed or stale.
    Tween* resolve(TweenRef ref) const;
    /// Ref of a tween owned by this system (null ref otherwise).
    TweenRef refOf(const Tween& tween) const;

    /// Kills one tween (not a sequence part), completing it first when asked.
    void kill(Tween& tween, bool complete);
    /// Kills every tween of the target; returns how many.
    int killTweensOf(const Object& target, bool complete = false);
    /// Kills every tween with the id; returns how many.
    int killById(const TweenId& id, bool complete = false);
    /// Kills every tween; with onlyNonPersistent, tweens whose target lives in the persistent
    /// scene (or, without a target, whose callback owner does) are spared. Scene changes call
    /// this with onlyNonPersistent so surviving objects keep their motion. Returns how many.
    int killAll(bool complete = false, bool onlyNonPersistent = false);
    /// True when a tween of the target is playing (a delay counts; paused or complete does not).
    bool isTweening(const Object& target) const;
    /// Plays every paused tween with the id (forwards or in its last direction); returns how many.
    int playById(const TweenId& id);

    /// Live top-level tweens (sequences count once).
    size_t count() const;

    /// Advances every playing tween; onAnimate passes the engine's deltas.
    void step(float scaledDelta, float unscaledDelta);
    void onAnimate(Engine& engine) override;

private:
    friend class Tween;
    struct Slot {
        std::unique_ptr<Tween> tween;
        uint32_t generation = 1;
    };
    template <class Fn>
    int killWhere(bool complete, Fn&& match);
    // `indices` must not change while it is walked: a copy when completing (callbacks run).
    template <class Fn>
    int killAmong(const std::vector<uint32_t>& indices, bool complete, Fn&& match);
    bool matchesTarget(const Tween& t, const Object& target) const;
    void sweep();
    void compact();
    void noteKilled(const Tween& t);
    // Slots of tweens by each handle they match (their target's and its game object's), so a
    // kill by target costs what the target owns; kept in step by add, setTarget and freeing.
    // The lists are held by the handle's place in the object table: one list may still name
    // tweens of an earlier object in that place, which the handle test of every query skips.
    // A list keeps its storage when it empties, so a mass death frees nothing here.
    void indexTarget(const Tween& t);
    void unindexTarget(const Tween& t);
    std::vector<uint32_t> tweensOf(const Object& target) const;

    std::vector<Slot> slots_{1};  // slot 0 is the null ref
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order
    int busy_ = 0;                  // > 0 while tween code may be on the stack
    uint64_t nextOrder_ = 1;
    std::vector<uint32_t> dying_;    // slots of top-level tweens killed since the last sweep
    SpareList<uint32_t> sweepSpare_;    // the sweep's list
    std::vector<uint32_t> retired_;  // freed slots that active_ may still name
    Graveyard<Tween> gone_;          // swept tweens, deleted a few a step
    std::vector<std::vector<uint32_t>> byTarget_;  // by ObjectHandle::index
};

namespace detail {
/// findSystem<TweenSystem>(), logging once per engine when it has none (the tween is dropped).
TweenSystem* tweenSystemOrWarn();
}  // namespace detail

}  // namespace engine
