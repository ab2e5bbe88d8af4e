/*
 * Turns vector shapes into antialiased pixels held as premultiplied float RGBA. A Path only
 * records commands; flatten maps them through an Affine into device-space polylines, which fill
 * passes on as they are and stroke first expands into quads and discs. Both end in fillContours,
 * which adds signed edge areas to a scratch buffer and blends the paint over px_. drawImage blends
 * a bitmap into the same pixels without using paths. The current map m_ has to be set before a
 * shape is drawn, because shapes are rasterised at once.
 */
#include "tools/contentgen/raster.hpp"

#include <algorithm>
#include <cmath>

namespace cg {

Color hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
Color shade(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f),
            std::clamp(c.b * f, 0.f, 1.f), c.a};
}
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Applying the result equals applying this map and then o, so the order matters: translate(10,
// 0).then(scale(2, 2)) has e = 20 and sends x = 1 to 22.
Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}
Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A map that squashes the plane to a line has no inverse; the identity is returned so that
    // callers get finite numbers and not a division by nearly zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}
// The square root of the area growth, so uneven scales are averaged: scale(2, 8) gives 4. The
// absolute value lets mirrored maps, whose determinant is negative, work too.
float Affine::scaleFactor() const {
    return std::sqrt(std::fabs(a * d - b * c));
}
Affine Affine::rotate(float deg) {
    float r = deg * 3.14159265358979f / 180.f, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Path& Path::moveTo(float x, float y) {
    cmds_.push_back({Move, {{x, y}}});
    return *this;
}
Path& Path::lineTo(float x, float y) {
    cmds_.push_back({Line, {{x, y}}});
    return *this;
}
Path& Path::quadTo(float cx, float cy, float x, float y) {
    cmds_.push_back({Quad, {{cx, cy}, {x, y}}});
    return *this;
}
Path& Path::cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    cmds_.push_back({Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    return *this;
}
// Adds no point. In flatten it only moves the current point back to the contour's start; fill
// joins last to first for every contour anyway, and stroke goes by its own closed argument.
Path& Path::close() {
    cmds_.push_back({Close, {}});
    return *this;
}
Path& Path::rect(float x, float y, float w, float h) {
    return moveTo(x, y).lineTo(x + w, y).lineTo(x + w, y + h).lineTo(x, y + h).close();
}
Path& Path::roundRect(float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would make the corners overlap, so a 10 by 4 box asked
    // for r = 5 gets r = 2.
    r = std::min({r, w / 2, h / 2});
    // Handle length that makes one cubic follow a quarter circle closely; ellipse uses the same
    // factor on each axis.
    const float k = 0.5523f * r;
    moveTo(x + r, y).lineTo(x + w - r, y).cubicTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    lineTo(x + w, y + h - r).cubicTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    lineTo(x + r, y + h).cubicTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    lineTo(x, y + r).cubicTo(x, y + r - k, x + r - k, y, x + r, y);
    return close();
}
// Four quarter arcs from the rightmost point down through the bottom. For positive sizes this is
// the same turning direction as rect and roundRect, so overlapping shapes in one path merge and do
// not cancel.
Path& Path::ellipse(float cx, float cy, float rx, float ry) {
    const float kx = 0.5523f * rx, ky = 0.5523f * ry;
    moveTo(cx + rx, cy);
    cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return close();
}
Path& Path::polygon(const std::vector<Vec>& pts) {
    if (pts.empty()) return *this;
    moveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        lineTo(pts[i].x, pts[i].y);
    return close();
}

std::vector<std::vector<Vec>> Path::flatten(const Affine& m) const {
    std::vector<std::vector<Vec>> out;
    Vec cur{}, start{};
    // A line or curve with no earlier moveTo starts its contour at the current point, which is (0,
    // 0) at first; without this, out.back() would be called on an empty list.
    auto ensure = [&] {
        if (out.empty()) out.push_back({m.apply(cur)});
    };
    for (const Cmd& c : cmds_) {
        switch (c.kind) {
            case Move:
                cur = start = c.p[0];
                out.push_back({m.apply(cur)});
                break;
            case Line:
                ensure();
                cur = c.p[0];
                out.back().push_back(m.apply(cur));
                break;
            case Quad:
            case Cubic: {
                ensure();
                // Control points are mapped before the curve is split, which gives the same curve
                // under an affine map and lets the step count follow the size in device pixels.
                Vec p0 = m.apply(cur), p1 = m.apply(c.p[0]), p2 = m.apply(c.p[1]);
                Vec p3 = c.kind == Cubic ? m.apply(c.p[2]) : p2;
                float len = std::hypot(p1.x - p0.x, p1.y - p0.y) +
                            std::hypot(p2.x - p1.x, p2.y - p1.y) +
                            (c.kind == Cubic ? std::hypot(p3.x - p2.x, p3.y - p2.y) : 0.f);
                // Steps grow with the square root of the control polygon's length: 100 pixels give
                // 16 steps, 400 give 32. The cap of 200 is reached at about 15625 pixels.
                int n = std::clamp(static_cast<int>(std::sqrt(len) * 1.6f), 2, 200);
                // Starts at 1 because p0 is already the contour's last point; i = n gives t = 1
                // and lands on the end point.
                for (int i = 1; i <= n; ++i) {
                    float t = static_cast<float>(i) / n, u = 1 - t;
                    Vec q = c.kind == Cubic ? p0 * (u * u * u) + p1 * (3 * u * u * t) +
                                                  p2 * (3 * u * t * t) + p3 * (t * t * t)
                                            : p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
                    out.back().push_back(q);
                }
                // The current point stays in user units, since the next command maps it again.
                cur = c.kind == Cubic ? c.p[2] : c.p[1];
                break;
            }
            case Close:
                cur = start;
                break;
        }
    }
    return out;
}

Paint Paint::linear(Vec p0, Color c0, Vec p1, Color c1, float t0, float t1) {
    Paint p;
    p.c0 = c0;
    p.c1 = c1;
    p.p0 = p0;
    p.p1 = p1;
    p.t0 = t0;
    p.t1 = t1;
    p.gradient = true;
    return p;
}

// Sizes below 1 become 1, so the buffer is never empty. px_ reads w_ and h_, so those must stay
// declared before it in the class.
Canvas::Canvas(int w, int h, float pixelScale)
    : w_(std::max(w, 1)),
      h_(std::max(h, 1)),
      scale_(pixelScale),
      px_(static_cast<size_t>(w_) * h_ * 4, 0.f) {
    m_ = Affine::scale(pixelScale, pixelScale);
}
void Canvas::pop() {
    if (stack_.empty()) return;
    m_ = stack_.back();
    stack_.pop_back();
}
// The new step goes in front of the current map, so it acts in the current user frame: at pixel
// scale 2, translate(10, 0) shifts later drawing by 20 device pixels. rotate and scale work alike.
void Canvas::translate(float x, float y) {
    m_ = Affine::translate(x, y).then(m_);
}
void Canvas::rotate(float deg) {
    m_ = Affine::rotate(deg).then(m_);
}
void Canvas::scale(float sx, float sy) {
    m_ = Affine::scale(sx, sy).then(m_);
}

// m_ is passed twice: once to place the outline, once so that gradient points, given in user
// units, move with the shape.
void Canvas::fill(const Path& p, const Paint& paint) {
    fillContours(p.flatten(m_), paint, m_);
}

namespace {
// Shoelace sum. With y down, a positive result means clockwise on screen: (0,0), (1,0), (1,1),
// (0,1) gives 1.
float signedArea(const std::vector<Vec>& c) {
    float a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Vec &p = c[i], &q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}
// Pieces that all turn the same way add up under the winding rule; opposite ones would cancel and
// leave holes where they overlap.
void orientPositive(std::vector<Vec>& c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
}
std::vector<Vec> disc(Vec c, float r) {
    int n = std::clamp(static_cast<int>(r * 2.2f), 8, 96);
    std::vector<Vec> pts;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}
}  // namespace

void Canvas::stroke(const Path& p, float width, const Paint& paint, bool closed) {
    // The width is converted to device pixels once, so under an uneven scale the line keeps one
    // averaged thickness in all directions.
    float hw = 0.5f * width * m_.scaleFactor();
    if (hw <= 0) return;
    std::vector<std::vector<Vec>> pieces;
    for (auto& c : p.flatten(m_)) {
        size_t n = c.size();
        if (n == 0) continue;
        size_t segs = closed ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            Vec a = c[i], b = c[(i + 1) % n];
            float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // Repeated points have no direction and would divide by zero below. They do occur: an
            // ellipse ends on its starting point, so its closing segment has no length.
            if (len < 1e-4f) continue;
            Vec nrm{-dy / len * hw, dx / len * hw};
            std::vector<Vec> q{a + nrm, b + nrm, b - nrm, a - nrm};
            orientPositive(q);
            pieces.push_back(std::move(q));
        }
        // Discs only where the direction turns, so long smooth curves stay cheap.
        for (size_t i = 0; i < n; ++i) {
            // Both ends of an open contour always get a disc, which makes the round caps; a
            // contour of a single point becomes a dot.
            bool end = !closed && (i == 0 || i + 1 == n);
            if (!end) {
                Vec prev = c[(i + n - 1) % n], cur = c[i], next = c[(i + 1) % n];
                float ax = cur.x - prev.x, ay = cur.y - prev.y, bx = next.x - cur.x,
                      by = next.y - cur.y;
                float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                // Skips the disc where the direction turns by less than about 5.7 degrees (cosine
                // above 0.995). The length tests come first to guard the division; a point with a
                // coinciding neighbour gets its disc.
                if (la > 1e-4f && lb > 1e-4f && (ax * bx + ay * by) / (la * lb) > 0.995f) continue;
            }
            auto d = disc(c[i], hw);
            orientPositive(d);
            pieces.push_back(std::move(d));
        }
    }
    // One call for all pieces, so a translucent paint is blended once per pixel even where quads
    // and discs overlap.
    fillContours(pieces, paint, m_);
}

void Canvas::fillContours(const std::vector<std::vector<Vec>>& contours, const Paint& paint,
                          const Affine& paintMap) {
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (auto& c : contours)
        for (auto& v : c) {
            minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
            miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
        }
    // With no points the limits keep their inverted starting values, and there is nothing to draw.
    if (minx > maxx) return;
    int x0 = std::max(0, static_cast<int>(std::floor(minx))),
        x1 = std::min(w_, static_cast<int>(std::ceil(maxx)) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor(miny))),
        y1 = std::min(h_, static_cast<int>(std::ceil(maxy)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    // Two spare columns: an edge on the right bound writes to its own cell and the next. For a
    // band 5 pixels wide that is cells 5 and 6 of 7.
    const int bw = x1 - x0 + 2, bh = y1 - y0;
    std::vector<float> acc(static_cast<size_t>(bw) * bh + 2, 0.f);
    const float lo = 0.f, hi = static_cast<float>(x1 - x0);

    auto line = [&](Vec p0, Vec p1) {
        // Level edges add no winding, and the slope below would divide by nearly zero.
        if (std::fabs(p0.y - p1.y) < 1e-7f) return;
        float dir = 1.f;
        if (p0.y > p1.y) std::swap(p0, p1), dir = -1.f;
        float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
        // Stepping x row by row drifts by rounding (badly for steep dxdy); kept inside the
        // segment's own span, it can never index a cell left of the band or past its end.
        const float sx0 = std::min(p0.x, p1.x), sx1 = std::max(p0.x, p1.x);
        float x = p0.x;
        int ys = std::max(0, static_cast<int>(p0.y));
        // An edge starting above the band enters at row 0, so x is first moved along the slope:
        // from y = -2 with dxdy 0.5 it shifts by 1.
        if (p0.y < 0) x = std::clamp(x - p0.y * dxdy, sx0, sx1);
        int ye = std::min(bh, static_cast<int>(std::ceil(p1.y)));
        for (int y = ys; y < ye; ++y) {
            float* row = acc.data() + static_cast<size_t>(y) * bw;
            float dy =
                std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
            float xnext = std::clamp(x + dxdy * dy, sx0, sx1);
            float d = dy * dir;
            float xa = std::min(x, xnext), xb = std::max(x, xnext);
            float xaf = std::floor(xa);
            int xai = static_cast<int>(xaf);
            int xbi = static_cast<int>(std::ceil(xb));
            // Within one cell, the row's signed height is split by the mean x. A full-height edge
            // at x = 2.25 adds 0.75 to cell 2 and 0.25 to cell 3, so the running sum is 0.75, then
            // 1.
            if (xbi <= xai + 1) {
                float xmf = 0.5f * (x + xnext) - xaf;
                row[xai] += d - d * xmf;
                row[xai + 1] += d * xmf;
            } else {
                // A flat edge crosses several cells, and each gets the growth in covered area.
                // From x = 0 to 2 in one row the shares are 0.25, 0.5 and 0.25, which together
                // make the full height.
                float s = 1.f / (xb - xa);
                float x0f = xa - xaf;
                float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
                float x1f = xb - std::ceil(xb) + 1;
                float am = 0.5f * s * x1f * x1f;
                row[xai] += d * a0;
                if (xbi == xai + 2) {
                    row[xai + 1] += d * (1 - a0 - am);
                } else {
                    float a1 = s * (1.5f - x0f);
                    row[xai + 1] += d * (a1 - a0);
                    for (int xi = xai + 2; xi < xbi - 1; ++xi)
                        row[xi] += d * s;
                    float a2 = a1 + (xbi - xai - 3) * s;
                    row[xbi - 1] += d * (1 - a2 - am);
                }
                row[xbi] += d * am;
            }
            x = xnext;
        }
    };
    // Pieces outside [lo, hi] are projected onto the nearest bound: that keeps the
    // winding of every pixel inside exactly right.
    auto clipped = [&](Vec a, Vec b) {
        float ts[5] = {0, 1, 1, 1, 1};
        int n = 1;
        if (std::fabs(b.x - a.x) > 1e-9f) {
            for (float bound : {lo, hi}) {
                float t = (bound - a.x) / (b.x - a.x);
                if (t > 0 && t < 1) ts[n++] = t;
            }
        }
        ts[n++] = 1;
        for (int i = 1; i < n; ++i)  // at most four values: an insertion sort
            for (int k = i; k > 0 && ts[k - 1] > ts[k]; --k)
                std::swap(ts[k - 1], ts[k]);
        // Cutting at the bounds before clamping keeps the slope of the inner part; clamping the
        // ends of a whole crossing edge would tilt it.
        for (int i = 0; i + 1 < n; ++i) {
            Vec p = a + (b - a) * ts[i], q = a + (b - a) * ts[i + 1];
            p.x = std::clamp(p.x, lo, hi), q.x = std::clamp(q.x, lo, hi);
            line(p, q);
        }
    };
    for (auto& c : contours) {
        for (size_t i = 0, n = c.size(); i < n; ++i) {
            Vec a = c[i], b = c[(i + 1) % n];
            clipped({a.x - x0, a.y - y0}, {b.x - x0, b.y - y0});
        }
    }

    Affine inv = paintMap.inverse();
    float gdx = paint.p1.x - paint.p0.x, gdy = paint.p1.y - paint.p0.y;
    // The lower limit covers p0 equal to p1: t is then 0 everywhere.
    float glen2 = std::max(gdx * gdx + gdy * gdy, 1e-9f);
    for (int y = 0; y < bh; ++y) {
        float sum = 0;
        float* row = acc.data() + static_cast<size_t>(y) * bw;
        float* dst = px_.data() + (static_cast<size_t>(y + y0) * w_ + x0) * 4;
        for (int x = 0; x < x1 - x0; ++x, dst += 4) {
            // Must run before the skip below, because later pixels in the row depend on the sum so
            // far.
            sum += row[x];
            // Winding 2 or -1 counts as full cover, which gives the non-zero rule.
            float cov = std::min(1.f, std::fabs(sum));
            if (cov < 1.f / 512) continue;
            Color c = paint.c0;
            if (paint.gradient) {
                Vec u = inv.apply({x + x0 + 0.5f, y + y0 + 0.5f});
                float t = ((u.x - paint.p0.x) * gdx + (u.y - paint.p0.y) * gdy) / glen2;
                // With t0 = 0.4 and t1 = 0.6, t = 0.5 gives an even blend. If t1 is not above t0,
                // the blend becomes a hard step at t0 and the division is avoided.
                float k = paint.t1 > paint.t0
                              ? std::clamp((t - paint.t0) / (paint.t1 - paint.t0), 0.f, 1.f)
                              : (t < paint.t0 ? 0.f : 1.f);
                c = mix(paint.c0, paint.c1, k);
            }
            float a = c.a * cov;
            float ia = 1 - a;
            // Paint colours have straight alpha, so they are multiplied by a here before going
            // over the premultiplied pixel.
            dst[0] = c.r * a + dst[0] * ia;
            dst[1] = c.g * a + dst[1] * ia;
            dst[2] = c.b * a + dst[2] * ia;
            dst[3] = a + dst[3] * ia;
        }
    }
}

// Walks the device pixels inside the mapped corners' box and looks each one up in the image
// through the inverse map. src must hold iw * ih * 4 floats.
void Canvas::drawImage(const float* src, int iw, int ih, const Affine& imageToDevice, float alpha) {
    Vec corners[4] = {imageToDevice.apply({0, 0}), imageToDevice.apply({float(iw), 0}),
                      imageToDevice.apply({float(iw), float(ih)}),
                      imageToDevice.apply({0, float(ih)})};
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (auto& v : corners) {
        minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
        miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
    }
    int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(w_, int(std::ceil(maxx)) + 1);
    int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(h_, int(std::ceil(maxy)) + 1);
    Affine inv = imageToDevice.inverse();
    auto at = [&](int x, int y, int ch) -> float {
        // Outside the image counts as transparent, so the borders fade out smoothly.
        if (x < 0 || y < 0 || x >= iw || y >= ih) return 0.f;
        return src[(static_cast<size_t>(y) * iw + x) * 4 + ch];
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec u = inv.apply({x + 0.5f, y + 0.5f});
            // Samples sit at pixel centres; under the identity map tx and ty become 0 and the
            // image is copied unblurred.
            float fx = u.x - 0.5f, fy = u.y - 0.5f;
            int ix = int(std::floor(fx)), iy = int(std::floor(fy));
            float tx = fx - ix, ty = fy - iy;
            // Index -1 is let through because its right or lower neighbour is still in the image.
            if (ix < -1 || iy < -1 || ix >= iw || iy >= ih) continue;
            float s[4];
            for (int ch = 0; ch < 4; ++ch)
                s[ch] = (at(ix, iy, ch) * (1 - tx) + at(ix + 1, iy, ch) * tx) * (1 - ty) +
                        (at(ix, iy + 1, ch) * (1 - tx) + at(ix + 1, iy + 1, ch) * tx) * ty;
            float a = s[3] * alpha;
            if (a <= 0) continue;
            float* d = px_.data() + (static_cast<size_t>(y) * w_ + x) * 4;
            float ia = 1 - a;
            for (int ch = 0; ch < 3; ++ch)
                d[ch] = s[ch] * alpha + d[ch] * ia;
            d[3] = a + d[3] * ia;
        }
}

std::vector<uint8_t> Canvas::toRGBA8() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.f, 1.f);
        for (int ch = 0; ch < 3; ++ch) {
            // Undoes the premultiplication: red 0.25 at alpha 0.5 is stored as 128 with alpha 128.
            // Fully transparent pixels become black, avoiding a division by zero.
            float v = a > 0 ? px_[i + ch] / a : 0.f;
            out[i + ch] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        }
        out[i + 3] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
    return out;
}

}  // namespace cg
