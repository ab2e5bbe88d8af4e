/*
 * Draws the button bodies and the stroke-built lettering, and registers pictures in the content.
 * For lettering, letterStrokes gives a capital as lines in a small box, and drawLettering scales,
 * places and strokes them; letteringWidth lets a caller centre a word beforehand. add and
 * addSliced store a drawing wrapped by inset, and pictureDraw hands a stored drawing back for
 * reuse. It finds just what has been added so far, so a source picture must be registered before
 * the art that borrows it.
 */
#include "tools/contentgen/ui_style.hpp"

#include <cmath>

#include "tools/contentgen/style.hpp"

namespace cg {
namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

void roundButton(Canvas& cv, float s, Color col) {
    // The darker body sits 3 px lower and shows as a rim beneath the face, so it has to be drawn
    // first.
    blob(cv, Path().ellipse(s / 2, s / 2 + 3, s / 2 - 5, s / 2 - 5), shade(col, 0.6f), 2.5f, 1.f);
    blob(cv, Path().ellipse(s / 2, s / 2, s / 2 - 5, s / 2 - 6), col, 2.5f, 0.85f);
    flat(cv, Path().ellipse(s * 0.38f, s * 0.3f, s * 0.16f, s * 0.08f), hex(0xFFFFFF, 0.45f));
}
void pillButton(Canvas& cv, float w, float h, Color col) {
    blob(cv, Path().roundRect(4, 8, w - 8, h - 10, h * 0.35f), shade(col, 0.6f), 2.5f, 1.f);
    // The face ends at h - 8 and the body below it at h - 2, which leaves a 6 px rim; for h = 80
    // the face spans y 4 to 72.
    blob(cv, Path().roundRect(4, 4, w - 8, h - 12, h * 0.35f), col, 2.5f, 0.88f);
    flat(cv, Path().roundRect(16, 9, w - 32, h * 0.18f, h * 0.09f), hex(0xFFFFFF, 0.35f));
}

// Capital letters as stroke skeletons in a 10 x 10 box.
std::vector<std::vector<Vec>> letterStrokes(char ch) {
    // Samples 17 points from a0 to a1 in degrees. With y downwards, rising angles run clockwise on
    // screen, and a0 > a1 runs the other way.
    auto arc = [](float cx, float cy, float rx, float ry, float a0, float a1) {
        std::vector<Vec> v;
        for (int i = 0; i <= 16; ++i) {
            float a = (a0 + (a1 - a0) * i / 16) * kTau / 360;
            v.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        return v;
    };
    switch (ch) {
        case 'A':
            return {{{0, 10}, {5, 0}, {10, 10}}, {{2.5f, 6}, {7.5f, 6}}};
        case 'B':
            return {{{0, 0}, {0, 10}},
                    {{0, 0}, {6, 0}, {8, 1.5f}, {8, 3.5f}, {6, 5}, {0, 5}},
                    {{6, 5}, {9, 6.5f}, {9, 8.5f}, {7, 10}, {0, 10}}};
        case 'C':
            // Runs from the lower right through the bottom, left and top to the upper right,
            // leaving the right side open.
            return {arc(5.5f, 5, 5, 5, 45, 315)};
        case 'D':
            return {{{0, 0}, {0, 10}, {5, 10}, {9, 7}, {9, 3}, {5, 0}, {0, 0}}};
        case 'E':
            return {{{9, 0}, {0, 0}, {0, 10}, {9, 10}}, {{0, 5}, {7, 5}}};
        case 'F':
            return {{{9, 0}, {0, 0}, {0, 10}}, {{0, 5}, {7, 5}}};
        case 'G': {
            // Goes anticlockwise from the upper right to (10.5, 5), so that the two points added
            // next continue the same line into the crossbar.
            auto a = arc(5.5f, 5, 5, 5, -45, -360);
            a.push_back({10.5f, 5.5f});
            a.push_back({6, 5.5f});
            return {a};
        }
        case 'H':
            return {{{0, 0}, {0, 10}}, {{10, 0}, {10, 10}}, {{0, 5}, {10, 5}}};
        case 'I':
            return {{{5, 0}, {5, 10}}, {{2, 0}, {8, 0}}, {{2, 10}, {8, 10}}};
        case 'J':
            return {{{8, 0}, {8, 7}, {6.5f, 9.7f}, {3.5f, 9.7f}, {1, 7.5f}}};
        case 'K':
            return {{{0, 0}, {0, 10}}, {{9, 0}, {0, 6}}, {{3, 4}, {9.5f, 10}}};
        case 'L':
            return {{{0, 0}, {0, 10}, {9, 10}}};
        case 'M':
            return {{{0, 10}, {0, 0}, {5, 6}, {10, 0}, {10, 10}}};
        case 'N':
            return {{{0, 10}, {0, 0}, {10, 10}, {10, 0}}};
        case 'O':
            // The last point falls on the first, which closes the ring even though drawLettering
            // strokes its paths as open.
            return {arc(5, 5, 5, 5, 0, 360)};
        case 'P':
            return {{{0, 10}, {0, 0}, {6, 0}, {9, 1.5f}, {9, 4.5f}, {6, 6}, {0, 6}}};
        case 'R':
            return {{{0, 10}, {0, 0}, {6, 0}, {9, 1.5f}, {9, 4.5f}, {6, 6}, {0, 6}},
                    {{4, 6}, {9.5f, 10}}};
        case 'S':
            return {{{9, 1.5f},
                     {6.5f, 0},
                     {3, 0},
                     {0.5f, 1.5f},
                     {0.5f, 3.5f},
                     {3, 5},
                     {7, 5},
                     {9.5f, 6.5f},
                     {9.5f, 8.5f},
                     {7, 10},
                     {3.5f, 10},
                     {0.5f, 8.5f}}};
        case 'T':
            return {{{0, 0}, {10, 0}}, {{5, 0}, {5, 10}}};
        case 'U':
            return {{{0, 0}, {0, 7}, {2, 9.7f}, {8, 9.7f}, {10, 7}, {10, 0}}};
        case 'V':
            return {{{0, 0}, {5, 10}, {10, 0}}};
        case 'W':
            return {{{0, 0}, {2.5f, 10}, {5, 4}, {7.5f, 10}, {10, 0}}};
        case 'X':
            return {{{0, 0}, {10, 10}}, {{10, 0}, {0, 10}}};
        case 'Y':
            return {{{0, 0}, {5, 5}, {10, 0}}, {{5, 5}, {5, 10}}};
        case 'Z':
            return {{{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
        default:
            // Characters without a case, lowercase ones included, have no strokes, but still take
            // up a cell in the word.
            return {};
    }
}

float letteringWidth(const std::string& text, float lw, const Lettering& st) {
    // The last letter counts with its full width and the others with their advance: four letters
    // of 46 at an advance of 1 give 184. The empty test is needed because size() - 1 is unsigned
    // and would wrap. Outline, tilt and shadow aren't included.
    return text.empty() ? 0.f : lw * (1 + st.advance * (text.size() - 1));
}

float drawLettering(Canvas& cv, const std::string& text, float x, float y, float lw, float lh,
                    const Lettering& st) {
    // Three passes so that outlines never cut into a neighbour's fill.
    auto letterPath = [&](size_t i) {
        Path p;
        for (auto& s : letterStrokes(text[i])) {
            // Relies on letterStrokes giving no empty stroke. The box scales separately in x and
            // y: (5, 0) becomes (23, 0) for a 46 x 64 letter.
            p.moveTo(s[0].x * lw / 10, s[0].y * lh / 10);
            for (size_t k = 1; k < s.size(); ++k)
                p.lineTo(s[k].x * lw / 10, s[k].y * lh / 10);
        }
        return p;
    };
    // Moves the origin to the middle of the letter's cell, turns, then moves back by half a cell,
    // so each letter tilts about its own centre. Even indices go up and turn by -tilt, odd ones go
    // down and turn by +tilt.
    auto place = [&](size_t i, float dx, float dy) {
        float sign = i % 2 ? 1.f : -1.f;
        cv.translate(x + lw * st.advance * i + lw / 2 + dx, y + lh / 2 + sign * st.bounce + dy);
        cv.rotate(sign * st.tilt);
        cv.translate(-lw / 2, -lh / 2);
    };
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            Path p = letterPath(i);
            cv.push();
            if (pass == 0) {
                if (st.shadow.a > 0) {
                    // The shadow is as wide as the ink outline and shows only through its offset:
                    // 4 px right and 5.6 px down for a width of 16.
                    place(i, st.width * 0.25f, st.width * 0.35f);
                    cv.stroke(p, st.width + 8, st.shadow, false);
                }
            } else if (pass == 1) {
                place(i, 0, 0);
                cv.stroke(p, st.width + 8, kInk, false);
            } else {
                place(i, 0, 0);
                cv.stroke(p, st.width, shade(st.fill, 0.82f), false);
                // The narrower bright stroke moves up and left over the darker one, so a wider
                // dark rim stays at the lower right. A width of 16 gives a bright stroke of 11.5,
                // moved by 1.3 and 1.9 px.
                cv.translate(-st.width * 0.08f, -st.width * 0.12f);
                cv.stroke(p, st.width * 0.72f, st.fill, false);
            }
            cv.pop();
        }
    return letteringWidth(text, lw, st);
}

// Icon art reuses a part picture's own drawing, scaled into the icon.
std::function<void(Canvas&)> pictureDraw(const Content& c, const std::string& name, int& w,
                                         int& h) {
    // The first picture with exactly this name wins. The drawing is returned as a copy together
    // with its size, which the caller needs for scaling.
    for (const Picture& p : c.pictures.pictures())
        if (p.name == name) {
            w = p.w, h = p.h;
            return p.draw;
        }
    // Callers must test the result before they divide by the size or call the drawing.
    w = h = 0;
    return nullptr;
}

void add(Content& c, const std::string& name, int w, int h, std::function<void(Canvas&)> fn,
         const std::string& atlas) {
    // fn draws in full w x h coordinates; inset then shrinks the art about the centre to leave
    // room for outlines.
    c.pictures.add({name, atlas, w, h, {0.5f, 0.5f}, {}, false, inset(w, h, std::move(fn))});
}

void addSliced(Content& c, const std::string& name, int w, int h, int border,
               std::function<void(Canvas&)> fn) {
    // border is measured in the finished picture while fn's coordinates are scaled by inset, so
    // art near the border needs checking after the shrink.
    c.pictures.add({name,
                    "interface",
                    w,
                    h,
                    {0.5f, 0.5f},
                    {border, border, border, border},
                    true,
                    inset(w, h, std::move(fn))});
}

}  // namespace cg
