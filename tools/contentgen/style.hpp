#pragma once
// The house style: bold dark outlines, flat colours with one hard shade towards the
// lower right, and a few shared features (eyes, mouths) so every figure matches.
#include <functional>

#include "tools/contentgen/raster.hpp"

namespace cg {

inline const Color kInk = hex(0x2B2220);
constexpr float kInkWidth = 2.5f;  ///< outline width at 1x

struct Bounds {
    float x0, y0, x1, y1;
};
Bounds boundsOf(const Path& p);

/// Outlined, cel-shaded shape. ink <= 0 draws no outline.
void blob(Canvas& c, const Path& p, Color base, float ink = kInkWidth, float shadeAmount = 0.8f);
/// Flat fill without outline or shade.
void flat(Canvas& c, const Path& p, Color col);
/// An outlined open line (a mouth, a string, a crease).
void line(Canvas& c, const Path& p, float width, Color col = kInk);
/// A cartoon eye at (x, y) of radius r looking along (lx, ly) in -1..1.
void eye(Canvas& c, float x, float y, float r, float lx = 0.35f, float ly = 0.f);
/// The drawing shrunk about the centre of a w x h picture so its strokes stay inside.
std::function<void(Canvas&)> inset(int w, int h, std::function<void(Canvas&)> fn);
/// The drawing moved by (pad, pad), for a picture grown by pad on every side.
std::function<void(Canvas&)> padded(float pad, std::function<void(Canvas&)> fn);
/// Star of n points centred at (x, y).
Path star(float x, float y, float r0, float r1, int n, float rotDeg = -90.f);

}  // namespace cg
