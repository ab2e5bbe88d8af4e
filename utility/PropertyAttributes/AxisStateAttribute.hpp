#pragma once
// Three per-axis flags that lock components of vectors and Euler angles of rotations. Angles
// are the engine's Euler degrees, normalised to 0..360.
#include <array>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

class AxisStateAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    bool xState() const { return m_XState; }
    bool yState() const { return m_YState; }
    bool zState() const { return m_ZState; }
    void setXState(bool on) { m_XState = on; }
    void setYState(bool on) { m_YState = on; }
    void setZState(bool on) { m_ZState = on; }
    void SetStates(const std::array<bool, 3>& states) { SetStates(states[0], states[1], states[2]); }
    void SetStates(bool x, bool y, bool z);

    Vec3 LockVector(Vec3 input) const { return LockVector(input, false); }
    /// Each component 0 where its flag equals invertStates, else kept.
    Vec3 LockVector(Vec3 input, bool invertStates) const;
    /// Each component from input where its flag is set, else from lockPosition.
    Vec3 LockVector(Vec3 input, Vec3 lockPosition) const;
    /// Each component from lockPosition where its flag equals invertStates, else from input.
    Vec3 LockVector(Vec3 input, Vec3 lockPosition, bool invertStates) const;

    Quat LockQuaternion(Quat input) const { return LockQuaternion(input, false); }
    /// input unchanged when no flag equals invertStates; else its Euler angles with those axes
    /// set to 0.
    Quat LockQuaternion(Quat input, bool invertStates) const;
    /// input unchanged when every flag is set; else per axis the angle of input (flag set) or
    /// of lockRotation.
    Quat LockQuaternion(Quat input, Quat lockRotation) const;

private:
    bool flag(int axis) const { return axis == 0 ? m_XState : axis == 1 ? m_YState : m_ZState; }
    bool m_XState = false;
    bool m_YState = false;
    bool m_ZState = false;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
