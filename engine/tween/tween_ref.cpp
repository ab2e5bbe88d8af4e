/*
 * Passes each call on a handle to the tween it names, or does nothing when that tween is gone. The
 * handle is resolved afresh through get() for each call, so no tween pointer is kept between two
 * links of a chain. Setters return the same handle so calls can be chained, and the sequence calls
 * also need the resolved tween to be a Sequence.
 */
#include "engine/tween/tween_ref.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"

namespace engine {
namespace {
// Null for a dead handle, silently, and for a live tween of another kind, with the warning.
// Callers only need to test the result.
Sequence* asSequence(const TweenRef& r) {
    Tween* t = r.get();
    if (!t) return nullptr;
    auto* s = dynamic_cast<Sequence*>(t);
    if (!s)
        logWarning(LogModule::Tween, "sequence call on a tween that is not a sequence (ignored)");
    return s;
}
}  // namespace

Tween* TweenRef::get() const {
    // Index 0 is the null handle, so a default-made ref answers without looking for the system.
    if (index_ == 0) return nullptr;
    TweenSystem* s = findSystem<TweenSystem>();
    return s ? s->resolve(*this) : nullptr;
}

TweenRef& TweenRef::setEase(Ease e) {
    if (Tween* t = get()) t->setEase(e);
    return *this;
}
TweenRef& TweenRef::setDelay(float seconds) {
    if (Tween* t = get()) t->setDelay(seconds);
    return *this;
}
TweenRef& TweenRef::setLoops(int loops, LoopType type) {
    if (Tween* t = get()) t->setLoops(loops, type);
    return *this;
}
TweenRef& TweenRef::setId(int id) {
    if (Tween* t = get()) t->setId(id);
    return *this;
}
TweenRef& TweenRef::setId(std::string id) {
    if (Tween* t = get()) t->setId(std::move(id));
    return *this;
}
TweenRef& TweenRef::setTarget(Object* target) {
    if (Tween* t = get()) t->setTarget(target);
    return *this;
}
TweenRef& TweenRef::setUnscaled(bool on) {
    if (Tween* t = get()) t->setUnscaled(on);
    return *this;
}
TweenRef& TweenRef::setRelative(bool on) {
    if (Tween* t = get()) t->setRelative(on);
    return *this;
}
TweenRef& TweenRef::setAutoKill(bool on) {
    if (Tween* t = get()) t->setAutoKill(on);
    return *this;
}
TweenRef& TweenRef::onStart(std::function<void()> fn, Ref<Object> owner) {
    if (Tween* t = get()) t->onStart(std::move(fn), owner);
    return *this;
}
TweenRef& TweenRef::onUpdate(std::function<void()> fn, Ref<Object> owner) {
    if (Tween* t = get()) t->onUpdate(std::move(fn), owner);
    return *this;
}
TweenRef& TweenRef::onStepComplete(std::function<void()> fn, Ref<Object> owner) {
    if (Tween* t = get()) t->onStepComplete(std::move(fn), owner);
    return *this;
}
TweenRef& TweenRef::onComplete(std::function<void()> fn, Ref<Object> owner) {
    if (Tween* t = get()) t->onComplete(std::move(fn), owner);
    return *this;
}

TweenRef& TweenRef::append(TweenRef part) {
    // A dead part is dropped without a log, but the receiver is still checked, so calling this on
    // a plain tween warns either way.
    Tween* p = part.get();
    if (Sequence* s = asSequence(*this); s && p) s->append(*p);
    return *this;
}
TweenRef& TweenRef::join(TweenRef part) {
    Tween* p = part.get();
    if (Sequence* s = asSequence(*this); s && p) s->join(*p);
    return *this;
}
TweenRef& TweenRef::insert(float seconds, TweenRef part) {
    Tween* p = part.get();
    if (Sequence* s = asSequence(*this); s && p) s->insert(seconds, *p);
    return *this;
}
TweenRef& TweenRef::appendInterval(float seconds) {
    if (Sequence* s = asSequence(*this)) s->appendInterval(seconds);
    return *this;
}
TweenRef& TweenRef::prependInterval(float seconds) {
    if (Sequence* s = asSequence(*this)) s->prependInterval(seconds);
    return *this;
}

void TweenRef::play() {
    if (Tween* t = get()) t->play();
}
void TweenRef::pause() {
    if (Tween* t = get()) t->pause();
}
void TweenRef::playForward() {
    if (Tween* t = get()) t->playForward();
}
void TweenRef::playBackwards() {
    if (Tween* t = get()) t->playBackwards();
}
void TweenRef::restart() {
    if (Tween* t = get()) t->restart();
}
void TweenRef::rewind() {
    if (Tween* t = get()) t->rewind();
}
void TweenRef::kill(bool complete) {
    Tween* t = get();
    if (!t) return;
    // Goes through the system because it refuses sequence parts and puts off freeing the slot
    // while tween code is running.
    if (TweenSystem* s = findSystem<TweenSystem>()) s->kill(*t, complete);
}

bool TweenRef::isPlaying() const {
    Tween* t = get();
    return t && t->isPlaying();
}
// False also covers a tween that is gone, so one that finished and was then killed reads as not
// complete.
bool TweenRef::isComplete() const {
    Tween* t = get();
    return t && t->isComplete();
}

}  // namespace engine
