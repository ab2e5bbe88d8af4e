/*
 * Turns elapsed time into eased progress for a subclass's apply, with delay, loops, direction and
 * callbacks. A tween on its own is stepped by advance, which spends the delay, captures the start
 * and moves forwards or backwards; a part of a sequence is placed by seekTimeline from an absolute
 * time. Both set values through applyAt. Callbacks can kill, pause or restart the tween, so state
 * is tested again after many of them. Killing sets a flag here and frees nothing.
 */
#include "engine/tween/tween.hpp"

#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {
// Absorbs float deltas (1/60 s as a float) so that 60 ticks make exactly one second.
constexpr double kEpsilon = 1e-6;
}  // namespace

void TweenCallback::operator()() const {
    if (!fn) return;
    // A callback whose owner has gone is dropped; one that never had an owner runs.
    if (owner.wasSet() && !owner) return;
    auto copy = fn;  // the call may replace this callback
    copy();
}

Tween::Tween(float duration) : ease_(defaultEase()), duration_(std::max(0.f, duration)) {}

Tween::~Tween() = default;

// Once the tween has started, a new delay takes effect at the next rewind.
void Tween::setDelay(float seconds) {
    delay_ = std::max(0.f, seconds);
    if (!started_) delayLeft_ = delay_;
}

void Tween::setLoops(int loops, LoopType type) {
    // -1 means endless; 0 and other negatives become a single loop.
    loops_ = (loops == -1 || loops >= 1) ? loops : 1;
    loopType_ = type;
}

void Tween::setTarget(Object* target) {
    // The system's entry is removed while the old target is still recorded, and added again after
    // both target fields change.
    if (system_) system_->unindexTarget(*this);
    target_ = target;
    GameObject* go = targetObject();
    targetObject_ = go ? go->handle() : ObjectHandle{};
    if (system_) system_->indexTarget(*this);
}

GameObject* Tween::targetObject() const {
    Object* t = target_.get();
    if (!t) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(t)) return go;
    if (auto* c = dynamic_cast<Component*>(t)) return &c->gameObject();
    return nullptr;
}

bool Tween::survivesSceneChange() const {
    GameObject* go = targetObject();
    if (go) return go->scene() == kPersistentScene;
    // Without a target, a persistent callback owner keeps it.
    for (const TweenCallback* cb : {&onStart_, &onUpdate_, &onStepComplete_, &onComplete_}) {
        Object* o = cb->owner.get();
        if (!o) continue;
        GameObject* owner = dynamic_cast<GameObject*>(o);
        if (!owner)
            if (auto* c = dynamic_cast<Component*>(o)) owner = &c->gameObject();
        if (owner && owner->scene() == kPersistentScene) return true;
    }
    return false;
}

double Tween::loopsLength() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

double Tween::totalDuration() const {
    return delay_ + loopsLength();
}

void Tween::play() {
    if (killed_) return;
    playing_ = true;
}

void Tween::playForward() {
    if (killed_ || complete_) return;
    forward_ = true;
    playing_ = true;
}

void Tween::playBackwards() {
    if (killed_ || !targetAlive()) return;
    ensureStarted();
    // Clearing complete_ lets a finished tween run back from its end.
    complete_ = false;
    forward_ = false;
    playing_ = true;
}

// started_ stays set, so a replay uses the start values captured the first time; the delay and
// onStart_ do happen again.
void Tween::rewind() {
    if (killed_) return;
    if (started_ && targetAlive()) applyAt(0, 0.0);
    loop_ = 0;
    time_ = 0;
    delayLeft_ = delay_;
    complete_ = false;
    startFired_ = false;
    forward_ = true;
    playing_ = false;
}

void Tween::restart() {
    if (killed_) return;
    rewind();
    playing_ = true;
}

void Tween::complete(bool runCallback) {
    if (killed_ || complete_) return;
    if (!targetAlive()) {
        markKilled();
        return;
    }
    ensureStarted();
    // An endless tween finishes in its current loop. With two Yoyo loops, loop_ becomes 1 and the
    // target ends at its start value.
    if (loops_ >= 0) loop_ = loops_ - 1;
    time_ = duration_;
    forward_ = true;
    applyAt(loop_, 1.0);
    complete_ = true;
    if (runCallback) onComplete_();
}

void Tween::ensureStarted() {
    if (started_) return;
    started_ = true;
    delayLeft_ = 0;
    captureStart();
}

