#pragma once
// Game-facing tween calls. Each makes a tween on the current engine's TweenSystem (a null ref,
// logged, when there is none), playing from the next step with the default ease, and returns a
// ref to chain settings on. The transform or tintable given becomes the target.
//
// Positions and rotations are local unless the name says world (moveTo, moveAxisTo). Start
// values are read when the tween starts, after its delay.
#include <functional>

#include "engine/core/math.hpp"
#include "engine/tween/tween_ref.hpp"

namespace engine {

class GameObject;
class Tintable;
class Transform;

namespace tween {

/// World position.
TweenRef moveTo(Transform& t, Vec3 to, float duration);
/// One axis of the world position.
TweenRef moveAxisTo(Transform& t, Axis axis, float to, float duration);
TweenRef localMoveTo(Transform& t, Vec3 to, float duration);
TweenRef localMoveAxisTo(Transform& t, Axis axis, float to, float duration);

/// Uniform local scale.
TweenRef scaleTo(Transform& t, float to, float duration);
TweenRef scaleTo(Transform& t, Vec3 to, float duration);
TweenRef scaleAxisTo(Transform& t, Axis axis, float to, float duration);

/// Local rotation, the shortest way (relative: composed after the start rotation).
TweenRef rotateTo(Transform& t, Quat to, float duration);
/// Local Euler z in degrees: absolute ends the short way round, relative ends turn by exactly
/// that much (360 spins once).
TweenRef rotateZTo(Transform& t, float degrees, float duration);

/// Colour of a sprite, label or image.
TweenRef colorTo(Tintable& target, Color to, float duration);
/// Alpha only (red, green and blue follow the object's own).
TweenRef fadeTo(Tintable& target, float alpha, float duration);
/// Same, on the first component of the object that is tintable; null ref (logged) when none.
TweenRef colorTo(GameObject& go, Color to, float duration);
TweenRef fadeTo(GameObject& go, float alpha, float duration);

/// Any float through a getter and a setter. With a target the tween ends when it dies (give one
/// whenever the functions touch an object).
TweenRef to(std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration, Object* target = nullptr);
/// A float running from `from` to `to`, handed to onValue every step.
TweenRef value(float from, float to, float duration, std::function<void(float)> onValue,
               Object* target = nullptr);

/// Swings the local position, scale or rotation (Euler degrees) by `strength` and back; see
/// OscillationTween for vibrato and elasticity.
TweenRef punchPosition(Transform& t, Vec3 strength, float duration, int vibrato = 10,
                       float elasticity = 1.f);
TweenRef punchScale(Transform& t, Vec3 strength, float duration, int vibrato = 10,
                    float elasticity = 1.f);
TweenRef punchRotation(Transform& t, Vec3 strength, float duration, int vibrato = 10,
                       float elasticity = 1.f);
/// Random jitter within +-strength that fades out and ends at the start.
TweenRef shakePosition(Transform& t, Vec3 strength, float duration, int vibrato = 10);
TweenRef shakeRotation(Transform& t, Vec3 strength, float duration, int vibrato = 10);
TweenRef shakeScale(Transform& t, Vec3 strength, float duration, int vibrato = 10);

/// An empty sequence; add parts with append / join / insert.
TweenRef sequence();

/// Kills every tween of the object (and, for a game object, of its components).
int killTweensOf(const Object& target, bool complete = false);
int killById(const TweenId& id, bool complete = false);
/// See TweenSystem::killAll.
int killAll(bool complete = false, bool onlyNonPersistent = false);
bool isTweening(const Object& target);
int playById(const TweenId& id);

/// The first tintable component of the object; null when none.
Tintable* findTintable(GameObject& go);

}  // namespace tween
}  // namespace engine
