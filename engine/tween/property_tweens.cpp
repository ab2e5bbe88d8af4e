/*
 * Builds tweens from a getter and setter pair of lambdas over one transform or tintable, and
 * returns them to the caller, who owns them. The shared helper constructs the tween and attaches
 * the target. The lambdas hold raw pointers, so a tween must not be stepped after its object is
 * gone. Single-axis and alpha variants animate one number and write it into a freshly read value,
 * which leaves the other components to other tweens.
 */
#include "engine/tween/property_tweens.hpp"

#include "engine/core/tintable.hpp"
#include "engine/core/transform.hpp"

namespace engine::tween {
namespace {

// Advanced on every makeOscillation call, punch included, so the same order of calls in a run
// gives the same shakes.
uint32_t gShakeSeed = 0x2545F491u;

template <class T>
std::unique_ptr<ValueTween<T>> make(typename ValueTween<T>::Getter get,
                                    typename ValueTween<T>::Setter set, T end, float duration,
                                    Object* target) {
    auto t = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    // The target is null for a tintable that is not an Object; the tween then has nothing to tie
    // its life to, and the caller must keep the tintable alive while it runs.
    if (target) t->setTarget(target);
    return t;
}

// v is a copy, and the enum's value serves as the component index: (1, 2, 3) with index 1 and
// value 5 gives (1, 5, 3).
Vec3 withAxis(Vec3 v, Axis axis, float value) {
    v[static_cast<int>(axis)] = value;
    return v;
}

}  // namespace

std::unique_ptr<ValueTween<Vec3>> makeMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return make<Vec3>([p] { return p->position(); }, [p](const Vec3& v) { p->setPosition(v); }, to,
                      duration, p);
}

std::unique_ptr<ValueTween<float>> makeMoveAxis(Transform& t, Axis axis, float to, float duration) {
    Transform* p = &t;
    const int i = static_cast<int>(axis);
    // The setter reads the position again on each step, so movement on the other axes by other
    // code survives.
    return make<float>(
        [p, i] { return p->position()[i]; },
        [p, axis](const float& v) { p->setPosition(withAxis(p->position(), axis, v)); }, to,
        duration, p);
}

std::unique_ptr<ValueTween<Vec3>> makeLocalMove(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return make<Vec3>([p] { return p->localPosition(); },
                      [p](const Vec3& v) { p->setLocalPosition(v); }, to, duration, p);
}

std::unique_ptr<ValueTween<float>> makeLocalMoveAxis(Transform& t, Axis axis, float to,
                                                     float duration) {
    Transform* p = &t;
    const int i = static_cast<int>(axis);
    return make<float>(
        [p, i] { return p->localPosition()[i]; },
        [p, axis](const float& v) { p->setLocalPosition(withAxis(p->localPosition(), axis, v)); },
        to, duration, p);
}

std::unique_ptr<ValueTween<Vec3>> makeScale(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return make<Vec3>([p] { return p->localScale(); }, [p](const Vec3& v) { p->setLocalScale(v); },
                      to, duration, p);
}

std::unique_ptr<ValueTween<float>> makeScaleAxis(Transform& t, Axis axis, float to,
                                                 float duration) {
    Transform* p = &t;
    const int i = static_cast<int>(axis);
    return make<float>(
        [p, i] { return p->localScale()[i]; },
        [p, axis](const float& v) { p->setLocalScale(withAxis(p->localScale(), axis, v)); }, to,
        duration, p);
}

std::unique_ptr<ValueTween<Quat>> makeRotate(Transform& t, Quat to, float duration) {
    Transform* p = &t;
    return make<Quat>([p] { return p->localRotation(); },
                      [p](const Quat& q) { p->setLocalRotation(q); }, to, duration, p);
}

// Works on the Euler angle rather than on the quaternion as makeRotate does, so the end value is a
// plain number of degrees. x and y come from the current rotation at each write.
std::unique_ptr<AngleTween> makeRotateZ(Transform& t, float degrees, float duration) {
    Transform* p = &t;
    auto tw = std::make_unique<AngleTween>([p] { return p->localEulerAngles().z; },
                                           [p](const float& z) {
                                               Vec3 e = p->localEulerAngles();
                                               e.z = z;
                                               p->setLocalEulerAngles(e);
                                           },
                                           degrees, duration);
    tw->setTarget(p);
    return tw;
}

std::unique_ptr<ValueTween<Color>> makeColor(Tintable& target, Color to, float duration) {
    Tintable* p = &target;
    return make<Color>([p] { return p->tintColor(); }, [p](const Color& c) { p->setTintColor(c); },
                       to, duration, dynamic_cast<Object*>(p));
}

std::unique_ptr<ValueTween<float>> makeFade(Tintable& target, float alpha, float duration) {
    Tintable* p = &target;
    return make<float>([p] { return p->tintColor().a; },
                       [p](const float& a) {
                           // Code that changes r, g or b during the fade keeps its result, since
                           // just the alpha is replaced.
                           Color c = p->tintColor();
                           c.a = a;
                           p->setTintColor(c);
                       },
                       alpha, duration, dynamic_cast<Object*>(p));
}

std::unique_ptr<OscillationTween> makeOscillation(Transform& t, OscillationProperty property,
                                                  OscillationTween::Mode mode, Vec3 strength,
                                                  float duration, int vibrato, float elasticity) {
    // Unsigned arithmetic wraps, so the step is well defined on overflow.
    gShakeSeed = gShakeSeed * 1664525u + 1013904223u;
    return std::make_unique<OscillationTween>(t, property, mode, strength, duration, vibrato,
                                              elasticity, gShakeSeed);
}

}  // namespace engine::tween
