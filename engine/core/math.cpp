/*
 * Parses hex colours, formats rectangles and grows bounding boxes.
 */
#include "engine/core/math.hpp"

#include <cstdio>

namespace engine {
namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// out is written only once every digit has parsed, so a failure leaves it unchanged. "#FF8000"
// gives 255/255, 128/255 and 0, with alpha left at 1.
bool Color::parseHex(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

std::string Rect::toString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width,
                  height);
    return buf;
}

// A default box is the point at the origin, so growing one keeps the origin inside.
void Bounds::encapsulate(Vec3 p) {
    Vec3 mn = glm::min(min(), p), mx = glm::max(max(), p);
    *this = fromMinMax(mn, mx);
}

// Two opposite corners are enough, since both boxes are axis-aligned.
void Bounds::encapsulate(const Bounds& b) {
    encapsulate(b.min());
    encapsulate(b.max());
}

}  // namespace engine
