#pragma once
// Builders of the standard property tweens, unowned. tween_api.hpp hands them to the system;
// editor components keep the typed pointer to seed start values on replays.
#include <cstdint>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/tween/oscillation_tween.hpp"
#include "engine/tween/value_tween.hpp"

namespace engine {

class Tintable;
class Transform;

namespace tween {

std::unique_ptr<ValueTween<Vec3>> makeMove(Transform& t, Vec3 to, float duration);
std::unique_ptr<ValueTween<float>> makeMoveAxis(Transform& t, Axis axis, float to, float duration);
std::unique_ptr<ValueTween<Vec3>> makeLocalMove(Transform& t, Vec3 to, float duration);
std::unique_ptr<ValueTween<float>> makeLocalMoveAxis(Transform& t, Axis axis, float to,
                                                     float duration);
std::unique_ptr<ValueTween<Vec3>> makeScale(Transform& t, Vec3 to, float duration);
std::unique_ptr<ValueTween<float>> makeScaleAxis(Transform& t, Axis axis, float to, float duration);
std::unique_ptr<ValueTween<Quat>> makeRotate(Transform& t, Quat to, float duration);
std::unique_ptr<AngleTween> makeRotateZ(Transform& t, float degrees, float duration);
/// The target is the tintable's component when it is one.
std::unique_ptr<ValueTween<Color>> makeColor(Tintable& target, Color to, float duration);
std::unique_ptr<ValueTween<float>> makeFade(Tintable& target, float alpha, float duration);
std::unique_ptr<OscillationTween> makeOscillation(Transform& t, OscillationProperty property,
                                                  OscillationTween::Mode mode, Vec3 strength,
                                                  float duration, int vibrato, float elasticity);

}  // namespace tween
}  // namespace engine
