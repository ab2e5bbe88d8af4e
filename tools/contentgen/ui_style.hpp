#pragma once
// Shared pieces of the interface look: button faces, capital-letter skeletons and
// lettering drawn from them, and reuse of another picture's drawing inside an icon.
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/content.hpp"
#include "tools/contentgen/raster.hpp"

namespace cg {

/// A round, raised button face filling an s x s picture.
void roundButton(Canvas& cv, float s, Color col);
/// A raised pill button face filling a w x h picture.
void pillButton(Canvas& cv, float w, float h, Color col);
/// Capital letters (no Q) as stroke skeletons in a 10 x 10 box; empty for other characters.
std::vector<std::vector<Vec>> letterStrokes(char ch);

struct Lettering {
    Color fill = hex(0xFFFFFF);
    Color shadow = hex(0x000000, 0.f);  ///< drawn under the letters when its alpha > 0
    float width = 20;                   ///< stroke width of the letters, 1x pixels
    float advance = 1.25f;              ///< letter spacing in letter widths
    float tilt = 0;                     ///< degrees, alternating left and right per letter
    float bounce = 0;                   ///< pixels, alternating up and down per letter
};
/// Draws `text` (capitals and spaces) with its letters lw x lh pixels, the first letter's
/// box at (x, y); returns the width used.
float drawLettering(Canvas& cv, const std::string& text, float x, float y, float lw, float lh,
                    const Lettering& style);
/// Width drawLettering would use.
float letteringWidth(const std::string& text, float lw, const Lettering& style);

/// Adds a centred interface picture (inset by the style's margin) to an atlas group.
void add(Content& c, const std::string& name, int w, int h, std::function<void(Canvas&)> fn,
         const std::string& atlas = "interface");
/// Adds a centred, nine-sliced interface picture with equal borders.
void addSliced(Content& c, const std::string& name, int w, int h, int border,
               std::function<void(Canvas&)> fn);

/// The drawing of a picture already in the catalog and its size; null when it is not there.
std::function<void(Canvas&)> pictureDraw(const Content& c, const std::string& name, int& w,
                                         int& h);

}  // namespace cg
