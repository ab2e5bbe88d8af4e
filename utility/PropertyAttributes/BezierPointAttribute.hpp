#pragma once
#include "utility/API/IBezierPoint.hpp"
#include "utility/Abstract/WyvrelPropertyAttribute.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

/// A path point. While Smooth, setting one tangent sets the other to its negation; in the
/// other modes the two are independent. Changing the mode changes neither tangent.
class BezierPointAttribute : public Abstract::WyvrelPropertyAttribute, public API::IBezierPoint {
public:
    BezierPointAttribute() = default;
    explicit BezierPointAttribute(Vec3 position, API::TangentMode mode = API::TangentMode::Smooth)
        : m_Position(position), m_TangentMode(mode) {}

    Vec3 position() const override { return m_Position; }
    void setPosition(Vec3 position) override { m_Position = position; }
    API::TangentMode tangentMode() const override { return m_TangentMode; }
    void setTangentMode(API::TangentMode mode) override { m_TangentMode = mode; }
    Vec3 inTangent() const override { return m_InTangent; }
    void setInTangent(Vec3 tangent) override {
        m_InTangent = tangent;
        if (m_TangentMode == API::TangentMode::Smooth) m_OutTangent = -tangent;
    }
    Vec3 outTangent() const override { return m_OutTangent; }
    void setOutTangent(Vec3 tangent) override {
        m_OutTangent = tangent;
        if (m_TangentMode == API::TangentMode::Smooth) m_InTangent = -tangent;
    }

private:
    Vec3 m_Position{0.f};
    API::TangentMode m_TangentMode = API::TangentMode::Smooth;
    Vec3 m_InTangent{0.f};
    Vec3 m_OutTangent{0.f};
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
