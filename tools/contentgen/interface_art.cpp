// Framework and interface pictures: the white square, buttons, panels, HUD pieces,
// coins and their turning clip, badges, shop icons and the spelling-world letters.
#include <cmath>

#include "state/g.hpp"
#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"
#include "tools/contentgen/ui_style.hpp"

namespace cg {
namespace {

constexpr float kTau = 6.2831853f;


// Everything but the line widths is a fraction of s, the side of the square button. The body sits
// left of the middle (cx = 0.42 s) to leave room on the right for the sound arcs or the cross.
void speaker(Canvas& cv, float s, bool on) {
    float cx = s * 0.42f, cy = s / 2;
    blob(cv,
         Path().polygon({{cx - s * 0.2f, cy - s * 0.09f},
                         {cx - s * 0.08f, cy - s * 0.09f},
                         {cx + s * 0.06f, cy - s * 0.2f},
                         {cx + s * 0.06f, cy + s * 0.2f},
                         {cx - s * 0.08f, cy + s * 0.09f},
                         {cx - s * 0.2f, cy + s * 0.09f}}),
         hex(0xFFFFFF), 2);
    if (on) {
        // r is half the height of an arc as a fraction of s and also pushes the arc to the right,
        // so the taller one lies outside the shorter. At s = 110 the half heights are 13.2 and
        // 23.1.
        for (float r : {0.12f, 0.21f}) {
            Path p;
            p.moveTo(cx + s * 0.06f + s * r * 0.7f, cy - s * r)
                .quadTo(cx + s * 0.06f + s * r * 1.3f, cy, cx + s * 0.06f + s * r * 0.7f,
                        cy + s * r);
            cv.stroke(p, 6, kInk, false);
            cv.stroke(p, 3, hex(0xFFFFFF), false);
        }
    } else {
        Path x;
        x.moveTo(cx + s * 0.14f, cy - s * 0.1f)
            .lineTo(cx + s * 0.32f, cy + s * 0.1f)
            .moveTo(cx + s * 0.32f, cy - s * 0.1f)
            .lineTo(cx + s * 0.14f, cy + s * 0.1f);
        cv.stroke(x, 8, kInk, false);
        cv.stroke(x, 4, hex(0xFF5252), false);
    }
}
void coinFace(Canvas& cv, float cx, float cy, float r, float squash) {
    // squash is a signed cosine: the absolute value makes the back of the coin look like the
    // front, and the floor of 1.5 keeps an edge-on coin visible as a thin line instead of
    // vanishing.
    float rx = std::max(r * std::fabs(squash), 1.5f);
    Color rim = hex(0xE0A000), face = hex(0xFFD54F);
    blob(cv, Path().ellipse(cx, cy, rx, r), rim, 2.f, 0.85f);
    // A nearly edge-on coin shows its rim only. For r = 24 the limit is 6, so the turning clip
    // drops face and star at a squash of 0.17 (rx = 4.2) and keeps them at 0.5 (rx = 12).
    if (rx > r * 0.25f) {
        flat(cv, Path().ellipse(cx, cy, rx * 0.72f, r * 0.72f), face);
        cv.fill(star(cx, cy, r * 0.42f, r * 0.18f, 5), Paint(shade(rim, 0.95f)));
        Affine m = cv.transform();
        (void)m;
    }
}


}  // namespace

// Reads g.playernames, g.itempic and g.alphabets, so those lists must be filled before the call.
// An empty itempic or alphabets simply yields no shop icons or letters, whereas the length of
// playernames shifts which shop row gets which drawing.
void addInterface(Content& c) {
    // Edge to edge on purpose: it is stretched and tinted as a plain block.
    c.pictures.add({"whitesquare", "interface", 100, 100, {0.5f, 0.5f}, {}, false, [](Canvas& cv) {
                        // Overshoots the 100 by 100 area by one unit on each side, so the border
                        // pixels are fully covered and no soft edge shows when the block is
                        // stretched.
                        cv.fill(Path().rect(-1, -1, 102, 102), hex(0xFFFFFF));
                    }});
    for (bool on : {true, false})
        add(c, on ? "button_sound_on" : "button_sound_off", 110, 110, [on](Canvas& cv) {
            roundButton(cv, 110, on ? hex(0x29B6F6) : hex(0x90A4AE));
            speaker(cv, 110, on);
        });
    add(c, "button_equipt", 200, 80, [](Canvas& cv) {
        pillButton(cv, 200, 80, hex(0x43A047));
        Path ck;
        ck.moveTo(78, 38).lineTo(94, 52).lineTo(124, 22);
        cv.stroke(ck, 14, kInk, false);
        cv.stroke(ck, 8, hex(0xFFFFFF), false);
    });
    add(c, "button_equipt2", 200, 80, [](Canvas& cv) {
        pillButton(cv, 200, 80, hex(0x1E88E5));
        cv.stroke(Path().ellipse(100, 36, 16, 16), 10, kInk);
        cv.stroke(Path().ellipse(100, 36, 16, 16), 5, hex(0xFFFFFF));
    });
    struct Icon {
        // Becomes the picture's name, so each entry needs its own.
        const char* name;
        uint32_t col;
        int glyph;  // 0 none, 1 play, 2 cross, 3 question, 4 cart, 5 dots, 6 podium, 7 arrow, 8
                    // pause, 9 back, 10 gear
    };
    static const Icon kButtons[] = {
        {"buttongreen", 0x43A047, 0},       {"buttongrey", 0x90A4AE, 0},
        {"buttonresume", 0x43A047, 1},      {"buttonquit", 0xE53935, 2},
        {"buttonhelp", 0x1E88E5, 3},        {"buttonstart", 0xFB8C00, 1},
        {"buttonshop", 0x8E24AA, 4},        {"buttonmore", 0x00ACC1, 5},
        {"buttonleaderboard", 0xFDD835, 6}, {"buttoncontinue", 0x43A047, 7},
        {"buttonpause", 0x1E88E5, 8},       {"buttonback", 0x78909C, 9},
        {"buttonsettings", 0x607D8B, 10}};
    for (const Icon& b : kButtons) {
        Color col = hex(b.col);
        int glyph = b.glyph;
        // Glyph 0 means a plain pill, registered as a sliced picture so it can be stretched. The
        // continue keeps a round button from being added under the same name.
        if (glyph == 0) {
            addSliced(c, b.name, 120, 80, 32, [=](Canvas& cv) { pillButton(cv, 120, 80, col); });
            continue;
        }
        add(c, b.name, 120, 120, [=](Canvas& cv) {
            roundButton(cv, 120, col);
            Color w = hex(0xFFFFFF);
            // Draws a symbol as a white line with 3 units of ink on either side, (14 - 8) / 2.
            // Capturing by reference is fine here because the helper lives only as long as this
            // one drawing call.
            auto strokeW = [&](const Path& p) {
                cv.stroke(p, 14, kInk, false), cv.stroke(p, 8, w, false);
            };
            // Coordinates are those of the 120 by 120 button. A glyph number without a case leaves
            // the button blank, so a new entry in the table needs a case here too.
            switch (glyph) {
                case 1:
                    blob(cv, Path().polygon({{48, 36}, {86, 58}, {48, 80}}), w, 2.5f);
                    break;
                case 2:
                    strokeW(Path().moveTo(42, 38).lineTo(78, 74).moveTo(78, 38).lineTo(42, 74));
                    break;
                case 3:
                    // The hook and its short stem form one line; the dot is a separate blob
                    // because it is a filled shape.
                    strokeW(Path()
                                .moveTo(46, 44)
                                .quadTo(48, 30, 60, 30)
                                .quadTo(76, 30, 74, 46)
                                .quadTo(72, 54, 60, 60)
                                .lineTo(60, 66));
                    blob(cv, Path().ellipse(60, 80, 5, 5), w, 2);
                    break;
                case 4:
                    strokeW(Path()
                                .moveTo(32, 40)
                                .lineTo(42, 40)
                                .lineTo(50, 70)
                                .lineTo(82, 70)
                                .lineTo(88, 48)
                                .lineTo(46, 48));
                    blob(cv, Path().ellipse(54, 80, 5, 5), w, 2),
                        blob(cv, Path().ellipse(78, 80, 5, 5), w, 2);
                    break;
                case 5:
                    for (float x : {40.f, 60.f, 80.f})
                        blob(cv, Path().ellipse(x, 56, 7, 7), w, 2);
                    break;
                case 6:
                    blob(cv, Path().rect(34, 58, 16, 24), w, 2),
                        blob(cv, Path().rect(52, 42, 16, 40), w, 2),
                        blob(cv, Path().rect(70, 66, 16, 16), w, 2);
                    break;
                case 7:
                    // Shaft and head are two separate lines meeting at the tip (80, 56), so moving
                    // the tip means changing both.
                    strokeW(
                        Path().moveTo(38, 56).lineTo(80, 56).moveTo(64, 40).lineTo(80, 56).lineTo(
                            64, 72));
                    break;
                case 8:
                    blob(cv, Path().roundRect(42, 36, 12, 40, 3), w, 2),
                        blob(cv, Path().roundRect(66, 36, 12, 40, 3), w, 2);
                    break;
                case 9:
                    strokeW(
                        Path().moveTo(82, 56).lineTo(40, 56).moveTo(56, 40).lineTo(40, 56).lineTo(
                            56, 72));
                    break;
                case 10:
                    // Eight shallow teeth, radius 26 against 18, make the star read as a gear. The
                    // hub is filled with the button's own colour to look like a hole, so it must
                    // be drawn after the star.
                    blob(cv, star(60, 56, 26, 18, 8, -90), w, 2.5f),
                        blob(cv, Path().ellipse(60, 56, 8, 8), col, 2);
                    break;
            }
        });
    }
    // The corner arcs end at 6 + 40 = 46 on the panel and 16 + 32 = 48 on its inner line, both
    // within the 48 handed to addSliced. A bigger radius needs a bigger border, or the curve would
    // run into the part that stretches.
    addSliced(c, "panel", 160, 160, 48, [](Canvas& cv) {
        blob(cv, Path().roundRect(6, 6, 148, 148, 40), hex(0xFFF8E1), 3, 0.95f);
        cv.stroke(Path().roundRect(16, 16, 128, 128, 32), 3, hex(0xFFE082));
    });
    // Same rule as for the large panel: 5 + 26 = 31 stays within the border of 32.
    addSliced(c, "panelsmall", 100, 100, 32, [](Canvas& cv) {
        blob(cv, Path().roundRect(5, 5, 90, 90, 26), hex(0xE3F2FD), 3, 0.95f);
    });
    addSliced(c, "energybar_frame", 120, 40, 18, [](Canvas& cv) {
        blob(cv, Path().roundRect(4, 4, 112, 32, 14), hex(0x37474F), 3, 1.f);
    });
    addSliced(c, "energybar_fill", 60, 24, 10, [](Canvas& cv) {
        // Light green at the top edge darkens to the bottom edge; the translucent white strip
        // drawn afterwards adds the gloss.
        cv.fill(Path().roundRect(2, 2, 56, 20, 9),
                Paint::linear({0, 2}, hex(0x76FF03), {0, 22}, hex(0x33A000)));
        flat(cv, Path().roundRect(6, 5, 48, 5, 2.5f), hex(0xFFFFFF, 0.5f));
    });
    add(c, "coinicon", 60, 60, [](Canvas& cv) { coinFace(cv, 30, 30, 24, 1); });
    add(c, "bigcoin", 100, 100, [](Canvas& cv) { coinFace(cv, 50, 50, 42, 1); });
    // Icons of the rich-text sprite set: a coin, the banked coins, a price tag coin.
    add(c, "richtext_coin1", 40, 40, [](Canvas& cv) { coinFace(cv, 20, 20, 16, 1); });
    add(c, "richtext_coin2", 40, 40, [](Canvas& cv) { coinFace(cv, 20, 20, 17, 1); });
    add(c, "richtext_coin3", 40, 40, [](Canvas& cv) { coinFace(cv, 20, 20, 15, 1); });
    add(c, "beam", 60, 200, [](Canvas& cv) {
        // The gradient runs sideways from the left edge at x = 10 to the middle at x = 30, rising
        // from alpha 0.2 to 0.9, so the beam is strongest along its centre line.
        cv.fill(Path().roundRect(10, 0, 40, 200, 20),
                Paint::linear({10, 0}, hex(0xFFF59D, 0.2f), {30, 0}, hex(0xFFFDE7, 0.9f), 0, 1));
    });
    add(c, "beam2", 60, 200, [](Canvas& cv) {
        cv.fill(Path().roundRect(6, 0, 48, 200, 24),
                Paint::linear({6, 0}, hex(0x80DEEA, 0.3f), {30, 0}, hex(0xE0F7FA, 0.95f), 0, 1));
    });
    // The trailing "effects" puts the picture in that group, the one the effect templates'
    // pictures use, although it is drawn here.
    add(
        c, "exclamation", 60, 100,
        [](Canvas& cv) {
            blob(cv, Path().roundRect(20, 6, 20, 60, 10), hex(0xFFEB3B));
            blob(cv, Path().ellipse(30, 84, 11, 11), hex(0xFFEB3B));
        },
        "effects");
    add(
        c, "fxstar", 80, 80, [](Canvas& cv) { blob(cv, star(40, 40, 34, 15, 5), hex(0xFFEB3B)); },
        "effects");
    add(
        c, "fxpuff", 100, 80,
        [](Canvas& cv) {
            Path p;
            // Three overlapping ellipses go into one path, so blob receives the cloud as a single
            // shape.
            p.ellipse(32, 44, 26, 24).ellipse(62, 38, 30, 28).ellipse(50, 56, 30, 20);
            blob(cv, p, hex(0xECEFF1), 2, 0.9f);
        },
        "effects");

    // A turning coin: the face narrows to its edge and widens again.
    ClipLibrary coins{"coins", {}};
    Clip spin{"coinspin", 30, "loop", 0, {}};
    constexpr int kCoinFrames = 18;
    for (int i = 0; i < kCoinFrames; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "coin_%02d", i + 1);
        // Each frame turns the coin by 20 degrees: frame 0 gives 1, frame 9 gives -1. Stopping at
        // i = 17 matters, because i = 18 would repeat the first picture and make the loop stutter.
        float squash = std::cos(kTau * i / kCoinFrames);
        add(
            c, name, 60, 60, [squash](Canvas& cv) { coinFace(cv, 30, 30, 24, squash); }, "effects");
        // The clip finds its pictures by name, so this must match the name given to add.
        spin.frames.push_back(name);
    }
    // The finished clip goes in only after all its frames are listed; push_back copies it, and
    // frames added to spin later would not reach the library.
    coins.clips.push_back(spin);
    c.clipLibraries.push_back(coins);

