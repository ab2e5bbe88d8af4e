#pragma once
// TweenRef: a weak, generation-checked handle to a tween of the current engine's TweenSystem.
// Every call on a ref whose tween is gone (killed, completed with auto-kill, engine gone) does
// nothing and queries answer false / 0, so chains never need a null check:
//
//   tween::localMoveAxisTo(t, Axis::Y, 0.4f, 1.f).setEase(Ease::OutBounce).setUnscaled(true)
//       .onComplete([this] { state = 3; }, this);
#include <cstdint>
#include <functional>

#include "engine/core/ref.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class TweenRef {
public:
    TweenRef() = default;
    TweenRef(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    /// The live tween, or null.
    Tween* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const TweenRef&) const = default;
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

    TweenRef& setEase(Ease e);
    TweenRef& setDelay(float seconds);
    TweenRef& setLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& setId(int id);
    TweenRef& setId(std::string id);
    TweenRef& setTarget(Object* target);
    TweenRef& setUnscaled(bool on);
    TweenRef& setRelative(bool on);
    TweenRef& setAutoKill(bool on);
    TweenRef& onStart(std::function<void()> fn, Ref<Object> owner = {});
    TweenRef& onUpdate(std::function<void()> fn, Ref<Object> owner = {});
    TweenRef& onStepComplete(std::function<void()> fn, Ref<Object> owner = {});
    TweenRef& onComplete(std::function<void()> fn, Ref<Object> owner = {});

    /// Sequences only (logged otherwise): see Sequence.
    TweenRef& append(TweenRef part);
    TweenRef& join(TweenRef part);
    TweenRef& insert(float seconds, TweenRef part);
    TweenRef& appendInterval(float seconds);
    TweenRef& prependInterval(float seconds);

    void play();
    void pause();
    void playForward();
    void playBackwards();
    void restart();
    void rewind();
    /// Ends the tween; with complete it first jumps to the end and runs onComplete.
    void kill(bool complete = false);

    bool isActive() const { return get() != nullptr; }
    bool isPlaying() const;
    bool isComplete() const;

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
