#pragma once
// A 3D vector and a set of three curves, each of which can be locked to one uniform component
// (x copied to all three).
#include <memory>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"
#include "utility/Platform/AnimationCurve.hpp"
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

class AbstractVector3Attribute : public Abstract::WyvrelPropertyAttribute {
public:
    bool locked() const { return m_Locked; }
    /// When the state changes: OnLockedChanged first (it sees the old state), then the store.
    void setLocked(bool locked);

protected:
    virtual void OnLockedChanged() {}
    bool m_Locked = false;
};

class Vector3Attribute : public AbstractVector3Attribute {
public:
    Vec3 vector() const { return m_Vector; }
    /// Stores (x, x, x) while locked.
    void setVector(Vec3 v);
    /// target takes this lock state, then this vector through its setter.
    void DeepCopyInto(Vector3Attribute& target) const;

protected:
    /// Leaving the locked state rewrites the vector as (x, x, x).
    void OnLockedChanged() override;

private:
    Vec3 m_Vector{0.f};
};

class Vector3CurvesAttribute : public AbstractVector3Attribute {
public:
    /// Null until Enable().
    Platform::AnimationCurve* curveX() const { return m_CurveX.get(); }
    Platform::AnimationCurve* curveY() const { return m_CurveY.get(); }
    Platform::AnimationCurve* curveZ() const { return m_CurveZ.get(); }

    /// Makes each missing curve as an empty curve.
    void Enable() override;
    /// Each curve constant at its component (x on all three while locked).
    void SetValue(Vec3 v);
    /// (X(t), Y(t), Z(t)), or X(t) on all three while locked. Throws std::logic_error before
    /// Enable().
    Vec3 GetValue(float time) const;
    void SetWrapMode(Platform::WrapMode inMode, Platform::WrapMode outMode);
    /// target takes this lock state, then copies of each curve's keys and wrap modes. Throws
    /// std::logic_error when either holder is not enabled.
    void DeepCopyInto(Vector3CurvesAttribute& target) const;

protected:
    /// Leaving the locked state copies X into Y and Z.
    void OnLockedChanged() override;

private:
    void requireCurves() const;
    std::unique_ptr<Platform::AnimationCurve> m_CurveX;
    std::unique_ptr<Platform::AnimationCurve> m_CurveY;
    std::unique_ptr<Platform::AnimationCurve> m_CurveZ;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