    static const uint32_t kBadgeCols[] = {0xE53935, 0x8E24AA, 0x1E88E5, 0x00897B, 0xF9A825,
                                          0x6D4C41, 0x546E7A, 0xD81B60, 0x3949AB, 0xFB8C00};
    // i counts from 1 for the names and is shifted by one for the colour table, so the upper limit
    // must not exceed the number of colours.
    for (int i = 1; i <= 10; ++i) {
        // Each badge gets two pictures: suffix "a" in greys for not yet won and "b" in colour for
        // won, such as badge3a and badge3b.
        for (bool won : {false, true}) {
            Color col = won ? hex(kBadgeCols[i - 1]) : hex(0xB0BEC5);
            // Cycles through 5, 6, 7 and 4 points, so badges 1, 5 and 9 share a star shape and
            // differ by colour.
            int points = 4 + i % 4;
            add(c, "badge" + std::to_string(i) + (won ? "b" : "a"), 120, 120, [=](Canvas& cv) {
                blob(cv, star(60, 60, 54, 44, 12), won ? hex(0xFFD54F) : hex(0x90A4AE), 2.5f);
                blob(cv, Path().ellipse(60, 60, 38, 38), col, 2.5f);
                blob(cv, star(60, 60, 22, 10, points), won ? hex(0xFFFFFF) : hex(0xECEFF1), 2);
            });
        }
    }

