#pragma once
// A tween: one timeline (delay, then `loops` runs of `duration` seconds) that drives a value. The
// TweenSystem owns every tween and steps it at tick step 6; game code holds a TweenRef.
//
// Timeline rules:
// - Start values are read when the tween first starts (after its delay), or when it is first
//   moved by a sequence, a rewind, a complete or a backwards play, whichever comes first.
// - Loops: Restart jumps back to the start, Yoyo runs every odd loop backwards, Incremental adds
//   the change once per loop. -1 loops is infinite.
// - A tween with a target ends (no callbacks) at the first step at which the target is destroyed.
// - Callbacks given an owner are dropped once the owner is destroyed.
// - Playing backwards runs the timeline towards its start (no delay) and pauses there; completion
//   callbacks belong to the forward direction only.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/core/object.hpp"
#include "engine/core/object_memory.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/ease.hpp"

namespace engine {

class GameObject;
class Sequence;
class TweenSystem;

enum class LoopType { Restart, Yoyo, Incremental };
enum class Axis { X, Y, Z };

/// A tween id: none, a number or a text. 5 and "5" are different ids.
using TweenId = std::variant<std::monostate, int, std::string>;

struct TweenCallback {
    std::function<void()> fn;
    Ref<Object> owner;  // when set and dead, the call is dropped
    /// Calls fn unless it is empty or its owner has died.
    void operator()() const;
};

class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();
    // Tweens come and go by the hundred (a crowd's death kills theirs at once): they take the
    // object pool's blocks rather than the C heap's.
    static void* operator new(std::size_t size) { return detail::allocateObject(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::releaseObject(block, size);
    }

    // Settings (take effect at once; start-value rules above) -------------------------------
    void setEase(Ease e) { ease_ = e; }
    Ease ease() const { return ease_; }
    /// Seconds before the first start; negative values are treated as 0.
    void setDelay(float seconds);
    float delay() const { return delay_; }
    /// -1 is infinite; 0 or below -1 is treated as 1. A zero-length tween runs once whatever
    /// its loops.
    void setLoops(int loops, LoopType type = LoopType::Restart);
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    void setId(TweenId id) { id_ = std::move(id); }
    const TweenId& id() const { return id_; }
    /// Object the tween acts on: kill/is-tweening queries find it by this, and the tween ends when
    /// it dies. Null clears it.
    void setTarget(Object* target);
    Object* target() const { return target_.get(); }
    bool hasTarget() const { return target_.wasSet(); }
    /// Steps by the unscaled delta (runs while the time scale is 0).
    void setUnscaled(bool on) { unscaled_ = on; }
    bool unscaled() const { return unscaled_; }
    /// End values are added to the start values; only before the start values are read.
    void setRelative(bool on) { relative_ = on; }
    bool relative() const { return relative_; }
    /// Killed (freed) as soon as it completes; otherwise it stays, complete, until killed.
    void setAutoKill(bool on) { autoKill_ = on; }
    bool autoKill() const { return autoKill_; }

    void onStart(std::function<void()> fn, Ref<Object> owner = {}) {
        onStart_ = {std::move(fn), owner};
    }
    /// Every step that moved the value.
    void onUpdate(std::function<void()> fn, Ref<Object> owner = {}) {
        onUpdate_ = {std::move(fn), owner};
    }
    /// Each time one loop completes (the last included).
    void onStepComplete(std::function<void()> fn, Ref<Object> owner = {}) {
        onStepComplete_ = {std::move(fn), owner};
    }
    void onComplete(std::function<void()> fn, Ref<Object> owner = {}) {
        onComplete_ = {std::move(fn), owner};
    }

    // Playback ------------------------------------------------------------------------------
    /// Resumes in the current direction.
    void play();
    void pause() { playing_ = false; }
    /// Resumes forwards; nothing when complete.
    void playForward();
    /// Resumes towards the start; a complete tween leaves its end.
    void playBackwards();
    /// Back to the start (delay again) and plays forwards.
    void restart();
    /// Back to the start values and paused.
    void rewind();
    /// Jumps to the end (of the current loop when infinite) and runs onComplete when asked.
    void complete(bool runCallback = true);

    // State ---------------------------------------------------------------------------------
    bool isPlaying() const { return playing_ && !complete_ && !killed_; }
    bool isComplete() const { return complete_; }
    bool isKilled() const { return killed_; }
    bool isBackwards() const { return !forward_; }
    /// Seconds of one loop.
    float duration() const { return duration_; }
    /// Loops fully run so far in the current pass.
    int completedLoops() const { return loop_; }
    /// Delay plus every loop; infinity for infinite loops.
    double totalDuration() const;
    /// True while part of a sequence (the sequence steps it).
    bool inSequence() const { return parent_ != nullptr; }
    /// False when a target was set and has died.
    bool targetAlive() const { return !target_.wasSet() || target_.get() != nullptr; }
    /// The game object of the target (itself, or the component's owner); null when none.
    GameObject* targetObject() const;

protected:
    explicit Tween(float duration);
    /// Reads start values (and turns relative ends into absolute ones).
    virtual void captureStart() {}
    /// Sets the value for eased progress p (0 start, 1 end; beyond 1 for incremental loops).
    virtual void apply(float p) = 0;
    /// Whether the tween should survive a kill-all that spares persistent objects.
    virtual bool survivesSceneChange() const;
    /// Marks the tween dead; the system frees it after the current step.
    virtual void markKilled();
    /// False when Incremental loops should act as Restart.
    virtual bool supportsIncremental() const { return true; }
    /// This tween as a sequence; null for any other (asked for every tween freed).
    virtual Sequence* asSequence() { return nullptr; }

    Ease ease_;
    float duration_ = 0;

private:
    friend class TweenSystem;
    friend class Sequence;

    void advance(double dt);
    void stepForward(double dt);
    void stepBackward(double dt);
    void applyAt(int loop, double fraction);
    void ensureStarted();
    /// Moves to `t` seconds of the timeline (delay included), as a sequence does with its parts.
    void seekTimeline(double t);
    double loopsLength() const;

    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    TweenId id_;
    Ref<Object> target_;
    ObjectHandle targetObject_{};
    bool unscaled_ = false;
    bool relative_ = false;
    bool autoKill_ = true;

    double delayLeft_ = 0;
    double time_ = 0;  // seconds into the current loop
    int loop_ = 0;
    bool playing_ = true;
    bool forward_ = true;
    bool started_ = false;  // start values read
    bool startFired_ = false;
    bool complete_ = false;
    bool killed_ = false;
    Sequence* parent_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    TweenSystem* system_ = nullptr;  // the owner, told when the target changes
    uint64_t order_ = 0;             // when it was added: the owner's stepping order

    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_;
};

}  // namespace engine
