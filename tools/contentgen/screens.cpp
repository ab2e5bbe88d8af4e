// Pieces of the menu screens: the title logo, the title, settings and dialog buttons, the
// dialog panels and banner box, the shop's box, highlight and glow, the goal bar of the
// continue offer and a few small helpers of the end and instruction screens.
#include <cmath>

#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"
#include "tools/contentgen/ui_style.hpp"

namespace cg {
namespace {

// One full turn in radians, so an angle in degrees times kTau / 360 is in radians.
constexpr float kTau = 6.2831853f;


// White glyph strokes with one outline under all of them.
struct Stroke {
    Path path;
    // True joins the last point to the first, as the globe's ellipses need; open lines keep the
    // default.
    bool closed = false;
};
// Works in two rounds: every stroke 6 px wider in ink, then every stroke in white. Crossing
// strokes, such as the two bars of crossGlyph, thus merge into one white shape; with ink and white
// in a single round, the second bar's outline would cut across the first bar. The default width of
// 8 gives an ink stroke of 14, which shows 3 px on either side.
void glyph(Canvas& cv, const std::vector<Stroke>& strokes, float width = 8) {
    for (const Stroke& s : strokes)
        cv.stroke(s.path, width + 6, kInk, s.closed);
    for (const Stroke& s : strokes)
        cv.stroke(s.path, width, hex(0xFFFFFF), s.closed);
}

// Glyphs of round buttons, drawn for a 120 px button (centre 60, 56); scaled for others.
using Glyph = std::function<void(Canvas&)>;

void globe(Canvas& cv) {
    glyph(cv, {{Path().ellipse(60, 56, 27, 27), true},
               {Path().ellipse(60, 56, 11, 27), true},
               {Path().moveTo(33, 56).lineTo(87, 56)},
               {Path().moveTo(38, 42).quadTo(60, 48, 82, 42)},
               {Path().moveTo(38, 70).quadTo(60, 64, 82, 70)}},
          5);
}
void trophy(Canvas& cv) {
    Color w = hex(0xFFFFFF);
    // The handles come first so that the cup, drawn next, covers their inner ends.
    glyph(cv, {{Path().moveTo(42, 40).quadTo(28, 40, 32, 52).quadTo(36, 60, 46, 60)},
               {Path().moveTo(78, 40).quadTo(92, 40, 88, 52).quadTo(84, 60, 74, 60)}},
          5);
    blob(cv, Path().moveTo(40, 34).lineTo(80, 34).quadTo(80, 66, 60, 68).quadTo(40, 66, 40, 34).close(),
         w, 2.5f);
    blob(cv, Path().rect(55, 66, 10, 10), w, 2);
    blob(cv, Path().roundRect(44, 76, 32, 9, 3), w, 2.5f);
}
void starGlyph(Canvas& cv) {
    // A five-pointed star reaches 30 px up but only 30 * cos 36 = 24.3 px down, here from y 28 to
    // 82.3. The centre at y 58 puts the middle of that span near 55, close to the glyph centre of
    // 56.
    blob(cv, star(60, 58, 30, 13, 5), hex(0xFFFFFF), 2.5f);
}
void info(Canvas& cv) {
    blob(cv, Path().ellipse(60, 36, 7, 7), hex(0xFFFFFF), 2.5f);
    blob(cv, Path().roundRect(53, 48, 14, 34, 5), hex(0xFFFFFF), 2.5f);
}
void shield(Canvas& cv) {
    blob(cv,
         Path().moveTo(60, 28).quadTo(74, 36, 86, 36).quadTo(88, 72, 60, 86).quadTo(32, 72, 34, 36)
             .quadTo(46, 36, 60, 28).close(),
         hex(0xFFFFFF), 2.5f);
    flat(cv, Path().ellipse(60, 52, 6, 6), kInk);
    flat(cv, Path().polygon({{57, 54}, {63, 54}, {65, 68}, {55, 68}}), kInk);
}
void document(Canvas& cv) {
    blob(cv, Path().polygon({{40, 28}, {70, 28}, {82, 40}, {82, 84}, {40, 84}}), hex(0xFFFFFF),
         2.5f);
    // The fold joins the two ends of the cut corner, (70, 28) and (82, 40), so it has to move with
    // the polygon.
    line(cv, Path().moveTo(70, 28).lineTo(70, 40).lineTo(82, 40), 2);
    for (float y : {50.f, 60.f, 70.f})
        line(cv, Path().moveTo(48, y).lineTo(74, y), 3, hex(0x90A4AE));
}
// Approximates an open ring with 24 straight pieces. As y grows downwards, the angle runs
// clockwise on screen, from -60 degrees at the upper right round to 230 at the upper left, and
// leaves a gap of 70 degrees at the top. For (60, 58, 24) it starts at about (72, 37.2).
Path circleArrow(float cx, float cy, float r) {
    Path p;
    for (int i = 0; i <= 24; ++i) {
        float a = (-60 + 290.f * i / 24) * kTau / 360;
        float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // The first point has to open the path; the later ones extend it.
        i ? p.lineTo(x, y) : p.moveTo(x, y);
    }
    return p;
}
void resetGlyph(Canvas& cv) {
    glyph(cv, {{circleArrow(60, 58, 24)}});
    // The arrowhead has fixed coordinates around the ring's start near (72, 37), so a new centre,
    // radius or start angle of the ring needs a new triangle too.
    blob(cv, Path().polygon({{70, 26}, {88, 40}, {66, 46}}), hex(0xFFFFFF), 2.5f);
}
void replayGlyph(Canvas& cv) {
    resetGlyph(cv);
    // The ring's stroke and ink reach inwards to radius 24 - 7 = 17, while the triangle's farthest
    // corners are about 9.4 px from the centre (60, 58), so the two stay apart.
    blob(cv, Path().polygon({{55, 50}, {67, 58}, {55, 66}}), hex(0xFFFFFF), 1.5f);
}
void houseGlyph(Canvas& cv) {
    blob(cv, Path().polygon({{60, 28}, {88, 54}, {80, 54}, {80, 84}, {40, 84}, {40, 54}, {32, 54}}),
         hex(0xFFFFFF), 2.5f);
    blob(cv, Path().roundRect(53, 64, 14, 20, 3), hex(0x90CAF9), 2);
}
void bookGlyph(Canvas& cv) {
    Color w = hex(0xFFFFFF);
    blob(cv, Path().moveTo(60, 38).quadTo(46, 30, 30, 34).lineTo(30, 78).quadTo(46, 74, 60, 82)
                 .close(),
         w, 2.5f);
    blob(cv, Path().moveTo(60, 38).quadTo(74, 30, 90, 34).lineTo(90, 78).quadTo(74, 74, 60, 82)
                 .close(),
         shade(w, 0.92f), 2.5f);
    for (float y : {46.f, 56.f, 66.f})
        line(cv, Path().moveTo(38, y).quadTo(46, y - 3, 54, y + 1), 2, hex(0xB0BEC5));
}
void crossGlyph(Canvas& cv) {
    glyph(cv, {{Path().moveTo(42, 38).lineTo(78, 74)}, {Path().moveTo(78, 38).lineTo(42, 74)}});
}
void playGlyph(Canvas& cv) {
    // The box of the triangle, x 48 to 88, lies right of the middle, but its centroid is at (48 +
    // 88 + 48) / 3 = 61.3, which makes it look centred.
    blob(cv, Path().polygon({{48, 34}, {88, 58}, {48, 82}}), hex(0xFFFFFF), 2.5f);
}

// The drawing is kept in the picture list after this function returns, so size, colour and glyph
// are captured by value.
void roundIcon(Content& c, const std::string& name, int size, uint32_t col, Glyph g) {
    add(c, name, size, size, [=](Canvas& cv) {
        roundButton(cv, float(size), hex(col));
        cv.push();
        // Brings the 120 px glyph to the button's size: 90 gives 0.75, which turns a stroke of 8
        // into 6, and 220 gives 1.83. The push and pop confine the scale to the glyph.
        cv.scale(size / 120.f, size / 120.f);
        g(cv);
        cv.pop();
    });
}

// Unlike roundIcon this applies no scale, so the glyphs are given in the pill's own 200 x 80 px.
// The raised face spans y 4 to 72, which is why they sit around y 36 to 38 and not at 40.
void pillIcon(Content& c, const std::string& name, uint32_t col, Glyph g) {
    add(c, name, 200, 80, [=](Canvas& cv) {
        pillButton(cv, 200, 80, hex(col));
        g(cv);
    });
}

void buttons(Content& c) {
    // Settings panel.
    roundIcon(c, "buttonlanguage", 120, 0x26A69A, globe);
    roundIcon(c, "buttonachievements", 120, 0xFFA000, trophy);
    roundIcon(c, "buttonrate", 120, 0xEC407A, starGlyph);
    roundIcon(c, "buttoninfo", 120, 0x5C6BC0, info);
    roundIcon(c, "buttonprivacy", 120, 0x546E7A, shield);
    roundIcon(c, "buttonterms", 120, 0x8D6E63, document);
    roundIcon(c, "buttonreset", 120, 0xE53935, resetGlyph);
    roundIcon(c, "buttonclose", 90, 0xEF5350, crossGlyph);
    // Title, story, shop and end screens.
    roundIcon(c, "buttonplaybig", 220, 0xFB8C00, playGlyph);
    roundIcon(c, "buttonstory", 120, 0x7E57C2, bookGlyph);
    roundIcon(c, "buttonhome", 120, 0x29B6F6, houseGlyph);
    roundIcon(c, "buttonreplay", 120, 0x43A047, replayGlyph);
    // Dialogs and the instructions' next button.
    pillIcon(c, "buttonyes", 0x43A047, [](Canvas& cv) {
        glyph(cv, {{Path().moveTo(80, 38).lineTo(94, 52).lineTo(122, 24)}});
    });
    pillIcon(c, "buttonno", 0xE53935, [](Canvas& cv) {
        glyph(cv,
              {{Path().moveTo(86, 22).lineTo(114, 50)}, {Path().moveTo(114, 22).lineTo(86, 50)}});
    });
    pillIcon(c, "buttonnext", 0xFB8C00, [](Canvas& cv) {
        glyph(cv, {{Path().moveTo(78, 36).lineTo(120, 36)},
                   {Path().moveTo(104, 20).lineTo(120, 36).lineTo(104, 52)}});
    });
}

void title(Content& c) {
    Lettering head;
    head.fill = hex(0xFFD54F), head.shadow = hex(0x1565C0, 0.9f), head.width = 16, head.tilt = 5,
    head.bounce = 4;
    // Copied after the shared fields are set, so the two words differ in their fill alone.
    Lettering hop = head;
    hop.fill = hex(0xFF7043);
    // Centres a word on cx by starting it half its width further left; y is the top of the letter
    // cells before the bounce moves them.
    auto word = [](Canvas& cv, const std::string& text, float cx, float y, float lw, float lh,
                   const Lettering& st) {
        drawLettering(cv, text, cx - letteringWidth(text, lw, st) / 2, y, lw, lh, st);
    };
    add(c, "titletext1", 300, 120, [=](Canvas& cv) { word(cv, "HEAD", 150, 22, 46, 64, head); });
    add(c, "titletext2", 440, 120, [=](Canvas& cv) { word(cv, "HOPPER", 220, 22, 46, 64, hop); });
    int pw = 0, ph = 0;
    // The p1_head picture must already be in c at this point. Its size has to be written to pw and
    // ph before the next lambda copies them; if the picture is missing, cat is null and both are
    // 0.
    auto cat = pictureDraw(c, "p1_head", pw, ph);
    add(c, "titlelogo", 480, 240, [=](Canvas& cv) {
        word(cv, "HEAD", 190, 24, 46, 64, head);
        word(cv, "HOPPER", 240, 130, 48, 68, hop);
        // The cat in mid-hop over the first word, its path dotted from the "D".
        for (int i = 0; i < 4; ++i) {
            // t takes 0.2, 0.4, 0.6 and 0.8, so the dots climb a sine arc from about (330, 58) to
            // (366, 14), up to where the head is placed.
            float t = (i + 1) / 5.f;
            flat(cv, Path().ellipse(318 + 60 * t, 84 - 70 * std::sin(t * 1.9f), 4.5f, 4.5f),
                 hex(0xFFFFFF, 0.95f));
        }
        // Keeps a missing picture from causing a division by 0 and a call of an empty function;
        // the words and dots are drawn all the same.
        if (cat) {
            // The smaller ratio fits the whole head into a 124 px square whatever its proportions:
            // 248 x 200 would give min(0.5, 0.62) = 0.5.
            float s = std::min(124.f / pw, 124.f / ph);
            cv.push();
            cv.translate(362, 4);
            cv.rotate(14);
            cv.scale(s, s);
            cat(cv);
            cv.pop();
        }
    });
}

void panels(Content& c) {
    // A dialog panel with a title band; the band lies in the top border, so slicing keeps it.
    addSliced(c, "dialogpanel", 200, 200, 64, [](Canvas& cv) {
        Path body;
        body.roundRect(6, 6, 188, 188, 44);
        cv.stroke(body, 7, kInk);
        cv.fill(body, hex(0xFFF8E1));
        // The upper corners follow the body's radius of 44: each control point lies 24 px from its
        // end of the curve, about 0.55 of the radius, which is close to a quarter circle.
        cv.fill(Path().moveTo(6, 56).lineTo(6, 50).cubicTo(6, 26, 26, 6, 50, 6).lineTo(150, 6)
                    .cubicTo(174, 6, 194, 26, 194, 50).lineTo(194, 56).close(),
                hex(0x42A5F5));
        cv.fill(Path().rect(6, 50, 188, 6), hex(0x1E88E5));
        cv.stroke(Path().moveTo(6, 56).lineTo(194, 56), 3, kInk, false);
        // The fills have covered the inner half of the first outline, so it is stroked again on
        // top.
        cv.stroke(body, 7, kInk);
    });
    addSliced(c, "bannerbox", 200, 90, 40, [](Canvas& cv) {
        blob(cv, Path().roundRect(5, 5, 190, 80, 34), hex(0xFFFFFF), 3, 0.95f);
        cv.stroke(Path().roundRect(13, 13, 174, 64, 27), 3, hex(0x90CAF9));
    });
    // The corners end 30 px from the edge, or 31.6 after inset's factor of 0.92, just within the
    // 32 px border. A larger radius would run into the part that stretches.
    addSliced(c, "paneldark", 100, 100, 32, [](Canvas& cv) {
        cv.fill(Path().roundRect(4, 4, 92, 92, 26), hex(0x1A237E, 0.78f));
        cv.stroke(Path().roundRect(6, 6, 88, 88, 24), 2.5f, hex(0xFFFFFF, 0.5f));
    });
    add(c, "ribbon", 440, 120, [](Canvas& cv) {
        const Color red = hex(0xE53935), fold = hex(0x8E1B1B);
        // side mirrors the tail: x0 and x1 are 70 and 8 on the left, 370 and 432 on the right.
        // Subtracting side * 22 moves the notch inwards on both, to x 30 and 410.
        for (float side : {-1.f, 1.f}) {
            float x0 = 220 + side * 150, x1 = 220 + side * 212;
            blob(cv, Path().polygon({{x0, 44}, {x1, 44}, {x1 - side * 22, 72}, {x1, 100}, {x0, 100}}),
                 shade(red, 0.8f));
            flat(cv, Path().polygon({{x0, 86}, {x0 + side * 22, 100}, {x0, 100}}), fold);
        }
        // Comes after the tails to hide their inner ends down to y 88; below that the dark folds
        // stay visible.
        blob(cv, Path().roundRect(62, 18, 316, 70, 10), red, 3, 0.85f);
        flat(cv, Path().rect(70, 26, 300, 6), hex(0xFFFFFF, 0.3f));
    });
}

void menuPattern(Content& c) {
    // One row of the menus' drifting diagonal pattern: faint white motifs that lay over any
    // backdrop. Rows cross the screen on a diagonal, so a row spans 15.6 units.
    const float w = 1560, h = 56, step = 52;
    // Added directly and not through add, whose inset would shrink the row to 48 / 56 of its size
    // and spoil the 52 px spacing at the ends.
    c.pictures.add({"patternrow", "large", int(w), int(h), {0.5f, 0.5f}, {}, false, [=](Canvas& cv) {
                        // 1560 / 52 gives 30 motifs, ten whole groups of three. With half a step
                        // free at either end, rows laid end to end keep both the spacing and the
                        // sequence.
                        for (int i = 0; i < int(w / step); ++i) {
                            float x = step * (i + 0.5f);
                            Color col = hex(0xFFFFFF, 0.35f);
                            if (i % 3 == 0)
                                flat(cv, star(x, h / 2, 16, 7, 5), col);
                            else if (i % 3 == 1)
                                flat(cv, Path().ellipse(x, h / 2, 6, 6), col);
                            else
                                cv.stroke(Path().ellipse(x, h / 2, 11, 11), 4, col);
                        }
                    }});
}

void shop(Content& c) {
    add(c, "shopbox", 190, 240, [](Canvas& cv) {
        blob(cv, Path().roundRect(6, 6, 178, 228, 26), hex(0xFFFFFF), 3, 0.94f);
        cv.fill(Path().roundRect(14, 160, 162, 66, 20), hex(0xE3F2FD));
    });
    add(c, "shophighlight", 230, 280, [](Canvas& cv) {
        // Builds the glow from stacked translucent strokes: widths fall from 36 to 8 while alpha
        // rises from 0.12 to 0.44, so it grows denser towards the frame line.
        for (int k = 0; k < 5; ++k)
            cv.stroke(Path().roundRect(20, 20, 190, 240, 32), 36.f - k * 7,
                      hex(0xFFEE58, 0.12f + 0.08f * k));
        cv.stroke(Path().roundRect(20, 20, 190, 240, 32), 12, kInk);
        cv.stroke(Path().roundRect(20, 20, 190, 240, 32), 7, hex(0xFFC107));
        for (Vec p : {Vec{22, 22}, Vec{208, 22}, Vec{22, 258}, Vec{208, 258}})
            blob(cv, star(p.x, p.y, 15, 6, 4, -90), hex(0xFFFFFF), 2);
    });
}

void hud(Content& c) {
    // The goal bar is sized in pixels as (width, 18).
    c.pictures.add({"goalbar", "interface", 40, 18, {0, 0.5f}, {8, 8, 8, 8}, true, [](Canvas& cv) {
                        Path p;
                        p.roundRect(1.5f, 1.5f, 37, 15, 7.5f);
                        cv.fill(p, Paint::linear({0, 1}, hex(0x9CFF57), {0, 17}, hex(0x33A000)));
                        flat(cv, Path().roundRect(5, 3.5f, 30, 3.5f, 1.75f), hex(0xFFFFFF, 0.55f));
                    }});
    addSliced(c, "goalbarbg", 60, 34, 16, [](Canvas& cv) {
        blob(cv, Path().roundRect(4, 4, 52, 26, 12), hex(0x37474F), 3, 1.f);
    });
    // Confetti and particle bits are white, for the emitter's colours.
    c.pictures.add({"fxconfetti", "effects", 18, 12, {0.5f, 0.5f}, {}, false, [](Canvas& cv) {
                        cv.fill(Path().roundRect(2, 2, 14, 8, 2), hex(0xFFFFFF));
                        cv.fill(Path().rect(2, 7, 14, 3), hex(0xE0E0E0));
                    }});
    add(c, "avoidmark", 120, 120, [](Canvas& cv) {
        Path ring;
        ring.ellipse(60, 60, 50, 50);
        cv.stroke(ring, 18, kInk);
        cv.stroke(ring, 12, hex(0xE53935));
        Path bar;
        // Both ends lie 35 * sqrt(2) = 49.5 px from the centre, so the bar meets the ring of
        // radius 50 in the middle of its stroke.
        bar.moveTo(25, 95).lineTo(95, 25);
        cv.stroke(bar, 18, kInk, false);
        cv.stroke(bar, 12, hex(0xE53935), false);
    });
}

}  // namespace

// Call this once p1_head has been added to c, or the title logo has no cat. The six calls don't
// depend on one another.
void addScreens(Content& c) {
    buttons(c);
    title(c);
    panels(c);
    menuPattern(c);
    shop(c);
    hud(c);
}

}  // namespace cg
