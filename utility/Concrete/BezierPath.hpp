#pragma once
// A piecewise cubic Bezier path through an ordered list of points, open or closed. A patch runs
// from point A to the next point B with control points A, A + out(A), B + in(B), B, the
// tangents derived by each point's mode. An open path of n points has n - 1 patches, a closed
// one n (the last back to the first). Whole-path evaluations take a parameter over all
// patches: its fractional part, except that an open path keeps 1 (and any whole number above
// 0) at its end. Neighbours are found by identity: two points at one place stay two points.
#include <memory>
#include <vector>

#include "utility/Abstract/WyvrelBehaviourChild.hpp"
#include "utility/PropertyAttributes/BezierPointAttribute.hpp"

namespace Wyvrel::WyvrelCommon::Concrete {

class BezierPath : public Abstract::WyvrelBehaviourChild {
public:
    static constexpr int LENGTH_LINE_SEGMENTS = 50;
    static constexpr float DELTA_LINE_SEGMENTS = 0.02f;
    static constexpr float NORMAL_INTERVAL = 0.001f;
    static const float s_Root2;

    using Point = PropertyAttributes::BezierPointAttribute;

    /// The points, owned by the path.
    std::vector<std::unique_ptr<Point>>& points() { return m_Points; }
    const std::vector<std::unique_ptr<Point>>& points() const { return m_Points; }
    bool closed() const { return m_Closed; }
    void setClosed(bool closed) { m_Closed = closed; }

    /// Null when there are no points.
    API::IBezierPoint* GetFirstPoint() const;
    API::IBezierPoint* GetLastPoint() const;
    /// The point before index (the last for index 0 when closed); null when none.
    API::IBezierPoint* GetPreviousPoint(int index) const;
    /// The same for a point of this path; null for a point that is not in it.
    API::IBezierPoint* GetPreviousPoint(const API::IBezierPoint* point) const;
    API::IBezierPoint* GetNextPoint(int index) const;
    API::IBezierPoint* GetNextPoint(const API::IBezierPoint* point) const;

    /// Position at a parameter over the whole path. Throws std::runtime_error "Path has no
    /// points." without points, and "No patches in the path!" as PatchForDelta does.
    Vec3 Interpolate(float delta) const;
    /// Derivative (not normalised); (1, 0, 0) for a single open point.
    Vec3 Tangent(float delta) const;
    /// (0, 1, 0) for a single open point.
    Vec3 Normal(float delta) const;
    /// The patch holding the parameter and the parameter inside it. Throws std::runtime_error
    /// "No patches in the path!" when there is no patch.
    void PatchForDelta(API::IBezierPoint*& pointA, API::IBezierPoint*& pointB, float& patchDelta, float delta) const;

    /// The patch from pointA to pointB (neighbours from this path) at a parameter 0..1.
    Vec3 Interpolate(const API::IBezierPoint& pointA, const API::IBezierPoint& pointB, float delta) const;
    Vec3 Tangent(const API::IBezierPoint& pointA, const API::IBezierPoint& pointB, float delta) const;
    Vec3 Normal(const API::IBezierPoint& pointA, const API::IBezierPoint& pointB, float delta) const;
    /// Resizes output to the deltas and fills it with the patch's positions there.
    void Interpolate(std::vector<Vec3>& output, const API::IBezierPoint& pointA, const API::IBezierPoint& pointB,
                     const std::vector<float>& deltas) const;
    /// The patch from pointB to pointC, with pointA and pointD (either may be null) as outer
    /// neighbours.
    static void Interpolate(std::vector<Vec3>& output, const API::IBezierPoint* pointA, const API::IBezierPoint& pointB,
                            const API::IBezierPoint& pointC, const API::IBezierPoint* pointD,
                            const std::vector<float>& deltas);
    /// 51 points of the patch from pointB to pointC, both ends included.
    static void GetSegmentPoints(std::vector<Vec3>& output, const API::IBezierPoint* pointA,
                                 const API::IBezierPoint& pointB, const API::IBezierPoint& pointC,
                                 const API::IBezierPoint* pointD);

    /// The point's tangents by its mode; throws std::out_of_range for a mode outside 0..3.
    static void GetTangents(Vec3& inTangent, Vec3& outTangent, const API::IBezierPoint* previousPoint,
                            const API::IBezierPoint& point, const API::IBezierPoint* nextPoint);
    static Vec3 GetInTangent(const API::IBezierPoint* previousPoint, const API::IBezierPoint& point,
                             const API::IBezierPoint* nextPoint);
    static Vec3 GetOutTangent(const API::IBezierPoint* previousPoint, const API::IBezierPoint& point,
                              const API::IBezierPoint* nextPoint);
    /// Both tangents along the direction of travel, each a third of the mean neighbour distance.
    static void GetSymmetricTangents(Vec3& inTangent, Vec3& outTangent, const API::IBezierPoint* previousPoint,
                                     const API::IBezierPoint& point, const API::IBezierPoint* nextPoint);
    /// Along the direction of travel, each a third of the distance to its own neighbour.
    static void GetAutoTangents(Vec3& inTangent, Vec3& outTangent, const API::IBezierPoint* previousPoint,
                                const API::IBezierPoint& point, const API::IBezierPoint* nextPoint);

    /// One component of the cubic; the middle arguments are offsets from the end values.
    static float ComputeBezier(float pointA, float outNormal, float inNormal, float pointB, float delta);
    static float ComputeBezierDerivative(float pointA, float outNormal, float inNormal, float pointB, float delta);

    /// A closed path of four Smooth points approximating a circle in the xy plane, counter-
    /// clockwise from the top.
    static std::unique_ptr<BezierPath> Circle(float radius);

protected:
    void OnEnable(Abstract::WyvrelBehaviour* parent) override;

private:
    int IndexOf(const API::IBezierPoint* point) const;
    static void Patch(const API::IBezierPoint* a, const API::IBezierPoint& b, const API::IBezierPoint& c,
                      const API::IBezierPoint* d, Vec3& p0, Vec3& out, Vec3& in, Vec3& p3);
    static Vec3 PatchPosition(const Vec3& p0, const Vec3& out, const Vec3& in, const Vec3& p3, float t);
    static Vec3 PatchDerivative(const Vec3& p0, const Vec3& out, const Vec3& in, const Vec3& p3, float t);

    std::vector<std::unique_ptr<Point>> m_Points;
    bool m_Closed = false;
    static std::vector<float> s_SegmentPointDeltas;
};

}  // namespace Wyvrel::WyvrelCommon::Concrete
