#pragma once
#include "utility/Platform/EngineTypes.hpp"

namespace Wyvrel::WyvrelCommon::API {

/// How a path point's tangents are derived. Stored as plain integers in serialised data.
enum class TangentMode : int { Smooth = 0, Corner = 1, Symmetric = 2, Auto = 3 };

/// A point of a Bezier path: a position and the offsets to its incoming and outgoing control
/// points.
class IBezierPoint {
public:
    virtual ~IBezierPoint() = default;
    virtual Vec3 position() const = 0;
    virtual void setPosition(Vec3 position) = 0;
    virtual TangentMode tangentMode() const = 0;
    virtual void setTangentMode(TangentMode mode) = 0;
    virtual Vec3 inTangent() const = 0;
    virtual void setInTangent(Vec3 tangent) = 0;
    virtual Vec3 outTangent() const = 0;
    virtual void setOutTangent(Vec3 tangent) = 0;
};

}  // namespace Wyvrel::WyvrelCommon::API
