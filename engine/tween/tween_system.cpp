/*
 * Keeps tweens in numbered slots and drives them each step. add() fills a slot and lists it in
 * active_ and in the index by target; step() advances the top-level tweens. A kill only marks a
 * tween; sweep() later empties its slot and raises the generation, so old refs stop resolving.
 * busy_ counts nested tween work and sweeping waits until it is back at 0, which lets a callback
 * kill tweens, even its own. Freed slot numbers wait in retired_ until compact() has dropped them
 * from active_, and only then can they be reused.
 */
#include "engine/tween/tween_system.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/slot_index.hpp"
#include "engine/tween/sequence.hpp"

namespace engine {

namespace {
// A world's return kills hundreds of floats at once; the tweens themselves go over a few steps.
constexpr size_t kGonePerStep = 64;
}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* detail::tweenSystemOrWarn() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    TweenSystem* s = e->system<TweenSystem>();
    if (!s) {
        // Adding a system here could happen while the engine walks its system list, so it is
        // left to start-up code; say so once per engine.
        static Engine* warned = nullptr;
        if (warned != e) {
            warned = e;
            logError(LogModule::Tween,
                     "the engine has no TweenSystem; add one at start-up (tweens are ignored)");
        }
    }
    return s;
}

TweenRef TweenSystem::add(std::unique_ptr<Tween> tween) {
    if (!tween) return {};
    const uint32_t index = takeSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    tween->slot_ = index;
    tween->generation_ = slot.generation;
    tween->system_ = this;
    // Rises with each add and is not reused, so sorting by it gives creation order even when slot
    // numbers are recycled.
    tween->order_ = nextOrder_++;
    slot.tween = std::move(tween);
    indexTarget(*slot.tween);
    // A tween that was killed before it was added is queued here, so the next sweep frees it.
    if (slot.tween->killed_) dying_.push_back(index);
    active_.push_back(index);
    return {index, slot.generation};
}

Tween* TweenSystem::resolve(TweenRef ref) const {
    if (ref.index() == 0 || ref.index() >= slots_.size()) return nullptr;
    const Slot& s = slots_[ref.index()];
    // A ref {5, 1} fails once slot 5 has been freed, because the slot is then at generation 2. A
    // tween that is killed but not yet swept is refused too, so refs go dead at the kill.
    if (s.generation != ref.generation() || !s.tween || s.tween->killed_) return nullptr;
    return s.tween.get();
}

TweenRef TweenSystem::refOf(const Tween& tween) const {
    // Comparing the pointer rejects a tween of another system whose slot number happens to be in
    // range here.
    if (tween.slot_ == 0 || tween.slot_ >= slots_.size() ||
        slots_[tween.slot_].tween.get() != &tween)
        return {};
    ENGINE_CHECK_OR_RETURN(slots_[tween.slot_].generation == tween.generation_, LogModule::Tween,
                           "TweenSystem: a tween's generation is not its slot's", {});
    return {tween.slot_, tween.generation_};
}