    // Shop icons: a part picture of the thing sold, set on a soft disc.
    auto iconOf = [&](size_t row) -> std::string {
        // Rows are laid out as 16 fixed entries, then one per player name, then four pieces of
        // scenery. With 5 names, rows 16 to 20 are players and 21 to 24 scenery.
        if (row >= 16 && row < 16 + g.playernames.size()) return g.playernames[row - 16] + "_head";
        static const char* kHelpers[] = {"en36_head",
                                         "en37_head",
                                         "bonus4_head",
                                         "bonus8_head",
                                         "",
                                         "tuvo_head",
                                         "bonus6_head",
                                         "duck_head",
                                         "bonus9_head",
                                         "grom_head",
                                         "bonus7_head",
                                         "en29_head",
                                         "trampoline_frame",
                                         "bonus2_body",
                                         "",
                                         ""};
        // The table must keep exactly 16 entries to match this limit and the offset used for the
        // players.
        if (row < 16) return kHelpers[row];
        static const char* kScenery[] = {"house0", "tree1", "cactus3", "fair_01"};
        // These unsigned subtractions can't wrap round, because smaller rows have already returned
        // above. Rows past the scenery get an empty name.
        return row - 16 - g.playernames.size() < 4 ? kScenery[row - 16 - g.playernames.size()] : "";
    };
    // The row number picks the artwork and the entry at that row gives the picture its name, so
    // reordering itempic changes which drawing a name receives.
    for (size_t row = 0; row < g.itempic.size(); ++row) {
        int pw = 0, ph = 0;
        // art may come back empty, in which case the name decides between the hand-drawn icons
        // below. pw and ph are used as divisors only when art is set.
        auto art = pictureDraw(c, iconOf(row), pw, ph);
        const std::string name = g.itempic[row];
        add(
            c, name, 150, 150,
            [=](Canvas& cv) {
                blob(cv, Path().ellipse(75, 75, 66, 66), hex(0xFFF3E0), 0, 1);
                if (art) {
                    // Fits the artwork into a 120 square without distorting it. A 200 by 100
                    // picture gets s = 0.6, becomes 120 by 60 and starts at (15, 45), centred on
                    // the disc.
                    float s = std::min(120.f / pw, 120.f / ph);
                    cv.push();
                    // Must come before the scale, since the offset is measured in icon units and
                    // not in those of the artwork.
                    cv.translate(75 - pw * s / 2, 75 - ph * s / 2);
                    cv.scale(s, s);
                    art(cv);
                    cv.pop();
                } else if (name == "itemsoap") {
                    for (int i = 0; i < 4; ++i) {
                        // Bubbles sit in a two by two grid, i % 2 choosing the column and i / 2
                        // the row; the radii 20, 26, 32 and 20 keep it from looking regular.
                        float x = 50.f + (i % 2) * 44, y = 50.f + (i / 2) * 46,
                              r = 20.f + 6 * (i % 3);
                        cv.stroke(Path().ellipse(x, y, r, r), 5, kInk);
                        cv.fill(Path().ellipse(x, y, r, r), hex(0xB3E5FC, 0.5f));
                        flat(cv, Path().ellipse(x - r * 0.35f, y - r * 0.35f, r * 0.2f, r * 0.15f),
                             hex(0xFFFFFF));
                    }
                } else if (name == "itemburger") {
                    // The layers are stacked from top to bottom, each beginning at the y where the
                    // one above ends: 72, 84 and 100.
                    blob(cv, Path().moveTo(30, 72).cubicTo(30, 26, 120, 26, 120, 72).close(),
                         hex(0xF4A949));
                    blob(cv, Path().roundRect(26, 72, 98, 12, 6), hex(0x7CB342));
                    blob(cv, Path().roundRect(30, 84, 90, 16, 8), hex(0x6D4C41));
                    blob(cv, Path().roundRect(32, 100, 86, 18, 9), hex(0xF4A949));
                } else {
                    // Fallback rings for a name with neither artwork nor an icon of its own, so
                    // every entry of itempic still gets a picture.
                    cv.stroke(Path().ellipse(75, 75, 44, 44), 16, kInk);
                    cv.stroke(Path().ellipse(75, 75, 44, 44), 10, hex(0x7E57C2));
                    cv.stroke(Path().ellipse(75, 75, 22, 22), 6, hex(0xE1BEE7));
                }
            },
            "shop");
    }

