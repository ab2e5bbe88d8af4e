/*
 * Holds three axes either as fixed numbers or as curves over time, with a lock that lets x stand
 * for all of them. The base class owns the flag and calls the derived class's hook on a change,
 * while the setters and the curve reader consult the flag themselves. The curve holder needs
 * Enable() before its values are set, read or copied.
 */
#include "utility/PropertyAttributes/Vector3Attributes.hpp"

#include <stdexcept>

#include "utility/Extensions/AnimationCurveExtensions.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

using Extensions::AnimationCurveExtensions;

void AbstractVector3Attribute::setLocked(bool locked) {
    // Setting the flag to the value it already has skips the hook, so the stored data is not
    // touched.
    if (locked == m_Locked) return;
    OnLockedChanged();
    m_Locked = locked;
}

void Vector3Attribute::setVector(Vec3 v) {
    // While locked, y and z are discarded: (1, 2, 3) is stored as (1, 1, 1).
    m_Vector = m_Locked ? Vec3(v.x) : v;
}

void Vector3Attribute::OnLockedChanged() {
    if (m_Locked) m_Vector = Vec3(m_Vector.x);
}

void Vector3Attribute::DeepCopyInto(Vector3Attribute& target) const {
    // The flag goes first because setVector() obeys it: a target still locked would flatten an
    // unlocked (1, 2, 3) to (1, 1, 1).
    target.setLocked(m_Locked);
    target.setVector(m_Vector);
}

void Vector3CurvesAttribute::Enable() {
    if (!m_CurveX) m_CurveX = std::make_unique<Platform::AnimationCurve>();
    if (!m_CurveY) m_CurveY = std::make_unique<Platform::AnimationCurve>();
    if (!m_CurveZ) m_CurveZ = std::make_unique<Platform::AnimationCurve>();
}

void Vector3CurvesAttribute::requireCurves() const {
    if (!m_CurveX || !m_CurveY || !m_CurveZ)
        throw std::logic_error("Vector3CurvesAttribute used before Enable()");
}

void Vector3CurvesAttribute::SetValue(Vec3 v) {
    requireCurves();
    AnimationCurveExtensions::SetValue(*m_CurveX, v.x);
    AnimationCurveExtensions::SetValue(*m_CurveY, m_Locked ? v.x : v.y);
    AnimationCurveExtensions::SetValue(*m_CurveZ, m_Locked ? v.x : v.z);
}

Vec3 Vector3CurvesAttribute::GetValue(float time) const {
    requireCurves();
    const float x = m_CurveX->evaluate(time);
    // While locked, the Y and Z curves are not read, so whatever they hold cannot affect the
    // result.
    if (m_Locked) return Vec3(x);
    return {x, m_CurveY->evaluate(time), m_CurveZ->evaluate(time)};
}

void Vector3CurvesAttribute::SetWrapMode(Platform::WrapMode inMode, Platform::WrapMode outMode) {
    requireCurves();
    for (auto* c : {m_CurveX.get(), m_CurveY.get(), m_CurveZ.get()})
        AnimationCurveExtensions::SetWrapMode(*c, inMode, outMode);
}

void Vector3CurvesAttribute::DeepCopyInto(Vector3CurvesAttribute& target) const {
    requireCurves();
    target.requireCurves();
    // Must come before the curve copies: a change of flag runs the hook, which can overwrite the
    // target's Y and Z curves with its X curve.
    target.setLocked(m_Locked);
    AnimationCurveExtensions::DeepCopyInto(*m_CurveX, *target.m_CurveX);
    AnimationCurveExtensions::DeepCopyInto(*m_CurveY, *target.m_CurveY);
    AnimationCurveExtensions::DeepCopyInto(*m_CurveZ, *target.m_CurveZ);
}

void Vector3CurvesAttribute::OnLockedChanged() {
    // The flag may change before Enable(), when there are no curves to copy, so this returns
    // quietly where the other methods throw.
    if (!m_Locked || !m_CurveX || !m_CurveY || !m_CurveZ) return;
    AnimationCurveExtensions::DeepCopyInto(*m_CurveX, *m_CurveY);
    AnimationCurveExtensions::DeepCopyInto(*m_CurveX, *m_CurveZ);
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