void TweenSystem::kill(Tween& tween, bool complete) {
    if (tween.killed_) return;
    if (tween.parent_) {
        logWarning(LogModule::Tween,
                   "a part of a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    // complete() can run callbacks that kill other tweens. With busy_ raised, such a nested kill
    // cannot sweep and free this tween before it is marked.
    ++busy_;
    if (complete) tween.complete();
    tween.markKilled();
    --busy_;
    if (busy_ == 0) sweep();
}

bool TweenSystem::matchesTarget(const Tween& t, const Object& target) const {
    const ObjectHandle h = target.handle();
    // Without this test a null handle would match tweens that have no target.
    if (h.isNull()) return false;
    return t.target_.handle() == h || t.targetObject_ == h;
}

void TweenSystem::indexTarget(const Tween& t) {
    auto add = [&](ObjectHandle h) {
        if (h.index >= byTarget_.size()) byTarget_.resize(h.index + 1);
        byTarget_[h.index].push_back(t.slot_);
    };
    // When both handles are equal the slot is listed once; otherwise tweensOf() would return it
    // twice.
    const ObjectHandle a = t.target_.handle(), b = t.targetObject_;
    if (!a.isNull()) add(a);
    if (!b.isNull() && b != a) add(b);
}

// Works from the tween's current handles, so it has to run before they change, or the old lists
// would keep the slot.
void TweenSystem::unindexTarget(const Tween& t) {
    auto drop = [&](ObjectHandle h) {
        if (h.index < byTarget_.size()) std::erase(byTarget_[h.index], t.slot_);
    };
    const ObjectHandle a = t.target_.handle(), b = t.targetObject_;
    if (!a.isNull()) drop(a);
    if (!b.isNull() && b != a) drop(b);
}

std::vector<uint32_t> TweenSystem::tweensOf(const Object& target) const {
    const ObjectHandle h = target.handle();
    if (h.isNull() || h.index >= byTarget_.size()) return {};
    std::vector<uint32_t> found;
    // Relies on sweep() taking a slot out of the index before emptying it, since the tween is
    // dereferenced without a null test.
    for (uint32_t index : byTarget_[h.index])
        if (matchesTarget(*slots_[index].tween, target)) found.push_back(index);
    // In the order they were added, which is the order of active_.
    std::sort(found.begin(), found.end(), [&](uint32_t x, uint32_t y) {
        return slots_[x].tween->order_ < slots_[y].tween->order_;
    });
    return found;
}

template <class Fn>
int TweenSystem::killWhere(bool complete, Fn&& match) {
    // Completing runs callbacks that may add tweens; walk a copy.
    const std::vector<uint32_t> snapshot = active_;
    return killAmong(snapshot, complete, std::forward<Fn>(match));
}

template <class Fn>
int TweenSystem::killAmong(const std::vector<uint32_t>& indices, bool complete, Fn&& match) {
    ++busy_;
    int n = 0;
    for (uint32_t index : indices) {
        Tween* t = slots_[index].tween.get();
        // Tested at each tween's turn, because a callback run for an earlier one may have killed
        // this one or made it a sequence part. Those are neither killed here nor counted.
        if (!t || t->killed_ || t->parent_ || !match(*t)) continue;
        if (complete) t->complete();
        t->markKilled();
        ++n;
    }
    --busy_;
    if (busy_ == 0) sweep();
    return n;
}

int TweenSystem::killTweensOf(const Object& target, bool complete) {
    auto match = [&](const Tween& t) { return matchesTarget(t, target); };
    // Completing runs callbacks that can change the index, so this path walks the copy made by
    // tweensOf().
    if (complete) return killAmong(tweensOf(target), complete, match);
    // Marking runs no callback and a slot leaves the index only when swept, so the index is
    // walked as it is: a mass death kills hundreds of floats this way in one tick.
    const ObjectHandle h = target.handle();
    if (h.isNull() || h.index >= byTarget_.size()) return 0;
    return killAmong(byTarget_[h.index], complete, match);
}

int TweenSystem::killById(const TweenId& id, bool complete) {
    // An empty id would equal that of the tweens that have none, so it matches nothing.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    return killWhere(complete, [&](const Tween& t) { return t.id_ == id; });
}

int TweenSystem::killAll(bool complete, bool onlyNonPersistent) {
    return killWhere(
        complete, [&](const Tween& t) { return !onlyNonPersistent || !t.survivesSceneChange(); });
}

bool TweenSystem::isTweening(const Object& target) const {
    for (uint32_t index : tweensOf(target)) {
        const Tween* t = slots_[index].tween.get();
        if (t && !t->parent_ && t->isPlaying() && t->targetAlive() && matchesTarget(*t, target))
            return true;
    }
    return false;
}

int TweenSystem::playById(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    int n = 0;
    for (uint32_t index : active_) {
        Tween* t = slots_[index].tween.get();
        // Tweens already playing or complete are passed over, so the count covers just those this
        // call set going.
        if (!t || t->killed_ || t->parent_ || t->id_ != id || t->isPlaying() || t->complete_)
            continue;
        t->play();
        ++n;
    }
    return n;
}

size_t TweenSystem::count() const {
    size_t n = 0;
    for (uint32_t index : active_) {
        const Tween* t = slots_[index].tween.get();
        if (t && !t->killed_ && !t->parent_) ++n;
    }
    return n;
}

void TweenSystem::step(float scaledDelta, float unscaledDelta) {
    ++busy_;
    // The size is fixed before the loop: with 3 entries, a tween added by a callback becomes the
    // fourth and first moves on the next step. Walking by position also survives active_
    // reallocating.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = slots_[active_[i]].tween.get();
        if (!t || t->killed_ || t->parent_) continue;
        t->advance(t->unscaled_ ? unscaledDelta : scaledDelta);
    }
    --busy_;
    // A nested step leaves the cleanup to the outermost one. sweep() comes first because compact()
    // then drops the slots it emptied and makes them reusable.
    if (busy_ == 0) {
        sweep();
        compact();
        gone_.free(kGonePerStep);
    }
}

void TweenSystem::onAnimate(Engine& engine) {
    step(engine.time().deltaTime(), engine.time().unscaledDeltaTime());
}

void TweenSystem::sweep() {
    // Only what was killed since the last sweep is visited, in the order the tweens were made;
    // their places in active_ stay empty (their slots unused) until the list is compacted.
    if (!dying_.empty()) {
        // A kill outside a step sweeps at once, every time.
        std::vector<uint32_t> dying = sweepSpare_.take();
        dying.swap(dying_);
        if (dying.size() > 1)
            std::sort(dying.begin(), dying.end(), [&](uint32_t x, uint32_t y) {
                const Tween* a = slots_[x].tween.get();
                const Tween* b = slots_[y].tween.get();
                // A slot that was already emptied sorts first as 0 and is skipped in the loop
                // below.
                return (a ? a->order_ : 0) < (b ? b->order_ : 0);
            });
        auto freeSlot = [&](uint32_t index) {
            // Sequence parts and active tweens hold the slot they were added in.
            ENGINE_CHECK_OR_RETURN(index != 0 && index < slots_.size() && slots_[index].tween,
                                   LogModule::Tween, "TweenSystem: a dying tween has no slot");
            Slot& s = slots_[index];
            // Must come before the move, as it reads the handles from the tween.
            unindexTarget(*s.tween);
            gone_.add(std::move(s.tween));
            ++s.generation;
            retired_.push_back(index);
        };
        for (uint32_t index : dying) {
            Tween* t = slots_[index].tween.get();
            if (!t || !t->killed_ || t->parent_) continue;  // freed already, or now a part
            // Parts are freed first, while the sequence that lists them is still in its slot.
            if (Sequence* seq = t->asSequence())
                for (size_t p = 0; p < seq->partCount(); ++p)
                    freeSlot(seq->part(p).slot_);
            freeSlot(index);
        }
        sweepSpare_.giveBack(std::move(dying));
    }
    // Bounds the unused entries left by kills outside a step without compacting at each one. With
    // 100 entries in active_ it takes 51 retired slots; with 40 it takes 33.
    if (retired_.size() > 32 && retired_.size() * 2 > active_.size()) compact();
}

void TweenSystem::compact() {
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t index = active_[i];
        const Tween* t = slots_[index].tween.get();
        if (!t || t->parent_) continue;  // freed, or now stepped by its sequence
        active_[out++] = index;
    }
    active_.resize(out);
    // Only after the filter above: a slot reused while active_ still named it would be listed
    // twice, and its tween advanced twice a step.
    freeSlots_.insert(freeSlots_.end(), retired_.begin(), retired_.end());
    retired_.clear();
}

void TweenSystem::noteKilled(const Tween& t) {
    dying_.push_back(t.slot_);
}

}  // namespace engine