    for (const std::string& letter : g.alphabets) {
        // Only the first character selects the shape. The check for an empty string avoids
        // indexing into nothing and looks up a space instead.
        auto strokes = letterStrokes(letter.empty() ? ' ' : letter[0]);
        // Characters without strokes get no picture at all.
        if (strokes.empty()) continue;
        add(
            c, letter, 110, 120,
            [strokes](Canvas& cv) {
                Path p;
                for (auto& s : strokes) {
                    // Scales stroke points to the picture; a point at (10, 10) lands on (90, 100).
                    // The margin of 20 is wider than half the thickest line, 14, so points from 0
                    // to 10 stay inside 110 by 120. Each stroke needs at least one point, and its
                    // own moveTo keeps it from being joined to the previous one.
                    p.moveTo(20 + s[0].x * 7, 20 + s[0].y * 8);
                    for (size_t i = 1; i < s.size(); ++i)
                        p.lineTo(20 + s[i].x * 7, 20 + s[i].y * 8);
                }
                // The three strokes go from widest to narrowest, since each one covers the middle
                // of the last.
                cv.stroke(p, 28, kInk, false);
                // White so the game's tint gives each letter its colour; the shade keeps it solid.
                cv.stroke(p, 20, hex(0xE6E6E6), false);
                cv.push();
                // Shifting the white up and left leaves the grey showing as shade at the lower
                // right. The shift is 2.5 long, exactly the difference between the half widths 10
                // and 7.5, so the white reaches the grey's edge without spilling onto the ink.
                cv.translate(-1.5f, -2);
                cv.stroke(p, 15, hex(0xFFFFFF), false);
                cv.pop();
            },
            "letters");
    }
}

}  // namespace cg
