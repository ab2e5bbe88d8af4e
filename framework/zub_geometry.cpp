// Geometry, numbers, time and text helpers.
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "framework/zub.hpp"

// The result is in radians, from -pi to pi, measured counter-clockwise from the positive x axis
// when y points up; (0, 0) to (0, 1) gives pi / 2.
float zub::angle(float x1, float y1, float x2, float y2) {
    return std::atan2(y2 - y1, x2 - x1);
}

// The factor is 180 / pi, so the result is in degrees: (0, 0) to (-1, 0) gives 180.
float zub::findang(float x1, float y1, float x2, float y2) {
    return angle(x1, y1, x2, y2) * 57.29578f;
}

float zub::getvelocityangle(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * 57.29578f;
}

float zub::distance(float x1, float y1, float x2, float y2) {
    return std::sqrt(distancesqrt(x1, y1, x2, y2));
}

// Returns the squared distance, with no root taken, so compare it with a squared limit: (0, 0) to
// (3, 4) gives 25, where distance gives 5.
float zub::distancesqrt(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy;
}

// Measures to the segment between the two ends, not to the endless line through them.
float zub::point2line(float px, float py, float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float len2 = dx * dx + dy * dy;
    // A segment of no length is a single point; going on would divide by zero.
    if (len2 == 0) return distance(px, py, x1, y1);
    // t is the place of the projection along the segment, 0 at the first end and 1 at the second.
    // For (2, 3) and the segment (0, 0) to (10, 0) it is 20 / 100 = 0.2, so the nearest point is
    // (2, 0) and the distance 3.
    const float t = ((px - x1) * dx + (py - y1) * dy) / len2;
    if (t < 0) return distance(px, py, x1, y1);
    if (t > 1) return distance(px, py, x2, y2);
    return distance(px, py, x1 + t * dx, y1 + t * dy);
}

// Writes point only when it returns true; on false the caller's value stays as it was.
bool zub::lineintersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                           engine::Vec2& point) {
    // b runs backwards, from p4 to p3; the signs of f, d and e below depend on that.
    const engine::Vec2 a = p2 - p1, b = p3 - p4, q = p1 - p3;
    // Bounding-box rejection first: x ranges, then y ranges.
    float lo1 = std::min(p1.x, p2.x), hi1 = std::max(p1.x, p2.x);
    float lo2 = std::min(p3.x, p4.x), hi2 = std::max(p3.x, p4.x);
    if (hi1 < lo2 || hi2 < lo1) return false;
    lo1 = std::min(p1.y, p2.y), hi1 = std::max(p1.y, p2.y);
    lo2 = std::min(p3.y, p4.y), hi2 = std::max(p3.y, p4.y);
    if (hi1 < lo2 || hi2 < lo1) return false;
    const float f = a.y * b.x - a.x * b.y;
    const float d = b.y * q.x - b.x * q.y;
    const float e = a.x * q.y - a.y * q.x;
    // d / f and e / f are the positions along the first and second segment. Testing d and e
    // against f by its sign keeps both within 0..1 without dividing, and touching ends count as a
    // hit. f is 0 for parallel segments, which give false even when they overlap.
    if (f > 0) {
        if (d < 0 || d > f || e < 0 || e > f) return false;
    } else if (f < 0) {
        if (d > 0 || d < f || e > 0 || e < f) return false;
    } else {
        return false;
    }
    // For (0, 0)-(2, 2) and (0, 2)-(2, 0), f is -8 and d is -4, so the point lies halfway, at (1,
    // 1).
    point = p1 + a * (d / f);
    return true;
}

engine::Quat zub::quaternion(float degree) {
    return engine::Transform::fromEuler({0, 0, degree});
}

double zub::round(double value, int decimalplaces) {
    const double scale = std::pow(10.0, decimalplaces);
    const double v = value * scale;
    const double fl = std::floor(v);
    double out;
    if (v - fl == 0.5) {
        out = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;  // exact half: the even neighbour
    } else {
        out = v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5);
    }
    return out / scale;
}

// The test on BaseNum comes first because a remainder by zero is undefined.
bool zub::isMultipleOf(int value, int BaseNum) {
    return BaseNum > 0 && value % BaseNum == 0;
}

bool zub::isEqual(float a, float b) {
    return a >= b - FLT_TRUE_MIN && a <= b + FLT_TRUE_MIN;
}

// since must come from the same real-time clock; without an engine the current time counts as 0.
float zub::timepassed(float since) {
    engine::Engine* e = engine::Engine::current();
    const double now = e ? e->time().realtimeSinceStartup() : 0.0;
    return static_cast<float>(now) - since;
}

// Fractions are cut off, not rounded. 3725.9 gives "01:02:05" with hours and "62:05" without,
// where the minutes run past 59.
std::string zub::time2string(float waktu, bool showhour) {
    const long total = static_cast<long>(waktu);
    char buf[48];
    if (showhour)
        std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, (total % 3600) / 60,
                      total % 60);
    else
        std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}

// A null object and an object without a label end in the same trace.
void zub::settext(engine::GameObject* o, const std::string& text) {
    engine::RichTextLabel* label = o ? o->getComponent<engine::RichTextLabel>() : nullptr;
    if (!label) {
        trace("zub.settext failed!");
        return;
    }
    label->setText(text);
}

float zub::textwidth(const engine::RichTextLabel* text) {
    return text ? text->textBounds().width : 0.f;
}

void zub::fitbox(engine::SlicedSprite* box, const engine::RichTextLabel* text, float margin) {
    if (!box || !text) return;
    const engine::Rect r = text->textBounds();
    // Bounds are scaled by 100, and the margin is added three times across and twice down: bounds
    // of 2 by 0.5 with margin 10 give 230 by 70.
    box->dimensions = {r.width * 100.f + 3.f * margin, r.height * 100.f + 2.f * margin};
}
