/*
 * Turns a prop kind, a colour and a figure height into a picture size, a grip point and a drawing
 * routine. Each case works out its size first, then hands a closure to a shared helper, so nothing
 * is painted until the caller runs the returned routine on a canvas. Shapes are layered back to
 * front, later ones hiding the joints of earlier ones. Coordinates start at the top left with y
 * growing downwards, so a grip with a small y leaves the prop hanging below the hand and one near
 * the height raises it above.
 */
#include "tools/contentgen/props.hpp"

#include <cmath>

#include "tools/contentgen/style.hpp"

namespace cg {

PropArt propArt(Prop prop, Color col, float H) {
    // Dimensions scale with s, which is 1 for a figure 150 tall, while the margin m stays 4 pixels
    // at every scale to leave room for outlines.
    const float m = 4, s = H / 150.f;
    // Sizes are rounded up so that the picture is never smaller than the float size the drawing
    // uses: a broom at H = 150 is 90.5 high and gets 91 rows. The drawing closures capture by
    // value because they outlive this call; this helper may capture by reference since it is used
    // only inside it.
    auto make = [&](float w, float h, Vec grip, std::function<void(Canvas&)> fn) {
        return PropArt{int(std::ceil(w)), int(std::ceil(h)), grip, std::move(fn)};
    };
    switch (prop) {
        case Prop::Bag: {
            float w = 26 * s + 2 * m, h = 30 * s + 2 * m;
            // The handle is stroked twice along the same curve, 5 wide in ink and then 2 wide in
            // colour, which leaves 1.5 of outline on each side. The curve peaks at m + 3s, halfway
            // to its control point, close to the grip.
            return make(w, h, {w / 2, m + 2}, [=](Canvas& c) {
                c.stroke(Path()
                             .moveTo(w / 2 - 7 * s, m + 12 * s)
                             .quadTo(w / 2, m - 6 * s, w / 2 + 7 * s, m + 12 * s),
                         5, kInk, false);
                c.stroke(Path()
                             .moveTo(w / 2 - 7 * s, m + 12 * s)
                             .quadTo(w / 2, m - 6 * s, w / 2 + 7 * s, m + 12 * s),
                         2, col, false);
                // Painted last so that the body, starting at m + 10s, covers the handle ends at m
                // + 12s.
                blob(c, Path().roundRect(m, m + 10 * s, w - 2 * m, h - 2 * m - 10 * s, 5 * s), col);
            });
        }
        case Prop::Briefcase: {
            float w = 34 * s + 2 * m, h = 26 * s + 2 * m;
            return make(w, h, {w / 2, m + 2}, [=](Canvas& c) {
                blob(c, Path().roundRect(w / 2 - 6 * s, m, 12 * s, 8 * s, 3 * s), shade(col, 0.7f),
                     1.5f);
                // The body overlaps the lower 2s of the handle, so it has to come after it.
                blob(c, Path().roundRect(m, m + 6 * s, w - 2 * m, h - 2 * m - 6 * s, 3 * s), col);
                flat(c, Path().rect(m + 2, m + 13 * s, w - 2 * m - 4, 2 * s), shade(col, 0.6f));
            });
        }
        case Prop::Cane:
        case Prop::Umbrella: {
            // H * 0.42 equals 63s, so the length keeps pace with the other sizes; at H = 150 the
            // picture is 30 by 81.
            float len = H * 0.42f, w = 22 * s + 2 * m, h = len + 10 * s + 2 * m;
            bool umb = prop == Prop::Umbrella;
            // The grip is the point where the hook runs into the straight shaft, (10, 12) at s =
            // 1.
            return make(w, h, {m + 6 * s, m + 8 * s}, [=](Canvas& c) {
                Path p;
                p.moveTo(m + 14 * s, m + 10 * s)
                    .quadTo(m + 14 * s, m, m + 8 * s, m)
                    .quadTo(m + 2 * s, m, m + 6 * s, m + 8 * s)
                    .lineTo(m + 6 * s, h - m);
                // The ink stroke is wider by a fixed 4, so the outline stays 2 pixels per side
                // whatever the scale.
                c.stroke(p, 6 * s + 4, kInk, false);
                c.stroke(p, 6 * s, umb ? hex(0x333333) : col, false);
                // The canopy goes over the shaft and stops 10s short of its end, leaving the tip
                // visible. The prop colour goes to the canopy here, as the umbrella's shaft is
                // always dark grey.
                if (umb)
                    blob(c,
                         Path()
                             .moveTo(m + 6 * s, m + 14 * s)
                             .quadTo(w - m, h * 0.5f, m + 9 * s, h - m - 10 * s)
                             .lineTo(m + 4 * s, h - m - 10 * s)
                             .quadTo(m, h * 0.5f, m + 6 * s, m + 14 * s)
                             .close(),
                         col);
            });
        }
        case Prop::Balloon: {
            float w = 34 * s + 2 * m, h = 80 * s + 2 * m;
            // The grip sits near the bottom edge, at the lower end of the string, so the balloon
            // floats above the hand.
            return make(w, h, {m + 6 * s, h - m - 2}, [=](Canvas& c) {
                line(c,
                     Path()
                         .moveTo(m + 6 * s, h - m)
                         .quadTo(m + 2 * s, h * 0.6f, w / 2 + 2 * s, m + 38 * s),
                     1.5f);
                // The 2s shift to the right puts the balloon's right edge exactly on the margin: w
                // / 2 + 2s + 15s = m + 34s.
                blob(c, Path().ellipse(w / 2 + 2 * s, m + 18 * s, 15 * s, 18 * s), col);
                flat(c, Path().ellipse(w / 2 - 4 * s, m + 10 * s, 4 * s, 6 * s),
                     hex(0xFFFFFF, 0.6f));
            });
        }
        case Prop::Sign: {
            float w = 56 * s + 2 * m, h = 80 * s + 2 * m;
            return make(w, h, {w / 2, h - m - 14 * s}, [=](Canvas& c) {
                blob(c, Path().rect(w / 2 - 3 * s, m + 20 * s, 6 * s, h - 2 * m - 20 * s),
                     hex(0xB07A45));
                // The board spans m to m + 32s and hides the top 12s of the post, which starts at
                // m + 20s.
                blob(c, Path().roundRect(m, m, w - 2 * m, 32 * s, 4 * s), hex(0xFFF6D8));
                // Bars start 7s, 15s and 23s down the board and are 3s tall, so the last ends at
                // 26s, inside the 32s board.
                for (int i = 0; i < 3; ++i)
                    flat(c, Path().rect(m + 8 * s, m + (7 + i * 8) * s, w - 2 * m - 16 * s, 3 * s),
                         col);
            });
        }
        case Prop::Pencil: {
            float w = 18 * s + 2 * m, h = 90 * s + 2 * m;
            return make(w, h, {w / 2, m + 30 * s}, [=](Canvas& c) {
                // The point is at the bottom, so the pencil writes downwards; the eraser drawn
                // next overlaps the body's top by 2s.
                blob(c,
                     Path().polygon({{m, m + 12 * s},
                                     {w - m, m + 12 * s},
                                     {w - m, h - m - 16 * s},
                                     {w / 2, h - m},
                                     {m, h - m - 16 * s}}),
                     col);
                blob(c, Path().roundRect(m, m, w - 2 * m, 14 * s, 4 * s), hex(0xF29CB0));
                // The nib follows the taper: 5s above the tip the body is 9s * 5 / 16, about 2.8s,
                // to each side, and the nib uses 3s.
                flat(c,
                     Path().polygon({{w / 2 - 3 * s, h - m - 5 * s},
                                     {w / 2 + 3 * s, h - m - 5 * s},
                                     {w / 2, h - m}}),
                     kInk);
            });
        }
        case Prop::Net: {
            float w = 40 * s + 2 * m, h = 100 * s + 2 * m;
            return make(w, h, {w / 2, h - m - 20 * s}, [=](Canvas& c) {
                blob(c, Path().rect(w / 2 - 2.5f * s, m + 30 * s, 5 * s, h - 2 * m - 30 * s),
                     hex(0xB07A45));
                // Order matters: the fill covers the inner half of the ink ring, then the narrower
                // coloured ring goes on top, leaving 1 pixel of ink outside it. The hoop reaches m
                // + 33s, 3s past the top of the handle.
                c.stroke(Path().ellipse(w / 2, m + 17 * s, 16 * s, 16 * s), 4, kInk);
                c.fill(Path().ellipse(w / 2, m + 17 * s, 16 * s, 16 * s), hex(0xFFFFFF, 0.45f));
                c.stroke(Path().ellipse(w / 2, m + 17 * s, 16 * s, 16 * s), 2, col);
            });
        }
        case Prop::Mic:
        case Prop::Coffee:
        case Prop::IceCream:
        case Prop::Phone:
        case Prop::Camera:
        case Prop::Whistle: {
            float w = 22 * s + 2 * m, h = 30 * s + 2 * m;
            // Small items share one size and are held at the centre, so their shapes are placed
            // relative to w / 2 and h / 2. The captured prop picks the shape when the routine
            // runs.
            return make(w, h, {w / 2, h / 2}, [=](Canvas& c) {
                if (prop == Prop::Mic) {
                    blob(c, Path().roundRect(w / 2 - 3 * s, h / 2, 6 * s, 14 * s, 2 * s),
                         hex(0x333333));
                    blob(c, Path().ellipse(w / 2, h / 2 - 3 * s, 7 * s, 7 * s), hex(0xB8B8C0));
                } else if (prop == Prop::Coffee) {
                    blob(c,
                         Path().polygon({{w / 2 - 8 * s, h / 2 - 10 * s},
                                         {w / 2 + 8 * s, h / 2 - 10 * s},
                                         {w / 2 + 6 * s, h / 2 + 10 * s},
                                         {w / 2 - 6 * s, h / 2 + 10 * s}}),
                         hex(0xFFFFFF));
                    flat(c, Path().rect(w / 2 - 7 * s, h / 2 - 3 * s, 14 * s, 6 * s), col);
                } else if (prop == Prop::IceCream) {
                    blob(c,
                         Path().polygon({{w / 2 - 7 * s, h / 2 - 4 * s},
                                         {w / 2 + 7 * s, h / 2 - 4 * s},
                                         {w / 2, h - m}}),
                         hex(0xE0A860));
                    // The scoop ends at h / 2, 4s below the cone's rim, and is painted later to
                    // hide that edge.
                    blob(c, Path().ellipse(w / 2, h / 2 - 7 * s, 8 * s, 7 * s), col);
                } else {
                    // Phone, camera and whistle share this body with a round spot; the phone
                    // ignores the prop colour.
                    blob(c, Path().roundRect(w / 2 - 8 * s, h / 2 - 9 * s, 16 * s, 18 * s, 3 * s),
                         prop == Prop::Phone ? hex(0x222831) : col);
                    flat(c, Path().ellipse(w / 2, h / 2, 4 * s, 4 * s), hex(0x9AD1F5));
                }
            });
        }
        case Prop::Racket: {
            float w = 34 * s + 2 * m, h = 70 * s + 2 * m;
            return make(w, h, {w / 2, h - m - 8 * s}, [=](Canvas& c) {
                blob(c,
                     Path().roundRect(w / 2 - 3 * s, m + 36 * s, 6 * s, h - 2 * m - 36 * s, 3 * s),
                     hex(0x333333));
                // Both stroke widths scale here, unlike the net's, so the ink showing on the
                // outside is 1.5s.
                c.stroke(Path().ellipse(w / 2, m + 19 * s, 14 * s, 18 * s), 7 * s, kInk);
                c.fill(Path().ellipse(w / 2, m + 19 * s, 14 * s, 18 * s), hex(0xFFFFFF, 0.35f));
                c.stroke(Path().ellipse(w / 2, m + 19 * s, 14 * s, 18 * s), 4 * s, col);
            });
        }
        case Prop::Flowers: {
            float w = 36 * s + 2 * m, h = 46 * s + 2 * m;
            return make(w, h, {w / 2, h - m - 10 * s}, [=](Canvas& c) {
                blob(c,
                     Path().polygon({{w / 2 - 8 * s, h / 2},
                                     {w / 2 + 8 * s, h / 2},
                                     {w / 2 + 2 * s, h - m},
                                     {w / 2 - 2 * s, h - m}}),
                     hex(0x6DBE45));
                // The middle flower hangs 6s lower and is always yellow. Neighbouring centres are
                // about 11.7s apart with radii of 7s, so each flower overlaps the one before it.
                for (int i = 0; i < 3; ++i)
                    blob(c,
                         Path().ellipse(w / 2 + (i - 1) * 10 * s, m + 10 * s + (i % 2) * 6 * s,
                                        7 * s, 7 * s),
                         i == 1 ? hex(0xF5C542) : col);
            });
        }
        case Prop::Book: {
            float w = 30 * s + 2 * m, h = 24 * s + 2 * m;
            return make(w, h, {w / 2, h / 2}, [=](Canvas& c) {
                blob(c, Path().roundRect(m, m, w - 2 * m, h - 2 * m, 2 * s), col);
                flat(c, Path().rect(w - m - 5 * s, m + 2, 3 * s, h - 2 * m - 4), hex(0xFFFFFF));
            });
        }
        case Prop::Wand:
        case Prop::Baton: {
            float w = 30 * s + 2 * m, h = 50 * s + 2 * m;
            bool wand = prop == Prop::Wand;
            // Both sticks start 12s below the margin, the space the wand's star needs above its
            // centre; for the baton that strip stays empty. The baton also ignores the prop
            // colour.
            return make(w, h, {w / 2, h - m - 8 * s}, [=](Canvas& c) {
                blob(c,
                     Path().roundRect(w / 2 - 2.5f * s, m + 12 * s, 5 * s, h - 2 * m - 12 * s,
                                      2 * s),
                     wand ? hex(0x333333) : hex(0x1E1E1E));
                if (wand) blob(c, star(w / 2, m + 12 * s, 12 * s, 5 * s, 5), col);
            });
        }
        case Prop::Sausage: {
            float w = 40 * s + 2 * m, h = 20 * s + 2 * m;
            return make(w, h, {m + 8 * s, h / 2}, [=](Canvas& c) {
                blob(c, Path().roundRect(m, m + 2 * s, w - 2 * m, h - 2 * m - 4 * s, 8 * s),
                     hex(0xF3C37A));
                // Inset by 3s on every side, so the bun shows all round. Both colours are fixed
                // and the prop colour has no effect.
                blob(c,
                     Path().roundRect(m + 3 * s, m + 5 * s, w - 2 * m - 6 * s, h - 2 * m - 10 * s,
                                      6 * s),
                     hex(0xC8553D), 1.5f);
            });
        }
        case Prop::Skateboard: {
            float w = 60 * s + 2 * m, h = 20 * s + 2 * m;
            return make(w, h, {w / 2, m + 2}, [=](Canvas& c) {
                blob(c, Path().roundRect(m, m, w - 2 * m, 7 * s, 3.5f * s), col);
                // Wheels sit at a quarter and three quarters of the deck, x = 19 and 49 at s = 1,
                // with their lowest point on the bottom margin.
                for (float x : {0.25f, 0.75f})
                    blob(c, Path().ellipse(m + (w - 2 * m) * x, h - m - 5 * s, 5 * s, 5 * s),
                         hex(0xEEEEEE), 1.5f);
            });
        }
        case Prop::Broom: {
            float w = 30 * s + 2 * m, h = H * 0.55f + 2 * m;
            return make(w, h, {w / 2, m + 20 * s}, [=](Canvas& c) {
                blob(c, Path().rect(w / 2 - 2.5f * s, m, 5 * s, h - 2 * m - 24 * s), hex(0x9C6B3A));
                // The bristles start 4s above the handle's end to cover the joint, then flare to
                // the full width between the margins.
                blob(c,
                     Path().polygon({{w / 2 - 5 * s, h - m - 28 * s},
                                     {w / 2 + 5 * s, h - m - 28 * s},
                                     {w - m, h - m},
                                     {m, h - m}}),
                     hex(0xE8C26A));
            });
        }
        case Prop::Portal: {
            float w = 46 * s + 2 * m, h = 46 * s + 2 * m;
            return make(w, h, {w / 2, h - m - 4 * s}, [=](Canvas& c) {
                // The disc is filled between the two ring strokes, so the coloured ring covers the
                // disc's edge and 2 pixels of ink remain outside it at any scale.
                c.stroke(Path().ellipse(w / 2, h / 2 - 4 * s, 18 * s, 18 * s), 9 * s + 4, kInk);
                c.fill(Path().ellipse(w / 2, h / 2 - 4 * s, 18 * s, 18 * s), hex(0x2B0B4A));
                c.stroke(Path().ellipse(w / 2, h / 2 - 4 * s, 18 * s, 18 * s), 9 * s, col);
                c.stroke(Path().ellipse(w / 2, h / 2 - 4 * s, 9 * s, 9 * s), 3 * s, hex(0xE2B8FF));
            });
        }
        case Prop::Leash:
        case Prop::None:
            break;
    }
    // Props without art of their own still get a positive size and a callable routine that paints
    // nothing, since Catalog::add refuses a picture lacking either.
    return make(8, 8, {4, 4}, [](Canvas&) {});
}

}  // namespace cg
