// Scenery: endless strips (left and right edges match so they tile), houses with
// their window layer, trees, clouds, planets, rocks and the park and desert items.
#include <algorithm>
#include <cmath>

#include "state/g.hpp"
#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"
#include "tools/contentgen/ui_style.hpp"

namespace cg {
namespace {

// Most repeating patterns in the default-width strips step by 32, 40 or 160 px, which divide 640
// evenly, so a pattern leaving the right edge starts again at the left edge of the next picture.
// Other spots are literal numbers fitted to this width, such as 620 and 580 as right limits or the
// tree and tent spacing, so changing it means reworking those too.
constexpr int kStripW = 640;
constexpr float kTau = 6.2831853f;
// Ground strips put the ground line 40 px under their top and reach far below it, so no gap
// shows under the street at any zoom of the run camera.
constexpr int kGroundStripH = 320;
// Screen-filling backdrops cover the run camera's 8-unit-high view with room to spare.
constexpr int kSkyH = 820;
// The floor is part of the full height: the ground line lies at 1000 - 180 = 820 px from the top.
constexpr int kWhiteWallH = 1000, kWhiteWallFloor = 180;
// Neither width is a multiple of the usual spacing, so the drawing code stretches or shrinks its
// step until a whole number of steps fits.
constexpr int kStoryStreetW = 1420, kStoryFenceW = 711;

// Registers one free-standing picture. Its drawing goes through inset, unlike the drawings
// registered by strip. The function is stored with the entry, so what it needs from the caller's
// loop should be captured by value.
void add(Content& c, const std::string& name, const std::string& atlas, int w, int h, Vec pivot,
         std::function<void(Canvas&)> fn) {
    c.pictures.add({name, atlas, w, h, pivot, {}, false, inset(w, h, std::move(fn))});
}
// Registers one tiling picture and hands its drawing a random generator seeded from the name. Each
// name thus gets its own fixed details, and renaming a picture changes them. Adding or removing a
// random draw inside a drawing shifts every later draw in it.
void strip(Content& c, const std::string& name, int h, std::function<void(Canvas&, Rng&)> fn,
           int w = kStripW, const std::string& atlas = "scenery") {
    uint64_t seed = hashName(name);
    // Strips run edge to edge so that neighbours join without a seam.
    c.pictures.add({name, atlas, w, h, {0, 0}, {}, false, [=](Canvas& cv) {
                        // The generator is made anew on each call, so drawing the same picture
                        // twice gives the same result.
                        Rng r(seed);
                        fn(cv, r);
                    }});
}
// A wavy top edge whose period divides the strip width and which meets both edges at `top`
// whatever the phase, so the different pictures of a list join in any order.
Path wavyBand(float top, float amp, int waves, float bottom, float phase = 0, float w = kStripW) {
    Path p;
    // The outline starts 2 px outside the left and bottom edges and ends 2 px outside the right
    // one, so the fill reaches the picture's border on both sides.
    p.moveTo(-2, bottom + 2);
    for (int i = 0; i <= 64; ++i) {
        float x = w * i / 64.f;
        // Subtracting sin(phase) makes the offset zero at i = 0 and, for a whole number of waves,
        // at i = 64 as well. It also shifts the wave, so the edge can move up to twice amp from
        // top. With top 30, amp 10 and phase 2, sin(2) is about 0.91 and y runs from about 10.9 to
        // 30.9.
        p.lineTo(x, top + amp * (std::sin(kTau * waves * i / 64.f + phase) - std::sin(phase)));
    }
    p.lineTo(w + 2, bottom + 2).close();
    return p;
}
// Draws a decoration at x, moved inwards where it would cross an edge: the neighbour is
// another picture of the list, which could not continue it.
void wrapped(Canvas& cv, float x, float reach, float w, const std::function<void(float)>& fn) {
    // Both limits are bounded by w / 2, so the lower never exceeds the upper, which std::clamp
    // requires; a decoration wider than the picture ends up centred. With reach 9 and w 640, x = 3
    // becomes 9 and x = 636 becomes 631.
    fn(std::clamp(x, std::min(reach, w / 2), std::max(w - reach, w / 2)));
    (void)cv;
}
// Takes the last character as a digit, so the name must be non-empty and end in one. Only that
// digit counts: a name ending in 12 gives 2. Callers use it to choose a variant, a colour or the
// phase of a wave.
int index2(const std::string& name) {
    return name.back() - '0';
}

// Sidewalk (the ground line runs along its middle), curb and road, w wide and h high.
void streetBand(Canvas& cv, float w, float h) {
    // The band is layered by fixed heights: edge to 10, slabs to 70, curb to 80, then road down to
    // h, so h must exceed 80. The middle of the slabs is y = 40, the ground line.
    cv.fill(Path().rect(0, 0, w, 10), hex(0xB0BEC5));
    cv.fill(Path().rect(0, 10, w, 60), hex(0xCFD8DC));
    cv.fill(Path().rect(0, 10, w, 4), hex(0xE3E9EC));
    // Joints and dashes divide the width evenly, so a strip of any width tiles.
    const float slab = w / std::round(w / 80), dash = w / std::round(w / 160);
    // The step is a rounded float that is added up, so x may land a hair short of w at the end;
    // the 1 px margin stops an extra joint there. At w = 640 there are 8 slabs of 80 px, at 1420
    // there are 18 of about 78.9 px. The width must be at least 80, or the rounded count for the
    // dashes would be zero.
    for (float x = 0; x < w - 1; x += slab)
        cv.fill(Path().rect(x, 12, 2, 58), hex(0xB0BEC5));
    cv.fill(Path().rect(0, 70, w, 10), hex(0x90A4AE));
    cv.fill(Path().rect(0, 80, w, h - 80),
            Paint::linear({0, 80}, hex(0x546E7A), {0, h}, hex(0x455A64)));
    cv.fill(Path().rect(0, 80, w, 5), hex(0x3E4F57));
    // Each dash fills half its step. At w = 640 they cover 20 to 100 and so on up to 500 to 580;
    // the 60 px left over plus the 20 px at the start of the next picture equal the 80 px gap
    // inside.
    for (float x = 20; x < w - 1; x += dash)
        cv.fill(Path().roundRect(x, 186, dash / 2, 9, 4), hex(0xFFFFFF));
}

// Draws either the house or, with glass set, just its window panes. All positions follow from w
// and h alone, so two calls with the same size line up exactly; the generator picks only the wall
// and roof colours, which the glass pass doesn't use.
void roofHouse(Canvas& cv, Rng& r, float w, float h, bool glass) {
    static const uint32_t walls[] = {0xF4A261, 0xE9C46A, 0x8ECAE6, 0xF28482, 0xA7C957,
                                     0xCDB4DB, 0xFFD6A5, 0xBDE0FE, 0xE5989B, 0xB5838D};
    static const uint32_t roofs[] = {0x9B2226, 0x264653, 0x6D597A, 0x3D405B, 0x7F5539};
    Color wall = hex(walls[r.below(10)]), roof = hex(roofs[r.below(5)]);
    // The roof peak ends up at 0.38 - 0.34 = 0.04 of the height. For h = 250 the walls start at
    // 95, the roof is 85 high and its peak is at 10.
    float bodyTop = h * 0.38f, roofH = h * 0.34f;
    int floors = h > 300 ? 2 : 1;
    if (!glass) {
        // The chimney comes before the roof, whose slope then covers its foot.
        blob(cv, Path().rect(w * 0.72f, bodyTop - roofH * 0.9f, w * 0.1f, roofH * 0.6f),
             hex(0x8D6E63));
        blob(cv, Path().rect(8, bodyTop, w - 16, h - bodyTop - 4), wall);
        blob(cv,
             Path().polygon({{2, bodyTop + 4}, {w * 0.5f, bodyTop - roofH}, {w - 2, bodyTop + 4}}),
             roof);
        blob(cv, Path().roundRect(w * 0.42f, h - 4 - h * 0.26f, w * 0.16f, h * 0.26f, 6),
             shade(wall, 0.6f));
        flat(cv, Path().ellipse(w * 0.54f, h - 4 - h * 0.13f, 2.5f, 2.5f), hex(0xFFD54F));
    }
    for (int f = 0; f < floors; ++f)
        for (float x : {0.18f, 0.7f}) {
            // The windows span 0.18 to 0.34 and 0.70 to 0.86 of the width, which leaves the middle
            // free for the door at 0.42 to 0.58. The second row sits 0.38 of the wall height lower
            // while a window is 0.24 high, so rows don't touch.
            float wy = bodyTop + 16 + f * (h - bodyTop) * 0.38f, ww = w * 0.16f,
                  wh = (h - bodyTop) * 0.24f;
            if (!glass) {
                blob(cv, Path().rect(w * x, wy, ww, wh), hex(0xFFFFFF));
            } else {
                // The pane is 3 px smaller on each side than the white rectangle the house pass
                // puts at the same place, so a frame stays visible around it.
                cv.fill(Path().rect(w * x + 3, wy + 3, ww - 6, wh - 6),
                        Paint::linear({w * x, wy}, hex(0xB3E5FC, 0.75f), {w * x + ww, wy + wh},
                                      hex(0x4FC3F7, 0.55f)));
                flat(cv, Path().rect(w * x + ww / 2 - 1.5f, wy + 3, 3, wh - 6),
                     hex(0xFFFFFF, 0.9f));
            }
        }
}

// Draws the trunk first and one of three crowns over its upper end. The leaf colour and the kind
// are drawn before any positions, so that order of random draws decides what a given seed looks
// like.
void tree(Canvas& cv, Rng& r, float w, float h) {
    static const uint32_t leaves[] = {0x43A047, 0x66BB6A, 0x2E7D32, 0x7CB342, 0x9CCC65, 0x388E3C};
    Color leaf = hex(leaves[r.below(6)]);
    blob(cv,
         Path().polygon(
             {{w * 0.44f, h * 0.5f}, {w * 0.56f, h * 0.5f}, {w * 0.6f, h - 4}, {w * 0.4f, h - 4}}),
         hex(0x795548));
    int kind = r.below(3);
    if (kind == 0) {
        Path p;
        // The outer ellipses reach 0.04w from the sides before the random shift. At w = 150 that
        // is exactly 6 px, so a larger shift would push the crown out of the narrowest tree.
        for (int i = 0; i < 5; ++i)
            p.ellipse(w * (0.3f + 0.1f * i) + r.uniform(-6, 6), h * (0.28f + 0.08f * (i % 2)),
                      w * 0.26f, h * 0.2f);
        blob(cv, p, leaf);
    } else if (kind == 1) {
        // Three overlapping triangles, painted from the top down so each lower one covers the base
        // of the one above. The last ends at 0.65h, below the trunk's top at 0.5h.
        for (int i = 0; i < 3; ++i)
            blob(cv,
                 Path().polygon({{w * 0.5f, 6.f + i * h * 0.15f},
                                 {w * (0.9f - 0.04f * i), h * (0.35f + 0.15f * i)},
                                 {w * (0.1f + 0.04f * i), h * (0.35f + 0.15f * i)}}),
                 leaf);
    } else {
        blob(cv, Path().ellipse(w / 2, h * 0.35f, w * 0.42f, h * 0.32f), leaf);
        // The ranges keep the dots within the crown ellipse even at their extreme corners.
        for (int i = 0; i < 4; ++i)
            flat(cv, Path().ellipse(w * r.uniform(0.3f, 0.7f), h * r.uniform(0.2f, 0.5f), 5, 5),
                 hex(0xE53935));
    }
}

// Builds the cloud as one path of puffs and a rounded base, then paints it either flat and
// slightly see-through or as a shaded blob.
void cloud(Canvas& cv, Rng& r, float w, float h, bool simple) {
    Path p;
    // There are 4 to 6 puffs, so the division by n - 1 below is never by zero.
    int n = 4 + r.below(3);
    for (int i = 0; i < n; ++i) {
        // Centres run evenly from 0.18w to 0.82w. With the horizontal radius capped at 0.17w, the
        // outermost puffs stay 0.01w inside the picture.
        float cx = w * (0.18f + 0.64f * i / (n - 1)), rr = h * r.uniform(0.24f, 0.34f);
        p.ellipse(cx, h * 0.6f - rr * 0.4f, std::min(rr * 1.2f, w * 0.17f), rr);
    }
    // The base ends at 0.86h while the lowest puff ends near 0.80h, so the underside comes out
    // flat.
    p.roundRect(w * 0.08f, h * 0.5f, w * 0.84f, h * 0.36f, h * 0.18f);
    if (simple)
        flat(cv, p, hex(0xFFFFFF, 0.85f));
    else
        blob(cv, p, hex(0xFFFFFF), 2.f, 0.9f);
}

// The kind, which is the position in the item list, selects the parts: 0 has a left arm, 1 a left
// arm and a flower, 2 both arms, 3 only the right arm, and from 4 on both arms again. Odd kinds
// get the lighter green.
void cactus(Canvas& cv, float w, float h, int kind) {
    Color col = hex(kind % 2 ? 0x7CB342 : 0x558B2F);
    blob(cv, Path().roundRect(w * 0.38f, 8, w * 0.24f, h - 12, w * 0.12f), col);
    if (kind != 3) {
        blob(cv, Path().roundRect(w * 0.1f, h * 0.3f, w * 0.16f, h * 0.35f, w * 0.08f), col);
        blob(cv, Path().roundRect(w * 0.1f, h * 0.55f, w * 0.35f, w * 0.14f, w * 0.07f), col);
    }
    if (kind >= 2) {
        blob(cv, Path().roundRect(w * 0.74f, h * 0.22f, w * 0.16f, h * 0.3f, w * 0.08f), col);
        blob(cv, Path().roundRect(w * 0.55f, h * 0.45f, w * 0.35f, w * 0.14f, w * 0.07f), col);
    }
    if (kind == 1) blob(cv, Path().ellipse(w * 0.5f, 10, 8, 6), hex(0xF06292), 1.5f);
}

}  // namespace

// Registers every scenery picture. The name lists in g have to be filled before the call, since an
// empty list registers nothing. Drawings capture names, sizes and flags by value because those are
// locals of the loops here.
void addScenery(Content& c) {
    for (const std::string& n : g.bgslicestreet)
        strip(c, n, kGroundStripH, [n](Canvas& cv, Rng& r) {
            streetBand(cv, kStripW, kGroundStripH);
            // The last digit adds one detail to the common street: 1 a grate, 2 a round cover, 3 a
            // crack, 4 a patch. Any other digit leaves the street plain.
            int k = index2(n);
            if (k == 2) {
                // The range keeps the cover, 34 px to each side, well away from both edges, so the
                // neighbouring picture needn't continue it.
                float x = r.uniform(200, 440);
                blob(cv, Path().ellipse(x, 250, 34, 11), hex(0x455A64), 2);
                line(cv, Path().moveTo(x - 22, 250).lineTo(x + 22, 250), 2, hex(0x37474F));
            }
            if (k == 3)
                line(cv,
                     Path().moveTo(300, 120).lineTo(322, 150).lineTo(310, 178).lineTo(338, 204),
                     2.5f, hex(0x37474F));
            if (k == 4) {
                cv.fill(Path().rect(250, 206, 140, 114), hex(0x5D737E));
                // The outline is 6 px taller than the fill, which ends exactly at the bottom, 206
                // + 114 = 320. Its lower side therefore falls outside and the patch seems to run
                // on downwards.
                cv.stroke(Path().rect(250, 206, 140, 120), 2, hex(0x4E616B));
            }
            if (k == 1) {
                // A drain grate in the gutter.
                blob(cv, Path().roundRect(400, 86, 56, 18, 3), hex(0x37474F), 1.5f);
                for (int i = 0; i < 5; ++i)
                    cv.fill(Path().rect(406 + i * 10.f, 90, 4, 10), hex(0x1C262B));
            }
        });
    for (const std::string& n : {std::string("fence"), std::string("wall")}) {
        strip(c, n, 110, [n](Canvas& cv, Rng&) {
            if (n == "fence") {
                // Each picket is 24 px wide with 4 px free on both sides, so the 8 px gap also
                // appears where two pictures meet.
                for (int x = 0; x < kStripW; x += 32)
                    blob(cv,
                         Path().polygon({{x + 4.f, 20},
                                         {x + 16.f, 6},
                                         {x + 28.f, 20},
                                         {x + 28.f, 108},
                                         {x + 4.f, 108}}),
                         hex(0xF5F5F5), 2, 0.88f);
                // The rails overshoot both edges by 4 px so that their ends stay out of the
                // picture and they run on across the join.
                blob(cv, Path().rect(-4, 40, kStripW + 8, 10), hex(0xE0E0E0), 2);
                blob(cv, Path().rect(-4, 80, kStripW + 8, 10), hex(0xE0E0E0), 2);
            } else {
                cv.fill(Path().rect(0, 4, kStripW, 106), hex(0xB5543C));
                for (int row = 0; row < 7; ++row)
                    for (int x = (row % 2) * 20 - 40; x < kStripW; x += 40)
                        cv.stroke(Path().rect(x, 4 + row * 15.f, 40, 15), 2, hex(0x8C3B28));
                // The coping goes on last because it covers the top of the first brick row.
                cv.fill(Path().rect(0, 0, kStripW, 10), hex(0x9E9E9E));
            }
        });
    }
    for (const std::string& n : g.bgsliceparkpath)
        strip(c, n, kGroundStripH, [n](Canvas& cv, Rng& r) {
            const float H = kGroundStripH;
            cv.fill(Path().rect(0, 0, kStripW, H),
                    Paint::linear({0, 60}, hex(0x66BB6A), {0, H}, hex(0x43A047)));
            // The last digit serves as the phase in radians, so each picture has its own wave
            // while its ends stay at the same height. The darker band that follows covers the
            // lower edge of the path.
            cv.fill(wavyBand(14, 3, 2, 72, index2(n)), hex(0xD7B98E));
            cv.fill(wavyBand(68, 2, 4, 76, index2(n)), hex(0xB08E62));
            for (int i = 0; i < 14; ++i) {
                // Variables in one declaration are initialised from left to right, so x, y and the
                // radii take the random numbers in a fixed order. The path's edge can dip to 14 +
                // 2 * 3 = 20, and a pebble's top is never above 22, so pebbles stay on the path.
                float x = r.uniform(0, kStripW), y = r.uniform(26, 64), rx = r.uniform(3, 7),
                      ry = r.uniform(2, 4);
                wrapped(cv, x, rx, kStripW,
                        [&](float px) { flat(cv, Path().ellipse(px, y, rx, ry), hex(0xBCA07A)); });
            }
            for (int i = 0; i < 26; ++i) {
                float x = r.uniform(0, kStripW), y = r.uniform(96, H - 10);
                // The remainder by 3 picks a yellow flower, a pink flower or a tuft of grass. The
                // reach of 8 covers the tuft, whose blades extend from 5 px left to 6 px right.
                Color col = hex(i % 3 == 0 ? 0xFFF176 : i % 3 == 1 ? 0xF48FB1 : 0x2E7D32);
                wrapped(cv, x, 8, kStripW, [&](float px) {
                    if (i % 3 == 2)
                        line(cv, Path().moveTo(px - 5, y).lineTo(px - 2, y - 9).moveTo(px, y)
                                     .lineTo(px + 1, y - 11).moveTo(px + 4, y).lineTo(px + 6, y - 8),
                             2, col);
                    else
                        flat(cv, Path().ellipse(px, y, 4, 4), col);
                });
            }
        });
    for (auto* list : {&g.bgsliceparkgrass1, &g.bgsliceparkgrass2}) {
        // The list's address tells the two layers apart; the back one is taller, paler and has
        // longer, higher waves.
        bool back = list == &g.bgsliceparkgrass2;
        for (const std::string& n : *list)
            strip(c, n, back ? 140 : 100, [=](Canvas& cv, Rng& r) {
                float h = back ? 140.f : 100.f;
                // A crest can rise by twice the amplitude, so top must be at least that: 30 - 20 =
                // 10 px for the back layer and 14 - 8 = 6 px for the front one stay free.
                cv.fill(wavyBand(back ? 30 : 14, back ? 10 : 4, back ? 2 : 4, h, index2(n)),
                        hex(back ? 0x81C784 : 0x4CAF50));
                for (int i = 0; i < 10; ++i) {
                    // These limits already keep the flowers off both edges and below the deepest
                    // dip of the wave, so wrapped isn't needed.
                    float x = r.uniform(20, 620), y = r.uniform(h * 0.45f, h * 0.9f);
                    flat(cv, Path().ellipse(x, y, 4, 4), hex(i % 2 ? 0xFFF176 : 0xF48FB1));
                }
            });
    }
    for (auto* list : {&g.bgsliceparktrees1, &g.bgsliceparktrees2}) {
        bool far = list == &g.bgsliceparktrees2;
        for (const std::string& n : *list)
            strip(c, n, far ? 240 : 300, [=](Canvas& cv, Rng& r) {
                float h = far ? 240.f : 300.f;
                Color leaf = hex(far ? 0xA5D6A7 : 0x388E3C);
                // The same tree stands on both edges of every picture, so any two join; the
                // others keep their crowns (52 px) inside.
                for (int i = -1; i < 10; ++i) {
                    const bool edge = i < 0 || i == 9;
                    // The nine inner trees are centred between 70 - 8 = 62 and 570 + 8 = 578,
                    // which puts their crowns between 10 and 630. The two edge trees use no random
                    // numbers, because their halves must match in every picture.
                    float x = edge ? (i < 0 ? 0.f : float(kStripW)) : 70 + i * 62.5f + r.uniform(-8, 8);
                    float top = edge ? 55.f : r.uniform(20, 90);
                    // The trunk starts 80 px below top, inside the crown that is painted over it
                    // and reaches down to top + 106. The far layer has no trunks.
                    if (!far)
                        blob(cv, Path().rect(x - 6, top + 80, 12, h - top - 80), hex(0x6D4C41));
                    Path crown;
                    crown.ellipse(x, top + 50, 52, 56);
                    if (far)
                        flat(cv, crown, leaf);
                    else
                        blob(cv, crown, leaf);
                }
                // A solid band in the leaf colour closes the gaps between the trees at the bottom
                // and hides the trunks' feet.
                cv.fill(Path().rect(0, h - 30, kStripW, 30), leaf);
            });
    }
    add(c, "parkbench", "scenery", 150, 80, {0, 0}, [](Canvas& cv) {
        // The legs come first, so the lower plank at 34 to 46 covers their tops at 40.
        for (float x : {20.f, 122.f})
            blob(cv, Path().rect(x, 40, 8, 36), hex(0x424242));
        blob(cv, Path().roundRect(6, 8, 138, 12, 4), hex(0x8D6E63));
        blob(cv, Path().roundRect(6, 34, 138, 12, 4), hex(0xA1887F));
    });
    add(c, "parkbush", "scenery", 130, 80, {0, 0}, [](Canvas& cv) {
        Path p;
        p.ellipse(40, 46, 34, 30).ellipse(86, 44, 38, 34).ellipse(64, 30, 30, 26);
        blob(cv, p, hex(0x43A047));
    });
    add(c, "parktrashcan", "scenery", 60, 86, {0, 0}, [](Canvas& cv) {
        blob(cv, Path().polygon({{8, 14}, {52, 14}, {46, 82}, {14, 82}}), hex(0x607D8B));
        blob(cv, Path().roundRect(4, 6, 52, 10, 4), hex(0x455A64));
    });
    for (const std::string& n : g.bgslicedesertroad)
        strip(c, n, kGroundStripH, [n](Canvas& cv, Rng& r) {
            const float H = kGroundStripH;
            cv.fill(Path().rect(0, 0, kStripW, 72), hex(0xE0B872));
            cv.fill(Path().rect(0, 72, kStripW, H - 72),
                    Paint::linear({0, 72}, hex(0x8D8070), {0, H}, hex(0x6D6256)));
            cv.fill(Path().rect(0, 72, kStripW, 6), hex(0x6D6256));
            // The dashes have the same length, step and start as the street's at this width, so
            // the 80 px gap holds across the join here too.
            for (int x = 20; x < kStripW; x += 160)
                cv.fill(Path().roundRect(x, 176, 80, 9, 4), hex(0xFFE082));
            for (int i = 0; i < 8; ++i) {
                float x = r.uniform(0, kStripW), y = r.uniform(10, 64);
                wrapped(cv, x, 6, kStripW,
                        [&](float px) { flat(cv, Path().ellipse(px, y, 6, 3), hex(0xC49A55)); });
            }
            for (int i = 0; i < 5; ++i) {
                float x = r.uniform(0, kStripW), y = r.uniform(110, H - 20);
                wrapped(cv, x, 10, kStripW, [&](float px) {
                    line(cv, Path().moveTo(px - 8, y).lineTo(px + 8, y + 2), 2, hex(0x5D5449));
                });
            }
            (void)n;
        });
    for (auto* list : {&g.bgslicedesertland1, &g.bgslicedesertland2}) {
        bool back = list == &g.bgslicedesertland2;
        for (const std::string& n : *list)
            strip(c, n, back ? 130 : 100, [=](Canvas& cv, Rng& r) {
                float h = back ? 130.f : 100.f;
                cv.fill(wavyBand(back ? 30 : 12, back ? 8 : 3, 2, h, index2(n)),
                        hex(back ? 0xF0C987 : 0xE6B56E));
                for (int i = 0; i < 8; ++i)
                    flat(cv,
                         Path().ellipse(r.uniform(20, 620), r.uniform(h * 0.5f, h * 0.9f), 5, 2),
                         hex(0xC9975A));
            });
    }
    for (const std::string& n : g.bgslicedeserthills)
        strip(c, n, 260, [n](Canvas& cv, Rng& r) {
            // The digit's parity only chooses the rock colour; the shapes come from the seed.
            int k = index2(n);
            for (int i = 0; i < 3; ++i) {
                // Inside the picture (half a hill is at most 115 px), so any two join.
                float x = 130 + i * 190 + r.uniform(-15, 15), w = r.uniform(120, 170),
                      top = r.uniform(60, 140);
                // In the extreme case the first hill starts at 130 - 15 - 115 = 0 and the last
                // ends at 510 + 15 + 115 = 640, so there is no room for wider hills or more shift.
                // The feet lie at 262, 2 px below the picture, and the sand band hides the area
                // above them.
                blob(cv,
                     Path().polygon({{x - w / 2 - 30, 262},
                                     {x - w / 2, top},
                                     {x + w / 2, top},
                                     {x + w / 2 + 30, 262}}),
                     hex(k % 2 ? 0xD9824B : 0xC8703E), 2.5f, 0.85f);
            }
            cv.fill(Path().rect(0, 230, kStripW, 30), hex(0xE8A868));
        });
    for (int i = 0; i < int(g.bgslicedesertland2item.size()); ++i) {
        const std::string n = g.bgslicedesertland2item[i];
        // Later items in the list are larger: the first is 70 by 110 px, the fourth 106 by 170.
        float w = 70.f + 12 * i, h = 110.f + 20 * i;
        add(c, n, "scenery", int(w), int(h), {0, 0}, [=](Canvas& cv) { cactus(cv, w, h, i); });
    }
    add(c, "speedsign", "scenery", 70, 130, {0, 0}, [](Canvas& cv) {
        blob(cv, Path().rect(31, 50, 8, 78), hex(0x9E9E9E));
        blob(cv, Path().ellipse(35, 32, 28, 28), hex(0xFFFFFF));
        // The 6 px stroke is centred on radius 23 and so covers 20 to 26, leaving a 2 px white rim
        // on the disc of radius 28.
        cv.stroke(Path().ellipse(35, 32, 23, 23), 6, hex(0xE53935));
        line(cv,
             Path()
                 .moveTo(26, 22)
                 .lineTo(26, 42)
                 .moveTo(34, 22)
                 .lineTo(44, 22)
                 .lineTo(44, 42)
                 .lineTo(34, 42)
                 .close(),
             3);
    });
    // The white wall is the whole background: a floor below the ground line, a wall
    // reaching past the top of the run's view above it.
    for (const std::string& n : g.bgslicewhitewall)
        strip(c, n, kWhiteWallH, [n](Canvas& cv, Rng&) {
            const float G = kWhiteWallH - kWhiteWallFloor;  // ground line, from the top
            cv.fill(Path().rect(0, 0, kStripW, G), hex(0xF7F7F2));
            // Courses are counted upwards from the ground line, at 770, 720 and so on down to 20,
            // so they stay tied to the floor if the height changes.
            for (float y = G - 50; y > 0; y -= 50)
                cv.fill(Path().rect(0, y, kStripW, 2), hex(0xE6E6DF));
            // The digit shifts the upright lines in steps of 40 px: for 1 they stand at 40, 200,
            // 360 and 520.
            for (int x = index2(n) * 40; x < kStripW; x += 160)
                cv.fill(Path().rect(x, 0, 2, G), hex(0xEDEDE6));
            cv.fill(Path().rect(0, G - 26, kStripW, 26), hex(0xE8E2DA));
            cv.fill(Path().rect(0, G - 26, kStripW, 3), hex(0xCFC6BB));
            cv.fill(Path().rect(0, G, kStripW, kWhiteWallFloor),
                    Paint::linear({0, G}, hex(0xDDB98A), {0, float(kWhiteWallH)}, hex(0xC49A6C)));
            cv.fill(Path().rect(0, G, kStripW, 4), hex(0xA47B50));
            for (float y = G + 40; y < kWhiteWallH; y += 44)
                cv.fill(Path().rect(0, y, kStripW, 2), hex(0xB38A5E));
            for (int row = 0; row < 4; ++row)
                for (float x = float(row * 97 % 160); x < kStripW; x += 160)
                    cv.fill(Path().rect(x, G + 4 + row * 44.f, 2, 36), hex(0xB38A5E));
        });
    for (const std::string& n : g.bgslicefair1)
        strip(c, n, 320, [n](Canvas& cv, Rng& r) {
            int k = index2(n);
            // Digit 1 is the big wheel, which uses no random numbers; every other digit gives
            // three tents coloured by parity.
            if (k == 1) {
                float cx = 320, cy = 150, R = 130;
                cv.stroke(Path().ellipse(cx, cy, R, R), 6, hex(0x5C6BC0));
                for (int i = 0; i < 8; ++i) {
                    float a = kTau * i / 8;
                    line(cv,
                         Path().moveTo(cx, cy).lineTo(cx + R * std::cos(a), cy + R * std::sin(a)),
                         3, hex(0x5C6BC0));
                    // A cabin hangs by the middle of its top edge from the end of its spoke, so it
                    // stays upright all round. The lowest ends at 150 + 130 + 22 = 302, still
                    // above the bottom at 320.
                    blob(cv,
                         Path().roundRect(cx + R * std::cos(a) - 14, cy + R * std::sin(a), 28, 22,
                                          6),
                         hex(i % 2 ? 0xEF5350 : 0xFFCA28), 2);
                }
                // The stand is painted last so that it passes in front of the wheel.
                blob(cv,
                     Path().polygon({{cx, cy},
                                     {cx - 60, 318},
                                     {cx - 44, 318},
                                     {cx, cy + 30},
                                     {cx + 44, 318},
                                     {cx + 60, 318}}),
                     hex(0x3949AB));
            } else {
                for (int i = 0; i < 3; ++i) {
                    // Inside the picture (half a tent is at most 88 px), so any two join.
                    float x = 110 + i * 210 + r.uniform(-10, 10), w = r.uniform(120, 160),
                          h = r.uniform(140, 200);
                    Color a = hex(k % 2 ? 0xE53935 : 0x1E88E5), b = hex(0xFFFFFF);
                    blob(cv, Path().rect(x - w / 2, 320 - h * 0.55f, w, h * 0.55f), b);
                    // The white body is already there, so four coloured stripes are enough to
                    // alternate. At w = 160 they start every 40 px and are 20 px wide.
                    for (int s = 0; s < 4; ++s)
                        flat(cv,
                             Path().rect(x - w / 2 + s * w / 4, 320 - h * 0.55f, w / 8, h * 0.55f),
                             a);
                    blob(cv,
                         Path().polygon({{x - w / 2 - 8, 320 - h * 0.55f},
                                         {x, 320 - h},
                                         {x + w / 2 + 8, 320 - h * 0.55f}}),
                         a);
                    flat(cv,
                         Path().polygon({{x, 320 - h},
                                         {x + 2, 320 - h - 24},
                                         {x + 20, 320 - h - 16},
                                         {x + 2, 320 - h - 8}}),
                         hex(0xFFEB3B));
                }
            }
        });
    for (const std::string& n : g.bgslicevoid)
        strip(c, n, kSkyH, [n](Canvas& cv, Rng& r) {
            const float H = kSkyH;
            cv.fill(Path().rect(0, 0, kStripW, H),
                    Paint::linear({0, 0}, hex(0x1A0B2E), {0, H}, hex(0x3C1361)));
            for (int i = 0; i < 16; ++i) {
                // The vertical margin of 40 px exceeds the largest half height, 60 * 0.6 = 36, so
                // no ring is cut at the top or bottom.
                float x = r.uniform(0, kStripW), y = r.uniform(40, H - 40), rr = r.uniform(20, 60);
                // The extra 2 px make room for half of the 3 px stroke.
                wrapped(cv, x, rr + 2, kStripW, [&](float px) {
                    cv.stroke(Path().ellipse(px, y, rr, rr * 0.6f), 3, hex(0x7E57C2, 0.5f));
                });
            }
            for (int i = 0; i < 54; ++i) {
                float x = r.uniform(0, kStripW), y = r.uniform(0, H);
                wrapped(cv, x, 2, kStripW, [&](float px) {
                    flat(cv, Path().ellipse(px, y, 2, 2), hex(0xE1BEE7, 0.8f));
                });
            }
            (void)n;
        });
    for (const std::string& n : g.bgslicespace)
        strip(c, n, kSkyH, [n](Canvas& cv, Rng& r) {
            const float H = kSkyH;
            cv.fill(Path().rect(0, 0, kStripW, H),
                    Paint::linear({0, 0}, hex(0x070B1C), {0, H}, hex(0x141A3C)));
            for (int i = 0; i < 124; ++i) {
                // The radius is drawn before the position and also serves as the reach, so each
                // star is moved in just as far as it needs.
                float s = r.uniform(0.8f, 2.4f), x = r.uniform(0, kStripW), y = r.uniform(0, H);
                Color col = hex(0xFFFFFF, r.uniform(0.5f, 1));
                wrapped(cv, x, s, kStripW,
                        [&](float px) { flat(cv, Path().ellipse(px, y, s, s), col); });
            }
            for (int i = 0; i < 6; ++i) {
                float x = r.uniform(0, kStripW), y = r.uniform(30, H - 30);
                wrapped(cv, x, 9, kStripW, [&](float px) {
                    flat(cv, star(px, y, 9, 1.6f, 4, 0), hex(0xFFF9C4, 0.9f));
                });
            }
            (void)n;
        });
    for (const std::string& n : g.bgslicedrawing)
        strip(c, n, kSkyH, [n](Canvas& cv, Rng& r) {
            const float H = kSkyH;
            cv.fill(Path().rect(0, 0, kStripW, H), hex(0xFFFDF5));
            for (int y = 30; y < H; y += 30)
                cv.fill(Path().rect(0, y, kStripW, 1.5f), hex(0xB3D4F5));
            for (int i = 0; i < 7; ++i) {
                // Doodles stay 60 px from every edge, more than any of them extends, so none is
                // cut. Odd turns draw a star, even turns a squiggle.
                float x = r.uniform(60, 580), y = r.uniform(60, H - 60);
                if (i % 2)
                    cv.stroke(star(x, y, 26, 12, 5), 2.5f, hex(0x7986CB));
                else
                    line(cv,
                         Path()
                             .moveTo(x - 30, y)
                             .quadTo(x, y - 30, x + 30, y)
                             .quadTo(x + 50, y + 20, x + 20, y + 30),
                         2.5f, hex(0xEF9A9A));
            }
            (void)n;
        });
    for (size_t i = 0; i < g.housetype.size(); ++i) {
        const std::string n = g.housetype[i];
        // The size is needed now, while the art is random only inside the drawing, so each has its
        // own generator. Because the art is seeded from a different text, changing how sizes are
        // drawn leaves the colours alone. Widths run from 220 to 316 and heights from 250 to 370;
        // from 330 up a house has two floors.
        Rng sz(hashName(n));
        int w = 220 + sz.below(5) * 24, h = 250 + sz.below(4) * 40;
        uint64_t seed = hashName(n + "art");
        add(c, n, "scenery", w, h, {0, 0}, [=](Canvas& cv) {
            Rng r(seed);
            roofHouse(cv, r, w, h, false);
        });
        // The window layer is a second picture under the same name plus " 1". It must keep the
        // house's width and height, or the panes would miss their frames.
        add(c, n + " 1", "scenery", w, h, {0, 0}, [=](Canvas& cv) {
            Rng r(seed);
            roofHouse(cv, r, w, h, true);
        });
    }
    for (const std::string& n : g.treetype) {
        Rng sz(hashName(n));
        // The narrowest tree is 150 px wide, which is the limit for the random shift of the round
        // crown in tree.
        int w = 150 + sz.below(4) * 20, h = 220 + sz.below(4) * 30;
        uint64_t seed = hashName(n + "art");
        add(c, n, "scenery", w, h, {0, 0}, [=](Canvas& cv) {
            Rng r(seed);
            tree(cv, r, w, h);
        });
    }
    for (auto* list : {&g.cloudtype, &g.simplecloudtype}) {
        bool simple = list == &g.simplecloudtype;
        for (const std::string& n : *list) {
            Rng sz(hashName(n));
            int w = (simple ? 120 : 160) + sz.below(6) * 24,
                h = (simple ? 50 : 80) + sz.below(4) * 14;
            uint64_t seed = hashName(n + "art");
            add(c, n, "sky", w, h, {0, 0}, [=](Canvas& cv) {
                Rng r(seed);
                cloud(cv, r, w, h, simple);
            });
        }
    }
    // Each pair holds the colour of the body and that of its spots; the list repeats after four
    // planets.
    static const uint32_t planetCols[][2] = {
        {0xFF8A65, 0xD84315}, {0x4FC3F7, 0x0277BD}, {0xAED581, 0x558B2F}, {0xCE93D8, 0x6A1B9A}};
    for (size_t i = 0; i < g.planettype.size(); ++i) {
        int s = 140 + int(i) * 40;
        Color a = hex(planetCols[i % 4][0]), b = hex(planetCols[i % 4][1]);
        // Every second planet has a ring and needs a picture half as wide again: the second is 180
        // px high and 270 wide. The size is always even, so the integer width given here equals
        // the W computed in the drawing.
        bool ring = i % 2 == 1;
        add(c, g.planettype[i], "sky", s + (ring ? s / 2 : 0), s, {0.5f, 0.5f}, [=](Canvas& cv) {
            float W = s + (ring ? s / 2.f : 0.f), cx = W / 2, cy = s / 2.f, R = s * 0.42f;
            blob(cv, Path().ellipse(cx, cy, R, R), a, 3, 0.75f);
            flat(cv, Path().ellipse(cx - R * 0.3f, cy - R * 0.1f, R * 0.25f, R * 0.15f), b);
            flat(cv, Path().ellipse(cx + R * 0.35f, cy + R * 0.35f, R * 0.18f, R * 0.12f), b);
            if (ring) {
                Path p;
                p.ellipse(cx, cy, W * 0.47f, s * 0.1f);
                // The same ellipse is stroked twice, 8 px in ink and then 4 px in yellow, which
                // leaves a 2 px ink line on either side of the ring.
                cv.stroke(p, 8, kInk, true);
                cv.stroke(p, 4, hex(0xFFF59D), true);
            }
        });
    }
    for (size_t i = 0; i < g.voidrocktype.size(); ++i) {
        const std::string n = g.voidrocktype[i];
        Rng sz(hashName(n));
        int s = 60 + sz.below(6) * 16;
        uint64_t seed = hashName(n + "art");
        add(c, n, "sky", s, s, {0.5f, 0.5f}, [=](Canvas& cv) {
            Rng r(seed);
            std::vector<Vec> pts;
            for (int k = 0; k < 9; ++k) {
                // Nine corners at 40 degree steps, each at its own distance from the centre. The
                // distance stays under half the size, so the rock never touches the picture's
                // border.
                float a = kTau * k / 9, rr = s * r.uniform(0.34f, 0.46f);
                pts.push_back({s / 2.f + rr * std::cos(a), s / 2.f + rr * std::sin(a)});
            }
            blob(cv, Path().polygon(pts), hex(0x6D5A8C), 2.5f, 0.7f);
            for (int k = 0; k < 3; ++k)
                blob(cv,
                     Path().ellipse(s * r.uniform(0.3f, 0.7f), s * r.uniform(0.3f, 0.7f), s * 0.07f,
                                    s * 0.05f),
                     hex(0x4A3B63), 1.2f);
        });
    }

    // Backdrops of the paper and butterfly worlds: nothing in those worlds scrolls, so they
    // are screen-filling tiles, 640 px wide like every strip.
    for (int k = 1; k <= 2; ++k) {
        strip(c, "bgpaper_0" + std::to_string(k), kSkyH, [k](Canvas& cv, Rng& r) {
            const float H = kSkyH;
            cv.fill(Path().rect(0, 0, kStripW, H), hex(0xFDFCF7));
            for (float y = 20; y < H; y += 40)
                cv.fill(Path().rect(0, y, kStripW, 1.2f), hex(0xC5DCF0));
            for (float x = 20; x < kStripW; x += 40)
                cv.fill(Path().rect(x, 0, 1.2f, H), hex(0xC5DCF0));
            // Every fourth line is bolder; 160 divides the strip width, so tiles continue it.
            for (float y = 20; y < H; y += 160)
                cv.fill(Path().rect(0, y, kStripW, 2.2f), hex(0x9CC3E6));
            for (float x = 20; x < kStripW; x += 160)
                cv.fill(Path().rect(x, 0, 2.2f, H), hex(0x9CC3E6));
            // Faint pencilled letters, as if a lesson had been rubbed out.
            static const char kFaint[] = "ABCDEFGHIJKLMNOPRSTUVWXYZ";
            for (int i = 0; i < 6; ++i) {
                // The text has 25 letters, so the index covers them all without reaching the
                // terminating zero.
                char ch = kFaint[r.below(25)];
                // Each letter has its own 90 px slot and moves at most 20 px from it, so two
                // starting points are never closer than 50 px.
                float x = 60.f + i * 90 + r.uniform(-20, 20), y = r.uniform(60, H - 120);
                float rot = r.uniform(-18, 18);
                Path p;
                for (auto& s : letterStrokes(ch)) {
                    // Each stroke begins with its own moveTo, so separate strokes of a letter
                    // aren't joined. A stroke must have at least one point.
                    p.moveTo(s[0].x * 4, s[0].y * 5);
                    for (size_t q = 1; q < s.size(); ++q)
                        p.lineTo(s[q].x * 4, s[q].y * 5);
                }
                cv.push();
                // Moving before turning makes the letter rotate about its own origin at (x, y).
                // The pop afterwards restores the canvas; without it the next letters and the
                // margin line would be shifted and tilted as well.
                cv.translate(x, y);
                cv.rotate(rot);
                cv.stroke(p, 3, hex(0x9E9E9E, 0.35f), false);
                cv.pop();
            }
            if (k == 1) cv.fill(Path().rect(96, 0, 2.5f, H), hex(0xEF9A9A));
        });
        strip(c, "bgbutterflies_0" + std::to_string(k), kSkyH, [k](Canvas& cv, Rng& r) {
            const float H = kSkyH;
            cv.fill(Path().rect(0, 0, kStripW, H),
                    Paint::linear({0, 0}, hex(0xB3E5FC), {0, H}, hex(0xFCE4EC)));
            for (int i = 0; i < 3; ++i) {
                float x = r.uniform(0, kStripW), y = r.uniform(60, H * 0.5f),
                      w = r.uniform(120, 200);
                // The puffs extend only half of w to each side, so the full w as reach keeps the
                // clouds well clear of the edges.
                wrapped(cv, x, w, kStripW, [&](float px) {
                    Path p;
                    p.ellipse(px, y, w * 0.5f, w * 0.16f)
                        .ellipse(px - w * 0.2f, y - w * 0.08f, w * 0.22f, w * 0.14f)
                        .ellipse(px + w * 0.14f, y - w * 0.1f, w * 0.26f, w * 0.17f);
                    flat(cv, p, hex(0xFFFFFF, 0.7f));
                });
            }
            // The hills are painted from far to near, each lower one covering the foot of the one
            // behind. The wave counts 1, 2 and 3 must be whole numbers for both ends to meet,
            // while the phases may be anything.
            cv.fill(wavyBand(H - 250, 26, 1, H, k * 2.1f), hex(0xC5E1A5));
            cv.fill(wavyBand(H - 170, 18, 2, H, k * 1.3f + 1), hex(0xAED581));
            cv.fill(wavyBand(H - 100, 10, 3, H, k * 0.7f + 2), hex(0x9CCC65));
            static const uint32_t kPetals[] = {0xF06292, 0xFFF176, 0xBA68C8, 0xFFFFFF, 0xFF8A65};
            for (int i = 0; i < 34; ++i) {
                // The size depends on y, which is therefore drawn first. The factor grows from 0.6
                // at the highest flowers to about 1.07 at the lowest, so those further down look
                // nearer.
                float x = r.uniform(0, kStripW), y = r.uniform(H - 150, H - 10),
                      s = r.uniform(4, 7) * (0.6f + (y - (H - 150)) / 300);
                Color col = hex(kPetals[r.below(5)]);
                // Petals extend s + 0.7s = 1.7s from the centre, which a reach of 2s covers.
                wrapped(cv, x, s * 2, kStripW, [&](float px) {
                    Path p;
                    for (int q = 0; q < 5; ++q) {
                        float a = kTau * q / 5;
                        p.ellipse(px + s * std::cos(a), y + s * std::sin(a), s * 0.7f, s * 0.7f);
                    }
                    flat(cv, p, col);
                    flat(cv, Path().ellipse(px, y, s * 0.5f, s * 0.5f), hex(0xFFB300));
                });
            }
        });
    }

    // The story screen's street and fence step exactly by their own widths (14.2 and 7.11).
    strip(
        c, "storystreet", 200, [](Canvas& cv, Rng&) { streetBand(cv, kStoryStreetW, 200); },
        kStoryStreetW, "large");
    strip(
        c, "storyfence", 110,
        [](Canvas& cv, Rng&) {
            // 711 / 22 is about 32.3 px, close to the 32 px of the ordinary fence. The gap between
            // pickets stays about 8 px, also where two copies meet.
            const float w = kStoryFenceW, step = w / 22;
            for (int i = 0; i < 22; ++i) {
                // The position is computed from the index instead of being added up, so rounding
                // errors don't grow towards the right edge.
                float x = i * step;
                blob(cv,
                     Path().polygon({{x + 4.f, 20},
                                     {x + step / 2, 6},
                                     {x + step - 4, 20},
                                     {x + step - 4, 108},
                                     {x + 4.f, 108}}),
                     hex(0xF5F5F5), 2, 0.88f);
            }
            blob(cv, Path().rect(-4, 40, w + 8, 10), hex(0xE0E0E0), 2);
            blob(cv, Path().rect(-4, 80, w + 8, 10), hex(0xE0E0E0), 2);
        },
        kStoryFenceW);
}

}  // namespace cg
