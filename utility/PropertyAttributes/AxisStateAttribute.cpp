/*
 * Applies three axis flags to vectors component by component, and to rotations by way of Euler
 * angles. Rotations are split with Platform::eulerAngles, edited per axis and rebuilt with
 * Platform::fromEuler, so both steps use the same angle order.
 */
#include "utility/PropertyAttributes/AxisStateAttribute.hpp"

#include "utility/Platform/Rotations.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

void AxisStateAttribute::SetStates(bool x, bool y, bool z) {
    m_XState = x;
    m_YState = y;
    m_ZState = z;
}

// With only x set, input (1, 2, 3) gives (1, 0, 0), or (0, 2, 3) when invertStates is true.
Vec3 AxisStateAttribute::LockVector(Vec3 input, bool invertStates) const {
    Vec3 out = input;
    for (int a = 0; a < 3; ++a)
        if (flag(a) == invertStates) out[a] = 0.f;
    return out;
}

Vec3 AxisStateAttribute::LockVector(Vec3 input, Vec3 lockPosition) const {
    Vec3 out;
    for (int a = 0; a < 3; ++a)
        out[a] = flag(a) ? input[a] : lockPosition[a];
    return out;
}

Vec3 AxisStateAttribute::LockVector(Vec3 input, Vec3 lockPosition, bool invertStates) const {
    Vec3 out;
    for (int a = 0; a < 3; ++a)
        out[a] = flag(a) == invertStates ? lockPosition[a] : input[a];
    return out;
}

Quat AxisStateAttribute::LockQuaternion(Quat input, bool invertStates) const {
    // Returning early when nothing is locked spares the input a trip through Euler angles, which
    // could alter its components by rounding or sign.
    if (flag(0) != invertStates && flag(1) != invertStates && flag(2) != invertStates) return input;
    Vec3 euler = Platform::eulerAngles(input);
    for (int a = 0; a < 3; ++a)
        if (flag(a) == invertStates) euler[a] = 0.f;
    return Platform::fromEuler(euler);
}

Quat AxisStateAttribute::LockQuaternion(Quat input, Quat lockRotation) const {
    if (m_XState && m_YState && m_ZState) return input;
    const Vec3 from = Platform::eulerAngles(input), locked = Platform::eulerAngles(lockRotation);
    Vec3 euler;
    for (int a = 0; a < 3; ++a)
        euler[a] = flag(a) ? from[a] : locked[a];
    return Platform::fromEuler(euler);
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
