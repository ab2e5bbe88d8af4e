/*
 * Supplies the basic shapes and wrappers that the picture drawings are built from. blob measures
 * its path with boundsOf, so the shade follows the size of each shape. inset and padded return a
 * new drawing that changes the canvas transform and then runs the given one; they don't restore
 * it, so a caller that draws more afterwards needs its own push and pop.
 */
#include "tools/contentgen/style.hpp"

#include <algorithm>
#include <cmath>

namespace cg {

Bounds boundsOf(const Path& p) {
    // Starts inside out so that the first point sets all four sides; an empty path keeps these
    // values.
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (auto& c : p.flatten(Affine{}))
        for (auto& v : c) {
            b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
            b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
        }
    return b;
}

void blob(Canvas& c, const Path& p, Color base, float ink, float shadeAmount) {
    // The stroke is centred on the edge and the fill covers its inner half, hence twice the ink
    // width.
    if (ink > 0) c.stroke(p, ink * 2, kInk);
    Bounds b = boundsOf(p);
    float w = b.x1 - b.x0, h = b.y1 - b.y0;
    c.fill(p, Paint::linear({b.x0 + w * 0.2f, b.y0}, base, {b.x1, b.y1 + h * 0.1f},
                            shade(base, shadeAmount), 0.58f, 0.62f));
}

void flat(Canvas& c, const Path& p, Color col) {
    c.fill(p, col);
}

void line(Canvas& c, const Path& p, float width, Color col) {
    c.stroke(p, width, col, false);
}

void eye(Canvas& c, float x, float y, float r, float lx, float ly) {
    Path white;
    white.ellipse(x, y, r * 0.85f, r);
    c.stroke(white, 1.6f, kInk);
    c.fill(white, hex(0xFFFFFF));
    Path pupil;
    pupil.ellipse(x + lx * r * 0.4f, y + ly * r * 0.4f, r * 0.45f, r * 0.55f);
    c.fill(pupil, kInk);
    Path glint;
    glint.ellipse(x + lx * r * 0.4f + r * 0.15f, y + ly * r * 0.4f - r * 0.2f, r * 0.15f,
                  r * 0.15f);
    c.fill(glint, hex(0xFFFFFF));
}

std::function<void(Canvas&)> inset(int w, int h, std::function<void(Canvas&)> fn) {
    // For 200 x 80 the ratios are 0.96 and 0.9; the smaller leaves 4 px free on the tighter sides.
    // Both w and h must exceed 8.
    float k = std::min((w - 8.f) / w, (h - 8.f) / h);
    return [=](Canvas& c) {
        c.translate(w / 2.f, h / 2.f);
        c.scale(k, k);
        c.translate(-w / 2.f, -h / 2.f);
        fn(c);
    };
}

std::function<void(Canvas&)> padded(float pad, std::function<void(Canvas&)> fn) {
    return [=](Canvas& c) {
        c.translate(pad, pad);
        fn(c);
    };
}

Path star(float x, float y, float r0, float r1, int n, float rotDeg) {
    std::vector<Vec> pts;
    for (int i = 0; i < n * 2; ++i) {
        float a = (rotDeg + 180.f * i / n) * 3.14159265f / 180.f;
        // Even steps take r0 and odd ones r1, so n = 5 gives ten corners 36 degrees apart.
        float r = i % 2 ? r1 : r0;
        pts.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    Path p;
    p.polygon(pts);
    return p;
}

}  // namespace cg
