/*
 * Free functions that start tweens and act on groups of them. The starters build a tween with a
 * maker or a ValueTween, then pass it to adopt(), which gives it to the TweenSystem and returns a
 * TweenRef. The group functions at the end forward to the same system. Each path has a result for
 * a missing system: an empty ref, 0 or false.
 */
#include "engine/tween/tween_api.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/tintable.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/tween/value_tween.hpp"

namespace engine::tween {
namespace {

// Ownership moves to the system. Without one, the tween is destroyed when this function returns
// and the caller gets an empty ref, so nothing will play.
TweenRef adopt(std::unique_ptr<Tween> t) {
    TweenSystem* s = detail::tweenSystemOrWarn();
    return s ? s->add(std::move(t)) : TweenRef{};
}

// Shared path of the punch and shake functions, which differ only in the property, the mode and
// whether the caller picks the elasticity.
TweenRef oscillate(Transform& t, OscillationProperty p, OscillationTween::Mode mode, Vec3 strength,
                   float duration, int vibrato, float elasticity) {
    return adopt(makeOscillation(t, p, mode, strength, duration, vibrato, elasticity));
}

}  // namespace

TweenRef moveTo(Transform& t, Vec3 to, float duration) {
    return adopt(makeMove(t, to, duration));
}
TweenRef moveAxisTo(Transform& t, Axis axis, float to, float duration) {
    return adopt(makeMoveAxis(t, axis, to, duration));
}
TweenRef localMoveTo(Transform& t, Vec3 to, float duration) {
    return adopt(makeLocalMove(t, to, duration));
}
TweenRef localMoveAxisTo(Transform& t, Axis axis, float to, float duration) {
    return adopt(makeLocalMoveAxis(t, axis, to, duration));
}
// One number is widened to a Vec3 to scale the axes uniformly.
TweenRef scaleTo(Transform& t, float to, float duration) {
    return adopt(makeScale(t, Vec3(to), duration));
}
TweenRef scaleTo(Transform& t, Vec3 to, float duration) {
    return adopt(makeScale(t, to, duration));
}
TweenRef scaleAxisTo(Transform& t, Axis axis, float to, float duration) {
    return adopt(makeScaleAxis(t, axis, to, duration));
}
// The end is an orientation, so full turns cannot be expressed: 360 degrees is the same
// orientation as 0. Use rotateZTo for an end given in degrees.
TweenRef rotateTo(Transform& t, Quat to, float duration) {
    return adopt(makeRotate(t, to, duration));
}
TweenRef rotateZTo(Transform& t, float degrees, float duration) {
    return adopt(makeRotateZ(t, degrees, duration));
}
TweenRef colorTo(Tintable& target, Color to, float duration) {
    return adopt(makeColor(target, to, duration));
}
TweenRef fadeTo(Tintable& target, float alpha, float duration) {
    return adopt(makeFade(target, alpha, duration));
}

// Returns the first match in component order, so with several tintable components only the
// earliest is animated. Dead components can still be in the list and are skipped. The cast is
// dynamic because the list is not typed by Tintable; TweenAnimation uses this lookup for fade and
// color too.
Tintable* findTintable(GameObject& go) {
    for (const auto& c : go.components())
        if (c->isAlive())
            if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
    return nullptr;
}

// Looks the component up once, at the call, and then hands over to the Tintable overload. With
// nothing to tint it logs and returns an empty ref.
TweenRef colorTo(GameObject& go, Color to, float duration) {
    Tintable* t = findTintable(go);
    if (!t) {
        logError(LogModule::Tween, "'" + go.name() + "' has nothing tintable to colour");
        return {};
    }
    return colorTo(*t, to, duration);
}

TweenRef fadeTo(GameObject& go, float alpha, float duration) {
    Tintable* t = findTintable(go);
    if (!t) {
        logError(LogModule::Tween, "'" + go.name() + "' has nothing tintable to fade");
        return {};
    }
    return fadeTo(*t, alpha, duration);
}

// Drives any float through a getter and a setter. Passing target ends the tween when that object
// dies and lets killTweensOf find it. Without one, whatever the two functions capture must stay
// valid until the tween is gone.
TweenRef to(std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration, Object* target) {
    auto t = std::make_unique<ValueTween<float>>(
        std::move(getter),
        [s = std::move(setter)](const float& v) {
            // Calling an empty std::function throws, so a missing setter is skipped and the tween
            // simply runs its time.
            if (s) s(v);
        },
        to, duration);
    if (target) t->setTarget(target);
    return adopt(std::move(t));
}

// The getter is a constant, so the start is from whenever the tween reads it, even after a delay.
// Nothing is stored here: onValue is the only output, and it may be empty. The lifetime rule for
// target is the same as in to().
TweenRef value(float from, float to, float duration, std::function<void(float)> onValue,
               Object* target) {
    auto t = std::make_unique<ValueTween<float>>([from] { return from; },
                                                 [fn = std::move(onValue)](const float& v) {
                                                     if (fn) fn(v);
                                                 },
                                                 to, duration);
    if (target) t->setTarget(target);
    return adopt(std::move(t));
}

TweenRef punchPosition(Transform& t, Vec3 strength, float duration, int vibrato, float elasticity) {
    return oscillate(t, OscillationProperty::LocalPosition, OscillationTween::Mode::Punch, strength,
                     duration, vibrato, elasticity);
}
TweenRef punchScale(Transform& t, Vec3 strength, float duration, int vibrato, float elasticity) {
    return oscillate(t, OscillationProperty::LocalScale, OscillationTween::Mode::Punch, strength,
                     duration, vibrato, elasticity);
}
TweenRef punchRotation(Transform& t, Vec3 strength, float duration, int vibrato, float elasticity) {
    return oscillate(t, OscillationProperty::LocalRotation, OscillationTween::Mode::Punch, strength,
                     duration, vibrato, elasticity);
}
// The shake functions offer no elasticity and pass a fixed 1.
TweenRef shakePosition(Transform& t, Vec3 strength, float duration, int vibrato) {
    return oscillate(t, OscillationProperty::LocalPosition, OscillationTween::Mode::Shake, strength,
                     duration, vibrato, 1.f);
}
TweenRef shakeRotation(Transform& t, Vec3 strength, float duration, int vibrato) {
    return oscillate(t, OscillationProperty::LocalRotation, OscillationTween::Mode::Shake, strength,
                     duration, vibrato, 1.f);
}
TweenRef shakeScale(Transform& t, Vec3 strength, float duration, int vibrato) {
    return oscillate(t, OscillationProperty::LocalScale, OscillationTween::Mode::Shake, strength,
                     duration, vibrato, 1.f);
}

// The sequence is handed to the system empty; the caller fills it through the returned ref.
TweenRef sequence() {
    return adopt(std::make_unique<Sequence>());
}

// A result of 0 can mean that nothing matched or that there is no system.
int killTweensOf(const Object& target, bool complete) {
    TweenSystem* s = detail::tweenSystemOrWarn();
    return s ? s->killTweensOf(target, complete) : 0;
}
// The id is compared with its type: TweenAnimation sets its id as text, so the number 5 does not
// reach a component whose id is "5".
int killById(const TweenId& id, bool complete) {
    TweenSystem* s = detail::tweenSystemOrWarn();
    return s ? s->killById(id, complete) : 0;
}
// onlyNonPersistent spares the tweens that report they survive a scene change.
int killAll(bool complete, bool onlyNonPersistent) {
    TweenSystem* s = detail::tweenSystemOrWarn();
    return s ? s->killAll(complete, onlyNonPersistent) : 0;
}
// Without a system nothing can be running, so the answer is false.
bool isTweening(const Object& target) {
    TweenSystem* s = detail::tweenSystemOrWarn();
    return s && s->isTweening(target);
}
int playById(const TweenId& id) {
    TweenSystem* s = detail::tweenSystemOrWarn();
    return s ? s->playById(id) : 0;
}

}  // namespace engine::tween
