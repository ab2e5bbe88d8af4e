#pragma once
// Anti-aliased vector rasteriser: flattened paths filled by exact area coverage
// (signed-area accumulation), strokes as unions of quads and discs, flat or
// two-tone linear paints. Canvas pixels are premultiplied RGBA floats.
#include <cstdint>
#include <vector>

namespace cg {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}

struct Color {
    float r = 0, g = 0, b = 0, a = 1;  ///< straight alpha, 0..1
};
/// Colour from 0xRRGGBB with alpha 0..1.
Color hex(uint32_t rgb, float a = 1.f);
/// Multiplies the colour channels by f (f < 1 darkens), keeps alpha.
Color shade(Color c, float f);
/// Linear blend of two colours, t in 0..1.
Color mix(Color a, Color b, float t);

/// 2-D affine map: x' = a*x + c*y + e, y' = b*x + d*y + f (y down).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Vec apply(Vec p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Affine then(const Affine& o) const;  ///< this map followed by o
    Affine inverse() const;
    float scaleFactor() const;  ///< approximate uniform scale, for flattening
    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotate(float degreesClockwise);
};

/// A path of one or more contours in user units; curves are flattened when drawn.
class Path {
public:
    Path& moveTo(float x, float y);
    Path& lineTo(float x, float y);
    Path& quadTo(float cx, float cy, float x, float y);
    Path& cubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& close();
    Path& rect(float x, float y, float w, float h);
    Path& roundRect(float x, float y, float w, float h, float r);
    Path& ellipse(float cx, float cy, float rx, float ry);
    Path& polygon(const std::vector<Vec>& pts);

    /// Flattened contours in device units under the map, tolerance ~0.2 device pixels.
    std::vector<std::vector<Vec>> flatten(const Affine& m) const;
    bool empty() const { return cmds_.empty(); }

private:
    enum Kind : uint8_t { Move, Line, Quad, Cubic, Close };
    struct Cmd {
        Kind kind;
        Vec p[3];
    };
    std::vector<Cmd> cmds_;
};

/// Paint: a flat colour, or a linear gradient from c0 at p0 to c1 at p1 whose
/// blend is eased between t0 and t1 (t0 close to t1 gives a hard cel shade).
struct Paint {
    Color c0, c1;
    Vec p0, p1;
    float t0 = 0, t1 = 1;
    bool gradient = false;
    Paint() = default;
    Paint(Color c) : c0(c), c1(c) {}
    static Paint linear(Vec p0, Color c0, Vec p1, Color c1, float t0 = 0, float t1 = 1);
};

class Canvas {
public:
    Canvas(int w, int h, float pixelScale);
    int width() const { return w_; }
    int height() const { return h_; }
    float pixelScale() const { return scale_; }

    /// Current user-to-device map; push/pop save it. User units are 1x pixels.
    void push() { stack_.push_back(m_); }
    void pop();
    void translate(float x, float y);
    void rotate(float degreesClockwise);
    void scale(float sx, float sy);
    const Affine& transform() const { return m_; }
    void setTransform(const Affine& m) { m_ = m; }

    /// Fills with non-zero winding (same-direction overlaps are unioned).
    void fill(const Path& p, const Paint& paint);
    /// Strokes every contour with round joins and caps; width in user units.
    void stroke(const Path& p, float width, const Paint& paint, bool closed = true);
    /// Draws a premultiplied RGBA bitmap under the map (bilinear), for compositing.
    void drawImage(const float* rgba, int iw, int ih, const Affine& imageToDevice,
                   float alpha = 1.f);

    std::vector<float>& pixels() { return px_; }
    const std::vector<float>& pixels() const { return px_; }
    /// 8-bit straight-alpha RGBA, rows top to bottom.
    std::vector<uint8_t> toRGBA8() const;

private:
    void fillContours(const std::vector<std::vector<Vec>>& contours, const Paint& paint,
                      const Affine& paintMap);
    int w_, h_;
    float scale_;
    Affine m_;
    std::vector<Affine> stack_;
    std::vector<float> px_;
};

}  // namespace cg