void Tween::applyAt(int loop, double fraction) {
    float t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    // Mirrored before easing, so the way back retraces the same curve: 0.25 in an odd loop becomes
    // 0.75.
    if (loopType_ == LoopType::Yoyo && (loop & 1)) t = 1.f - t;
    float p = evaluateEase(ease_, t);
    if (loopType_ == LoopType::Incremental && supportsIncremental()) p += static_cast<float>(loop);
    apply(p);
}

void Tween::advance(double dt) {
    if (killed_) return;
    if (!targetAlive()) {
        markKilled();
        return;
    }
    if (!playing_ || complete_ || dt <= 0) return;
    if (forward_ && delayLeft_ > 0) {
        if (delayLeft_ > dt + kEpsilon) {
            delayLeft_ -= dt;
            return;
        }
        // Time beyond the delay goes to the tween: 0.5 left and dt 0.6 leave 0.1.
        dt = std::max(0.0, dt - delayLeft_);
        delayLeft_ = 0;
    }
    ensureStarted();
    if (forward_ && !startFired_) {
        startFired_ = true;
        onStart_();
        if (killed_ || !playing_) return;
    }
    if (forward_)
        stepForward(dt);
    else
        stepBackward(dt);
}

void Tween::stepForward(double dt) {
    time_ += dt;
    const bool zeroLength = duration_ <= 0.f;
    while (zeroLength || time_ >= duration_ - kEpsilon) {
        applyAt(loop_, 1.0);
        // A zero duration is finished in one pass even with endless loops, since its time would
        // never fall below the duration.
        const bool last = zeroLength || (loops_ >= 0 && loop_ + 1 >= loops_);
        if (last) {
            time_ = duration_;
            onUpdate_();
            if (killed_) return;
            onStepComplete_();
            if (killed_) return;
            complete_ = true;
            onComplete_();
            // onComplete_ may have restarted the tween, which clears complete_ and spares it here.
            if (autoKill_ && complete_) markKilled();
            return;
        }
        onStepComplete_();
        if (killed_) return;
        // With duration 1, time 1.2 in loop 0 becomes 0.2 in loop 1.
        ++loop_;
        time_ = std::max(0.0, time_ - duration_);
    }
    applyAt(loop_, time_ / duration_);
    onUpdate_();
}

void Tween::stepBackward(double dt) {
    time_ -= dt;
    while (time_ <= kEpsilon) {
        if (loop_ == 0 || duration_ <= 0.f) {
            time_ = 0;
            loop_ = 0;
            applyAt(0, 0.0);
            playing_ = false;
            onUpdate_();
            return;
        }
        applyAt(loop_, 0.0);
        --loop_;
        time_ += duration_;
    }
    applyAt(loop_, time_ / duration_);
    onUpdate_();
}

void Tween::seekTimeline(double t) {
    if (killed_ || !targetAlive()) return;
    double active = t - delay_;
    if (!started_ && active <= 0) return;  // not reached yet: leave the target alone
    ensureStarted();
    if (!startFired_ && active > 0) {
        startFired_ = true;
        onStart_();
    }
    const double length = loops_ < 0 ? duration_ : loopsLength();
    active = std::clamp(active, 0.0, length);
    if (duration_ <= 0.f) {
        loop_ = 0;
        time_ = 0;
        applyAt(0, active > 0 || t > delay_ ? 1.0 : 0.0);
    } else {
        const int lastLoop = loops_ < 0 ? 0 : loops_ - 1;
        // Delay 0.5, duration 1, two loops: t = 1.75 gives active 1.25, so loop 1 at 0.25. At the
        // end floor gives 2, and the limit keeps loop 1 at fraction 1.
        loop_ = std::min(static_cast<int>(std::floor(active / duration_)), lastLoop);
        time_ = active - loop_ * static_cast<double>(duration_);
        applyAt(loop_, time_ / duration_);
    }
    onUpdate_();
    const bool atEnd = active >= length - kEpsilon && t > delay_;
    if (atEnd && !complete_) {
        complete_ = true;
        onComplete_();
    } else if (!atEnd) {
        // Moving back from the end re-arms onComplete_ for the next pass.
        complete_ = false;
    }
}

void Tween::markKilled() {
    // Reported once, and just for a tween without a parent; parts go with their sequence.
    if (!killed_ && !parent_ && system_) system_->noteKilled(*this);
    killed_ = true;
}

}  // namespace engine
