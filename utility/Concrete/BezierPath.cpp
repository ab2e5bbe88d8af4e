/*
 * Evaluates a path of cubic Bezier patches, one between each pair of neighbouring points, plus one
 * from the last point to the first when the path is closed. A path-wide parameter is first mapped
 * to a patch and a local parameter; the patch is then reduced to two end positions and two tangent
 * offsets, from which position, derivative and normal are computed per axis. Tangents are worked
 * out on each call from the point's mode and its neighbours, so moving a point also reshapes
 * nearby patches whose tangents depend on it.
 */
#include "utility/Concrete/BezierPath.hpp"

#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "utility/Platform/Rotations.hpp"
#include "utility/Utils/WyvrelMathUtils.hpp"

namespace Wyvrel::WyvrelCommon::Concrete {

using API::IBezierPoint;
using API::TangentMode;
using Platform::normalizedOrZero;

const float BezierPath::s_Root2 = std::sqrt(2.f);
// Scratch list shared by all paths to spare an allocation per call; GetSegmentPoints rewrites it,
// so calls from several threads must not overlap.
std::vector<float> BezierPath::s_SegmentPointDeltas;

namespace {
const char* const kNoPoints = "Path has no points.";
const char* const kNoPatches = "No patches in the path!";
}  // namespace

void BezierPath::OnEnable(Abstract::WyvrelBehaviour* parent) {
    WyvrelBehaviourChild::OnEnable(parent);
}

int BezierPath::IndexOf(const IBezierPoint* point) const {
    // Points are matched by address, not by position, so two points at the same place stay
    // distinct. A null or foreign pointer gives -1, which the neighbour lookups turn into no
    // neighbour.
    for (size_t i = 0; i < m_Points.size(); ++i)
        if (static_cast<const IBezierPoint*>(m_Points[i].get()) == point) return static_cast<int>(i);
    return -1;
}

IBezierPoint* BezierPath::GetFirstPoint() const {
    return m_Points.empty() ? nullptr : m_Points.front().get();
}

IBezierPoint* BezierPath::GetLastPoint() const {
    return m_Points.empty() ? nullptr : m_Points.back().get();
}

IBezierPoint* BezierPath::GetPreviousPoint(int index) const {
    const int n = static_cast<int>(m_Points.size());
    if (index < 0 || index >= n) return nullptr;
    // On a closed path the first point follows the last; a closed path of one point is therefore
    // its own neighbour on both sides.
    if (index == 0) return m_Closed ? m_Points.back().get() : nullptr;
    return m_Points[static_cast<size_t>(index) - 1].get();
}

IBezierPoint* BezierPath::GetPreviousPoint(const IBezierPoint* point) const {
    return GetPreviousPoint(IndexOf(point));
}

IBezierPoint* BezierPath::GetNextPoint(int index) const {
    const int n = static_cast<int>(m_Points.size());
    if (index < 0 || index >= n) return nullptr;
    if (index == n - 1) return m_Closed ? m_Points.front().get() : nullptr;
    return m_Points[static_cast<size_t>(index) + 1].get();
}

IBezierPoint* BezierPath::GetNextPoint(const IBezierPoint* point) const {
    return GetNextPoint(IndexOf(point));
}

// Every patch gets an equal share of the 0 to 1 range whatever its length, so even steps of delta
// do not give even distances along the path.
void BezierPath::PatchForDelta(IBezierPoint*& pointA, IBezierPoint*& pointB, float& patchDelta, float delta) const {
    // Four points make three patches when open and four when closed.
    const int count = static_cast<int>(m_Points.size()) + (m_Closed ? 1 : 0) - 1;
    if (count < 1) throw std::runtime_error(kNoPatches);
    // Values outside 0 to 1 wrap round: 1.25 and -0.75 both become 0.25. A whole number becomes 0,
    // which on a closed path is the starting point again.
    float d = Utils::WyvrelMathUtils::Clamp(delta - std::floor(delta), 0.f, 1.f);
    // On an open path 1 is the end, not the start again.
    if (!m_Closed && delta > 0.f && d == 0.f) d = 1.f;
    // With four patches, 0.6 gives 2.4 and so index 2; the local parameter is then (0.6 - 0.5) * 4
    // = 0.4. On an open path, 1 gives index 4, is held at 3, and ends with a local parameter of 1.
    int index = Utils::WyvrelMathUtils::FloorToInt(static_cast<double>(d) * count);
    // A parameter just below a whole number rounds up to it: stay on the last patch.
    if (index > count - 1) index = count - 1;
    if (index < 0) index = 0;
    pointA = m_Points[static_cast<size_t>(index)].get();
    pointB = GetNextPoint(index);
    patchDelta = (d - static_cast<float>(index) / count) * count;
}

Vec3 BezierPath::Interpolate(float delta) const {
    if (m_Points.empty()) throw std::runtime_error(kNoPoints);
    // A single open point has no patch and PatchForDelta would throw, so it answers with its own
    // position; Tangent and Normal give fixed x and y directions in the same case.
    if (m_Points.size() == 1 && !m_Closed) return m_Points[0]->position();
    IBezierPoint *a, *b;
    float t;
    PatchForDelta(a, b, t, delta);
    return Interpolate(*a, *b, t);
}

Vec3 BezierPath::Tangent(float delta) const {
    if (m_Points.empty()) throw std::runtime_error(kNoPoints);
    if (m_Points.size() == 1 && !m_Closed) return {1.f, 0.f, 0.f};
    IBezierPoint *a, *b;
    float t;
    PatchForDelta(a, b, t, delta);
    return Tangent(*a, *b, t);
}

Vec3 BezierPath::Normal(float delta) const {
    if (m_Points.empty()) throw std::runtime_error(kNoPoints);
    if (m_Points.size() == 1 && !m_Closed) return {0.f, 1.f, 0.f};
    IBezierPoint *a, *b;
    float t;
    PatchForDelta(a, b, t, delta);
    return Normal(*a, *b, t);
}

void BezierPath::Patch(const IBezierPoint* a, const IBezierPoint& b, const IBezierPoint& c, const IBezierPoint* d,
                       Vec3& p0, Vec3& out, Vec3& in, Vec3& p3) {
    p0 = b.position();
    p3 = c.position();
    // The outer neighbours a and d matter only to the modes that derive tangents from them; either
    // may be null at the end of an open path. Both results are offsets from their point, not
    // positions.
    out = GetOutTangent(a, b, &c);
    in = GetInTangent(&b, c, d);
}

Vec3 BezierPath::PatchPosition(const Vec3& p0, const Vec3& out, const Vec3& in, const Vec3& p3, float t) {
    return {ComputeBezier(p0.x, out.x, in.x, p3.x, t), ComputeBezier(p0.y, out.y, in.y, p3.y, t),
            ComputeBezier(p0.z, out.z, in.z, p3.z, t)};
}

Vec3 BezierPath::PatchDerivative(const Vec3& p0, const Vec3& out, const Vec3& in, const Vec3& p3, float t) {
    return {ComputeBezierDerivative(p0.x, out.x, in.x, p3.x, t), ComputeBezierDerivative(p0.y, out.y, in.y, p3.y, t),
            ComputeBezierDerivative(p0.z, out.z, in.z, p3.z, t)};
}

Vec3 BezierPath::Interpolate(const IBezierPoint& pointA, const IBezierPoint& pointB, float delta) const {
    Vec3 p0, out, in, p3;
    // Neighbours are searched for by address on each call. A point that is not in this path has
    // none and is treated like an open end.
    Patch(GetPreviousPoint(&pointA), pointA, pointB, GetNextPoint(&pointB), p0, out, in, p3);
    return PatchPosition(p0, out, in, p3, delta);
}

Vec3 BezierPath::Tangent(const IBezierPoint& pointA, const IBezierPoint& pointB, float delta) const {
    Vec3 p0, out, in, p3;
    Patch(GetPreviousPoint(&pointA), pointA, pointB, GetNextPoint(&pointB), p0, out, in, p3);
    // The result is not normalised: its length is the rate of change over the patch, and it is
    // zero at an end whose tangent is zero.
    return PatchDerivative(p0, out, in, p3, delta);
}

Vec3 BezierPath::Normal(const IBezierPoint& pointA, const IBezierPoint& pointB, float delta) const {
    Vec3 p0, out, in, p3;
    Patch(GetPreviousPoint(&pointA), pointA, pointB, GetNextPoint(&pointB), p0, out, in, p3);
    // The later sample is not clamped to the patch; the cubic is defined for any parameter, so
    // past an end it is simply extrapolated.
    const float later = delta + NORMAL_INTERVAL;
    const Vec3 a = normalizedOrZero(PatchDerivative(p0, out, in, p3, delta));
    const Vec3 b = normalizedOrZero(PatchDerivative(p0, out, in, p3, later) -
                                    (PatchPosition(p0, out, in, p3, later) - PatchPosition(p0, out, in, p3, delta)));
    // The axis is perpendicular to both directions, and the turn leads away from the side b leans
    // to: with a = (1, 0, 0) and b = (0.8, 0.6, 0), r is (0, 0, -1) and the normal (0, -1, 0). On
    // a straight stretch a and b are parallel, the cross product vanishes and no side is
    // preferred.
    const Vec3 r = normalizedOrZero(glm::cross(b, a));
    // A quarter turn of a about r.
    const Vec3 row0{r.x * r.x, r.x * r.y - r.z, r.x * r.z + r.y};
    const Vec3 row1{r.x * r.y + r.z, r.y * r.y, r.y * r.z - r.x};
    const Vec3 row2{r.x * r.z - r.y, r.y * r.z + r.x, r.z * r.z};
    return {glm::dot(row0, a), glm::dot(row1, a), glm::dot(row2, a)};
}

void BezierPath::Interpolate(std::vector<Vec3>& output, const IBezierPoint& pointA, const IBezierPoint& pointB,
                             const std::vector<float>& deltas) const {
    Interpolate(output, GetPreviousPoint(&pointA), pointA, pointB, GetNextPoint(&pointB), deltas);
}

void BezierPath::Interpolate(std::vector<Vec3>& output, const IBezierPoint* pointA, const IBezierPoint& pointB,
                             const IBezierPoint& pointC, const IBezierPoint* pointD, const std::vector<float>& deltas) {
    Vec3 p0, out, in, p3;
    Patch(pointA, pointB, pointC, pointD, p0, out, in, p3);
    // Earlier contents are replaced, and an empty list of parameters leaves the output empty. The
    // patch is set up once for all samples.
    output.resize(deltas.size());
    for (size_t i = 0; i < deltas.size(); ++i)
        output[i] = PatchPosition(p0, out, in, p3, deltas[i]);
}

void BezierPath::GetSegmentPoints(std::vector<Vec3>& output, const IBezierPoint* pointA, const IBezierPoint& pointB,
                                  const IBezierPoint& pointC, const IBezierPoint* pointD) {
    // A run of n segments has n + 1 ends, hence one more sample than segments.
    s_SegmentPointDeltas.resize(LENGTH_LINE_SEGMENTS + 1);
    for (int i = 0; i <= LENGTH_LINE_SEGMENTS; ++i)
        s_SegmentPointDeltas[static_cast<size_t>(i)] = static_cast<float>(i) * DELTA_LINE_SEGMENTS;
    Interpolate(output, pointA, pointB, pointC, pointD, s_SegmentPointDeltas);
}

void BezierPath::GetTangents(Vec3& inTangent, Vec3& outTangent, const IBezierPoint* previousPoint,
                             const IBezierPoint& point, const IBezierPoint* nextPoint) {
    switch (point.tangentMode()) {
        case TangentMode::Smooth:
            inTangent = point.inTangent();
            // Only the in tangent counts in this mode; a stored out tangent is ignored in favour
            // of its mirror image, which keeps the curve from kinking at the point.
            outTangent = -inTangent;
            return;
        case TangentMode::Corner:
            inTangent = point.inTangent();
            outTangent = point.outTangent();
            return;
        case TangentMode::Symmetric: GetSymmetricTangents(inTangent, outTangent, previousPoint, point, nextPoint); return;
        case TangentMode::Auto: GetAutoTangents(inTangent, outTangent, previousPoint, point, nextPoint); return;
    }
    // Reached only when the mode matches none of the cases, for instance after a bad cast from an
    // integer.
    throw std::out_of_range("");
}

Vec3 BezierPath::GetInTangent(const IBezierPoint* previousPoint, const IBezierPoint& point,
                              const IBezierPoint* nextPoint) {
    Vec3 in, out;
    GetTangents(in, out, previousPoint, point, nextPoint);
    return in;
}

Vec3 BezierPath::GetOutTangent(const IBezierPoint* previousPoint, const IBezierPoint& point,
                               const IBezierPoint* nextPoint) {
    Vec3 in, out;
    GetTangents(in, out, previousPoint, point, nextPoint);
    return out;
}

namespace {
// Offsets to the neighbours and the normalised direction of travel.
void travel(const IBezierPoint* prev, const IBezierPoint& point, const IBezierPoint* next, float& toPrev,
            float& toNext, Vec3& direction) {
    const Vec3 p = point.position();
    // A missing neighbour counts as distance zero, which shortens the tangents at the ends of an
    // open path.
    const Vec3 vPrev = prev ? prev->position() - p : Vec3(0.f);
    const Vec3 vNext = next ? next->position() - p : Vec3(0.f);
    toPrev = glm::length(vPrev);
    toNext = glm::length(vNext);
    Vec3 d(0.f);
    // With both neighbours the direction runs from one to the other, ignoring where the point
    // itself lies. If they coincide, as on a closed path of two points, d is zero.
    if (prev && next)
        d = next->position() - prev->position();
    else if (prev)
        d = p - prev->position();
    else if (next)
        d = vNext;
    direction = normalizedOrZero(d);
}
}  // namespace

void BezierPath::GetSymmetricTangents(Vec3& inTangent, Vec3& outTangent, const IBezierPoint* previousPoint,
                                      const IBezierPoint& point, const IBezierPoint* nextPoint) {
    float toPrev, toNext;
    Vec3 dir;
    travel(previousPoint, point, nextPoint, toPrev, toNext, dir);
    // Both sides get the mean of a third of each distance: neighbours 3 and 6 away give (1 + 2) /
    // 2 = 1.5. At an open end the missing side adds nothing, so a neighbour 6 away gives 1.
    const float length = (toPrev / 3.f + toNext / 3.f) * 0.5f;
    inTangent = -length * dir;
    outTangent = length * dir;
}

void BezierPath::GetAutoTangents(Vec3& inTangent, Vec3& outTangent, const IBezierPoint* previousPoint,
                                 const IBezierPoint& point, const IBezierPoint* nextPoint) {
    float toPrev, toNext;
    Vec3 dir;
    travel(previousPoint, point, nextPoint, toPrev, toNext, dir);
    // Each side keeps a third of its own distance, so neighbours 3 and 6 away give lengths 1 and 2
    // along one shared line. The side without a neighbour gets a zero tangent.
    inTangent = -(toPrev / 3.f) * dir;
    outTangent = (toNext / 3.f) * dir;
}

// One axis of the cubic with control values a, a + outNormal, b + inNormal and b. For a = 0,
// outNormal = 3, inNormal = -3, b = 9 and t = 0.5 the weights 1/8, 3/8, 3/8, 1/8 give 4.5.
float BezierPath::ComputeBezier(float a, float outNormal, float inNormal, float b, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * u * u * t * (a + outNormal) + 3.f * u * t * t * (b + inNormal) + t * t * t * b;
}

// Derivative of ComputeBezier by t, so the two must change together. It is 3 * outNormal at t = 0
// and -3 * inNormal at t = 1, the minus because the in tangent points backwards.
float BezierPath::ComputeBezierDerivative(float a, float outNormal, float inNormal, float b, float t) {
    const float u = 1.f - t;
    return -3.f * u * u * a + (3.f * u * u - 6.f * u * t) * (a + outNormal) +
           (6.f * u * t - 3.f * t * t) * (b + inNormal) + 3.f * t * t * b;
}

std::unique_ptr<BezierPath> BezierPath::Circle(float radius) {
    auto path = CreateInstance<BezierPath>(nullptr);
    // About 0.5523 times the radius, the tangent length that puts the middle of each quarter arc
    // exactly on the circle; elsewhere the cubic is a close approximation.
    const float h = radius * 4.f * (s_Root2 - 1.f) / 3.f;
    Quat q(1.f, 0.f, 0.f, 0.f);
    const Quat step = glm::angleAxis(1.5707964f, Vec3(0.f, 0.f, 1.f));
    for (int i = 0; i < 4; ++i) {
        // Points run anticlockwise about z from the top: (0, r), (-r, 0), (0, -r), (r, 0). The in
        // tangent at the top points to +x, back against the travel.
        auto point = std::make_unique<Point>(q * Vec3(0.f, radius, 0.f), TangentMode::Smooth);
        point->setInTangent(q * Vec3(h, 0.f, 0.f));
        point->setOutTangent(q * Vec3(-h, 0.f, 0.f));
        path->m_Points.push_back(std::move(point));
        q = q * step;
    }
    // Closing adds the fourth quarter, from the last point back to the first; without it the path
    // would stop at three quarters.
    path->m_Closed = true;
    return path;
}

}  // namespace Wyvrel::WyvrelCommon::Concrete
