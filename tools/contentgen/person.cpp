/*
 * Turns a Look into a jointed figure: part pictures added to a catalogue, and a rig that joins
 * them. buildPerson derives one Dims from the Look; the draw functions paint from it and the bones
 * take their joints from it, so a fraction changed in one place usually has a partner in the
 * other. The draw functions are handed over as callbacks that work on copies of Look and Dims.
 * Figures face right and y grows downwards, with the hip at -legLen. Bones are added parents
 * first, then the rig is rebuilt with its final drawing order.
 */
#include "tools/contentgen/person.hpp"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/props.hpp"
#include "tools/contentgen/style.hpp"

namespace cg {
namespace {

constexpr float kM = 4.f;     // margin inside a part drawing, room for the outline
constexpr float kPad = 10.f;  // clear border around every part picture

// Measures of one figure, shared by painting, picture sizes and joints. L is a length, T a
// thickness. hatH is the room kept above the skull, which also serves ears, fin and tall hair, so
// it can be non-zero without a hat.
struct Dims {
    float H, W, legLen, legT, thighL, shinL, torsoH, torsoW, armL, armT, headH, headW, hatH;
};

// For height 100, width 60 and legRatio 0.35: legLen 35, torsoH 28, torsoW 37.2, legT 10, thighL
// and shinL 14.5, armT 8.5, headH 100 - 35 - 25.2 = 39.8. The head formula counts 0.9 of the
// torso, so head and torso overlap by a tenth of torsoH.
Dims dimsOf(const Look& L) {
    Dims d{};
    d.H = L.height;
    d.W = L.width;
    d.legLen = L.height * L.legRatio;
    d.torsoH = L.height * 0.28f;
    d.torsoW = std::clamp(L.width * 0.62f, L.height * 0.2f, L.height * 0.6f);
    d.legT = std::max(7.f, std::min(d.torsoW * 0.36f, L.height * 0.1f));
    // The 0.6 legT taken off is the depth by which the shoe in drawShin reaches past shinL.
    d.thighL = d.shinL = std::max(4.f, (d.legLen - d.legT * 0.6f) / 2.f);
    d.armT = std::max(6.f, std::min(d.torsoW * 0.27f, L.height * 0.085f));
    d.armL = d.torsoH * 1.05f;
    d.headH = L.height - d.legLen - d.torsoH * 0.9f;
    // std::clamp needs its lower bound not to exceed the upper one. When torsoW sits at its floor
    // of 0.2 height, that means a width of at least about 0.17 of the height.
    d.headW = std::clamp(d.headH * (L.species == Species::Fish ? 1.25f : 1.02f), d.torsoW * 0.9f,
                         L.width * 1.05f);
    if (L.species == Species::Cat) d.headW = std::min(L.width * 1.1f, d.headH * 1.15f);
    // These shares must cover what drawHat paints above the skull. Hats left to the default, such
    // as Hood or Headband, reserve nothing here.
    switch (L.hat) {
        case Hat::TopHat:
            d.hatH = d.headH * 0.6f;
            break;
        case Hat::Witch:
            d.hatH = d.headH * 0.75f;
            break;
        case Hat::Chef:
            d.hatH = d.headH * 0.5f;
            break;
        case Hat::Sombrero:
            d.hatH = d.headH * 0.45f;
            break;
        case Hat::Crown:
        case Hat::Military:
        case Hat::Clown:
            d.hatH = d.headH * 0.3f;
            break;
        case Hat::Cap:
        case Hat::Beanie:
        case Hat::Police:
        case Hat::Helmet:
        case Hat::Cowboy:
        case Hat::Beret:
            d.hatH = d.headH * 0.15f;
            break;
        default:
            d.hatH = 0;
    }
    // Added to the hat's room, not merged with it. Ear tips rise 1.45 half-heights above the
    // head's centre, which is 0.225 headH above the skull, so 0.26 leaves space for the outline.
    if (L.species == Species::Cat) d.hatH += d.headH * 0.26f;  // ears
    // The fin's curve peaks about 0.16 headH above the skull, within this 0.2.
    if (L.species == Species::Fish) d.hatH += d.headH * 0.2f;  // fin
    // Hair and hat share the same room, so the larger need wins instead of the sum.
    if (L.hairStyle == Hair::Curly || L.hairStyle == Hair::Spiky || L.hairStyle == Hair::Mohawk ||
        L.hairStyle == Hair::Bun)
        d.hatH = std::max(d.hatH, d.headH * 0.22f);
    return d;
}

// --- parts -------------------------------------------------------------------

void drawTorso(Canvas& c, const Look& L, const Dims& d) {
    // Painted in layers, so later details cover earlier ones. Most sit right of the middle, around
    // 0.6 of the width, because the figure is turned to the right.
    float tw = d.torsoW, th = d.torsoH, x = kM, y = kM;
    Color top = L.skeleton ? hex(0x222222) : L.top;
    Path body;
    body.roundRect(x, y, tw, th, tw * 0.32f);
    // Joins the trunk's path so both are painted by a single blob call. The belly reaches 0.58 +
    // 0.5 = 1.08 torso widths, which is why buildPerson widens the picture to 1.2 for it.
    if (L.belly) body.ellipse(x + tw * 0.58f, y + th * 0.62f, tw * 0.5f, th * 0.4f);
    blob(c, body, top);
    if (L.stripes)
        for (float s : {0.36f, 0.56f})
            flat(c, Path().rect(x + 1, y + th * s, tw - 2, th * 0.08f), L.trim);
    if (L.apron)
        blob(c, Path().roundRect(x + tw * 0.25f, y + th * 0.25f, tw * 0.6f, th * 0.75f, 4), L.trim,
             1.5f);
    if (L.collar) {
        flat(c,
             Path().polygon(
                 {{x + tw * 0.3f, y}, {x + tw * 0.55f, y + th * 0.2f}, {x + tw * 0.5f, y}}),
             L.trim);
        flat(c,
             Path().polygon(
                 {{x + tw * 0.6f, y}, {x + tw * 0.58f, y + th * 0.2f}, {x + tw * 0.82f, y}}),
             L.trim);
    }
    if (L.tie)
        blob(c,
             Path().polygon({{x + tw * 0.56f, y + 2},
                             {x + tw * 0.64f, y + 2},
                             {x + tw * 0.68f, y + th * 0.6f},
                             {x + tw * 0.6f, y + th * 0.72f},
                             {x + tw * 0.52f, y + th * 0.6f}}),
             L.trim, 1.2f);
    if (L.bowtie) {
        float bx = x + tw * 0.6f, by = y + th * 0.08f, s = tw * 0.14f;
        blob(c,
             Path().polygon({{bx - s, by - s * 0.6f},
                             {bx + s, by + s * 0.6f},
                             {bx + s, by - s * 0.6f},
                             {bx - s, by + s * 0.6f}}),
             L.trim, 1.2f);
    }
    if (L.buttons)
        for (float s : {0.3f, 0.5f, 0.7f})
            flat(c, Path().ellipse(x + tw * 0.62f, y + th * s, 1.8f, 1.8f), L.trim);
    if (L.star)
        blob(c, star(x + tw * 0.58f, y + th * 0.42f, tw * 0.26f, tw * 0.11f, 5), L.trim, 1.5f);
    if (L.scarf) blob(c, Path().roundRect(x - 1, y - 1, tw + 2, th * 0.16f, 4), L.trim, 1.5f);
    if (L.skeleton)
        for (float s : {0.25f, 0.4f, 0.55f})
            line(c, Path().moveTo(x + tw * 0.25f, y + th * s).lineTo(x + tw * 0.85f, y + th * s),
                 2.5f, hex(0xF4F4F0));
    // Comes last so that the waistband covers the lower fifth of the apron, which runs down to the
    // torso's end. Skirts and dresses have a picture of their own instead.
    if (L.bottomStyle == Bottom::Pants || L.bottomStyle == Bottom::Shorts)
        blob(c, Path().roundRect(x, y + th * 0.8f, tw, th * 0.2f, 3), L.bottom, 1.5f);
}

void drawArm(Canvas& c, const Look& L, const Dims& d) {
    // This centre line is also the x of the arm's registration point in buildPerson; change both
    // together. The 0.68 armT leaves room for the hand, whose radius is 0.62 armT.
    float cx = kM + d.armT * 0.68f, t = d.armT, y = kM;
    Color skin = L.skeleton ? hex(0xF4F4F0) : L.skin;
    Color sleeve = L.skeleton ? hex(0x222222) : L.top;
    // A cat keeps its fur colour on the arm even when skeleton is set.
    if (L.species == Species::Cat) skin = L.skin;
    // Forearm, hand, then sleeve: the forearm starts at 0.4 of the arm and the sleeve ends at 0.6,
    // so the sleeve hides the forearm's upper end.
    blob(c, Path().roundRect(cx - t * 0.4f, y + d.armL * 0.4f, t * 0.8f, d.armL * 0.55f, t * 0.4f),
         skin);
    blob(c, Path().ellipse(cx, y + d.armL - t * 0.05f, t * 0.62f, t * 0.58f), skin);
    blob(c, Path().roundRect(cx - t * 0.5f, y, t, d.armL * 0.6f, t * 0.5f), sleeve);
}

void drawThigh(Canvas& c, const Look& L, const Dims& d) {
    // The drawing runs half a thickness past thighL, so thigh and shin overlap and the knee shows
    // no gap when it bends. Shorts count as covered here but as bare in drawShin.
    float t = d.legT;
    bool bare = L.bottomStyle == Bottom::Skirt || L.bottomStyle == Bottom::Dress;
    Color col = L.skeleton ? hex(0x222222) : (bare ? L.skin : L.bottom);
    blob(c, Path().roundRect(kM, kM, t, d.thighL + t * 0.5f, t * 0.5f), col);
}

void drawShin(Canvas& c, const Look& L, const Dims& d) {
    float t = d.legT;
    // Anything but long trousers leaves the shin bare, shorts included.
    bool bare = L.bottomStyle != Bottom::Pants;
    Color col = L.skeleton ? hex(0x222222) : (bare ? L.skin : L.bottom);
    blob(c, Path().roundRect(kM, kM, t, d.shinL + t * 0.3f, t * 0.5f), col);
    // The shoe starts 0.2 t above the shin's length and is 0.8 t high, so it ends 0.6 t below it,
    // the same 0.6 legT used for shinPH. Its toe points right, 1.75 t from the left edge of the
    // leg.
    float sy = kM + d.shinL - t * 0.2f;
    Path shoe;
    shoe.roundRect(kM - t * 0.15f, sy, t * 1.9f, t * 0.8f, t * 0.4f);
    blob(c, shoe, L.shoes);
    flat(c, Path().rect(kM - t * 0.1f, sy + t * 0.62f, t * 1.8f, t * 0.12f), shade(L.shoes, 0.6f));
}

void drawHair(Canvas& c, const Look& L, const Dims& d, float cx, float cy, bool back) {
    // Called twice by drawHead: with back true before the skull, for hair that hangs behind it,
    // and with back false after the face, for the cap of hair on top. (cx, cy) is the skull's
    // centre, and hw and hh are its half sizes.
    float hw = d.headW / 2, hh = d.headH / 2;
    Color h = L.hair;
    switch (L.hairStyle) {
        case Hair::Long:
            if (back)
                blob(c,
                     Path().roundRect(cx - hw * 1.08f, cy - hh * 1.02f, hw * 1.7f, hh * 2.1f,
                                      hw * 0.6f),
                     h);
            break;
        case Hair::Ponytail:
            if (back)
                blob(c, Path().ellipse(cx - hw * 1.05f, cy + hh * 0.1f, hw * 0.3f, hh * 0.6f), h);
            break;
        case Hair::Pigtails:
            if (back) {
                blob(c, Path().ellipse(cx - hw * 1.0f, cy + hh * 0.25f, hw * 0.28f, hh * 0.45f), h);
                blob(c, Path().ellipse(cx + hw * 0.95f, cy + hh * 0.3f, hw * 0.22f, hh * 0.4f), h);
            }
            break;
        case Hair::Bun:
            if (back)
                blob(c, Path().ellipse(cx - hw * 0.2f, cy - hh * 1.1f, hw * 0.42f, hh * 0.36f), h);
            break;
        case Hair::Curly:
            if (back)
                for (int i = 0; i < 7; ++i) {
                    // Seven curls from 1.05 pi (189 degrees) to 2 pi (360), 28.5 degrees apart. As
                    // y grows downwards, these angles run from the left side over the crown to the
                    // right.
                    float a = 3.14159f * (1.05f + i / 6.f * 0.95f);
                    blob(c,
                         Path().ellipse(cx + std::cos(a) * hw * 0.95f,
                                        cy + std::sin(a) * hh * 0.95f, hw * 0.38f, hh * 0.36f),
                         h);
                }
            break;
        default:
            break;
    }
    // The front pass starts here. Long, ponytail, pigtails, bun and curly have no case of their
    // own below and share the default cap.
    if (back) return;
    Path cap;
    switch (L.hairStyle) {
        case Hair::Bald:
            // Just a tuft at the rear side of the head; returning here skips the cap.
            blob(c, Path().ellipse(cx - hw * 0.8f, cy - hh * 0.05f, hw * 0.2f, hh * 0.22f), h,
                 1.5f);
            return;
        case Hair::Spiky: {
            // A zigzag over the crown: even steps reach out 1.45 half sizes and odd ones 1.0,
            // giving tips at 180, 240, 300 and 360 degrees with three notches between. The two
            // points after the loop bring the outline back across the forehead.
            std::vector<Vec> pts{{cx - hw * 1.02f, cy - hh * 0.05f}};
            for (int i = 0; i <= 6; ++i) {
                float a = 3.14159f * (1.0f + i / 6.f);
                float r = i % 2 ? 1.0f : 1.45f;
                pts.push_back({cx + std::cos(a) * hw * r, cy + std::sin(a) * hh * r * 0.95f});
            }
            pts.push_back({cx + hw * 0.9f, cy - hh * 0.35f});
            pts.push_back({cx, cy - hh * 0.55f});
            cap.polygon(pts);
            break;
        }
        case Hair::Mohawk:
            cap.moveTo(cx - hw * 0.5f, cy - hh * 0.8f)
                .quadTo(cx - hw * 0.2f, cy - hh * 1.7f, cx + hw * 0.45f, cy - hh * 1.35f);
            cap.quadTo(cx + hw * 0.3f, cy - hh * 1.0f, cx + hw * 0.2f, cy - hh * 0.85f).close();
            break;
        default:
            // The cubic goes from the left temple over the crown to the right side; the two quads
            // return along the hairline, higher on the right so that the face stays free.
            cap.moveTo(cx - hw * 1.04f, cy + hh * 0.1f);
            cap.cubicTo(cx - hw * 1.1f, cy - hh * 1.35f, cx + hw * 0.9f, cy - hh * 1.45f,
                        cx + hw * 1.03f, cy - hh * 0.25f);
            cap.quadTo(cx + hw * 0.35f, cy - hh * 0.72f, cx - hw * 0.3f, cy - hh * 0.45f);
            cap.quadTo(cx - hw * 0.62f, cy - hh * 0.3f, cx - hw * 0.7f, cy + hh * 0.1f).close();
            break;
    }
    blob(c, cap, h);
}

void drawHat(Canvas& c, const Look& L, const Dims& d, float cx, float cy) {
    // top is the y of the skull's highest point, and smaller values lie above it. Shapes that use
    // d.hatH rise by at most that amount plus their outline, so the room set in dimsOf and the
    // shapes here must change together.
    float hw = d.headW / 2, hh = d.headH / 2, top = cy - hh;
    Color k = L.hatColor;
    switch (L.hat) {
        case Hat::Cap:
            blob(c,
                 Path()
                     .moveTo(cx - hw * 0.95f, top + hh * 0.5f)
                     .cubicTo(cx - hw, top - hh * 0.35f, cx + hw, top - hh * 0.35f, cx + hw * 0.95f,
                              top + hh * 0.5f)
                     .close(),
                 k);
            blob(c, Path().roundRect(cx + hw * 0.3f, top + hh * 0.38f, hw * 1.1f, hh * 0.18f, 3),
                 shade(k, 0.8f));
            break;
        case Hat::TopHat:
            // Starts 2 below the reserved height to leave space for the outline. The brim is
            // painted last, over the foot of the crown.
            blob(c, Path().rect(cx - hw * 0.6f, top - d.hatH + 2, hw * 1.2f, d.hatH + hh * 0.2f),
                 k);
            flat(c, Path().rect(cx - hw * 0.6f, top - hh * 0.1f, hw * 1.2f, hh * 0.16f), L.trim);
            blob(c, Path().roundRect(cx - hw * 1.05f, top + hh * 0.12f, hw * 2.1f, hh * 0.18f, 3),
                 k);
            break;
        case Hat::Beanie:
            blob(c,
                 Path()
                     .moveTo(cx - hw, top + hh * 0.55f)
                     .cubicTo(cx - hw, top - hh * 0.5f, cx + hw, top - hh * 0.5f, cx + hw,
                              top + hh * 0.55f)
                     .close(),
                 k);
            blob(c, Path().roundRect(cx - hw * 1.03f, top + hh * 0.35f, hw * 2.06f, hh * 0.25f, 4),
                 L.trim);
            blob(c, Path().ellipse(cx, top - hh * 0.25f, hw * 0.2f, hw * 0.2f), L.trim);
            break;
        case Hat::Police:
        case Hat::Military:
            // One shape for both hats; the height comes from hatH. With headH 40 it is 6 for
            // Police and 12 for Military, so the front edge rises 4.8 or 9.6 above the skull.
            blob(c,
                 Path()
                     .moveTo(cx - hw * 0.9f, top + hh * 0.5f)
                     .lineTo(cx - hw * 1.1f, top - d.hatH * 0.7f)
                     .lineTo(cx + hw * 1.15f, top - d.hatH * 0.8f)
                     .lineTo(cx + hw * 0.95f, top + hh * 0.5f)
                     .close(),
                 k);
            blob(c, Path().roundRect(cx - hw * 0.92f, top + hh * 0.3f, hw * 1.9f, hh * 0.22f, 2),
                 shade(k, 0.6f), 1.5f);
            blob(c, Path().roundRect(cx + hw * 0.35f, top + hh * 0.45f, hw * 0.9f, hh * 0.14f, 3),
                 hex(0x1A1A1A), 1.5f);
            blob(c, star(cx + hw * 0.3f, top, hw * 0.2f, hw * 0.09f, 5), hex(0xF5C542), 1.2f);
            break;
        case Hat::Sombrero:
            // The widest hat: the brim spans two half widths to each side, which is the reason for
            // the wider head picture in buildPerson.
            blob(c, Path().ellipse(cx, top + hh * 0.35f, hw * 2.0f, hh * 0.28f), k);
            blob(c,
                 Path()
                     .moveTo(cx - hw * 0.6f, top + hh * 0.35f)
                     .cubicTo(cx - hw * 0.5f, top - d.hatH, cx + hw * 0.5f, top - d.hatH,
                              cx + hw * 0.6f, top + hh * 0.35f)
                     .close(),
                 k);
            flat(c, Path().rect(cx - hw * 0.58f, top + hh * 0.05f, hw * 1.16f, hh * 0.14f), L.trim);
            break;
        case Hat::Crown:
            blob(c,
                 Path().polygon({{cx - hw * 0.7f, top + hh * 0.35f},
                                 {cx - hw * 0.75f, top - d.hatH * 0.8f},
                                 {cx - hw * 0.35f, top - d.hatH * 0.2f},
                                 {cx, top - d.hatH},
                                 {cx + hw * 0.35f, top - d.hatH * 0.2f},
                                 {cx + hw * 0.75f, top - d.hatH * 0.8f},
                                 {cx + hw * 0.7f, top + hh * 0.35f}}),
                 hex(0xF5C542));
            blob(c, Path().ellipse(cx, top, hw * 0.13f, hw * 0.13f), hex(0xE74C8B), 1.2f);
            break;
        case Hat::Witch:
            blob(c,
                 Path()
                     .moveTo(cx - hw * 0.75f, top + hh * 0.3f)
                     .lineTo(cx - hw * 0.1f, top - d.hatH)
                     .lineTo(cx + hw * 0.75f, top + hh * 0.3f)
                     .close(),
                 k);
            blob(c, Path().ellipse(cx, top + hh * 0.32f, hw * 1.4f, hh * 0.15f), k);
            break;
        case Hat::Chef:
            // Each puff is centred 0.55 hatH up with a radius of 0.45, so its top meets hatH
            // exactly. The band follows, to cover the lower ends of the puffs.
            for (float ox : {-0.5f, 0.f, 0.5f})
                blob(c,
                     Path().ellipse(cx + hw * ox, top - d.hatH * 0.55f, hw * 0.45f, d.hatH * 0.45f),
                     hex(0xFFFFFF));
            blob(c,
                 Path().rect(cx - hw * 0.75f, top - d.hatH * 0.3f, hw * 1.5f,
                             d.hatH * 0.3f + hh * 0.3f),
                 hex(0xFFFFFF));
            break;
        case Hat::Helmet:
            // The control points lie 0.5 hh above the skull, but a cubic goes about three quarters
            // of the way towards them. The dome therefore ends near 0.2 hh, or 0.1 headH, within
            // the 0.15 reserved in dimsOf.
            blob(c,
                 Path()
                     .moveTo(cx - hw * 1.05f, top + hh * 0.8f)
                     .cubicTo(cx - hw * 1.1f, top - hh * 0.5f, cx + hw * 1.1f, top - hh * 0.5f,
                              cx + hw * 1.05f, top + hh * 0.6f)
                     .close(),
                 k);
            flat(c, Path().rect(cx - hw * 0.08f, top - hh * 0.15f, hw * 0.16f, hh * 0.8f), L.trim);
            break;
        case Hat::Cowboy:
            blob(c,
                 Path()
                     .moveTo(cx - hw * 1.4f, top + hh * 0.2f)
                     .quadTo(cx, top + hh * 0.7f, cx + hw * 1.4f, top + hh * 0.2f)
                     .quadTo(cx, top + hh * 0.45f, cx - hw * 1.4f, top + hh * 0.2f)
                     .close(),
                 k);
            blob(c,
                 Path()
                     .moveTo(cx - hw * 0.7f, top + hh * 0.35f)
                     .cubicTo(cx - hw * 0.7f, top - hh * 0.45f, cx + hw * 0.7f, top - hh * 0.45f,
                              cx + hw * 0.7f, top + hh * 0.35f)
                     .close(),
                 k);
            break;
        case Hat::Headband:
            blob(c, Path().roundRect(cx - hw * 1.0f, top + hh * 0.45f, hw * 2.0f, hh * 0.2f, 3), k,
                 1.5f);
            break;
        case Hat::Bow:
            // The two loops mirror each other about cx + 0.15 hw, where their points cross by 0.1
            // hw; the knot painted afterwards hides the crossing.
            blob(c,
                 Path().polygon({{cx - hw * 0.6f, top - hh * 0.1f},
                                 {cx + hw * 0.2f, top + hh * 0.3f},
                                 {cx - hw * 0.6f, top + hh * 0.6f}}),
                 k, 1.5f);
            blob(c,
                 Path().polygon({{cx + hw * 0.9f, top - hh * 0.1f},
                                 {cx + hw * 0.1f, top + hh * 0.3f},
                                 {cx + hw * 0.9f, top + hh * 0.6f}}),
                 k, 1.5f);
            blob(c, Path().ellipse(cx + hw * 0.15f, top + hh * 0.28f, hw * 0.15f, hw * 0.15f), k,
                 1.5f);
            break;
        case Hat::Beret:
            blob(c, Path().ellipse(cx - hw * 0.1f, top + hh * 0.15f, hw * 1.05f, hh * 0.32f), k);
            break;
        case Hat::Hood:
            // An open crescent round the back and top of the head that leaves the face free. It
            // passes below the chin, so buildPerson adds height for it as it does for a beard.
            blob(c,
                 Path()
                     .moveTo(cx + hw * 0.5f, cy + hh * 1.05f)
                     .cubicTo(cx - hw * 1.9f, cy + hh * 1.2f, cx - hw * 1.3f, top - hh * 0.7f,
                              cx + hw * 0.9f, top + hh * 0.05f)
                     .quadTo(cx - hw * 0.2f, top + hh * 0.4f, cx - hw * 0.45f, cy + hh * 0.2f)
                     .quadTo(cx - hw * 0.3f, cy + hh * 0.8f, cx + hw * 0.5f, cy + hh * 1.05f)
                     .close(),
                 k);
            break;
        case Hat::Clown:
            blob(c,
                 Path()
                     .moveTo(cx - hw * 0.45f, top + hh * 0.25f)
                     .lineTo(cx + hw * 0.05f, top - d.hatH)
                     .lineTo(cx + hw * 0.45f, top + hh * 0.2f)
                     .close(),
                 k);
            blob(c, Path().ellipse(cx + hw * 0.05f, top - d.hatH, hw * 0.14f, hw * 0.14f), L.trim,
                 1.5f);
            break;
        case Hat::Mask:
            blob(c,
                 Path().roundRect(cx - hw * 0.2f, cy - hh * 0.25f, hw * 1.2f, hh * 0.35f,
                                  hh * 0.15f),
                 k, 1.5f);
            break;
        case Hat::None:
            break;
    }
}

void drawFace(Canvas& c, const Look& L, const Dims& d, float cx, float cy) {
    // Features are placed right of the skull's centre to turn the face right. The eye radius has a
    // floor of 2.2 so that small heads keep visible eyes: a human headW of 40 gives 4.4, while 15
    // would give 1.65 and is raised.
    float hw = d.headW / 2, hh = d.headH / 2;
    float er = std::max(2.2f, d.headW * (L.species == Species::Human ? 0.11f : 0.14f));
    float ey = cy - hh * (L.species == Species::Fish ? 0.2f : 0.02f);
    float ex0 = cx + hw * 0.05f, ex1 = cx + hw * (L.species == Species::Fish ? 0.55f : 0.48f);
    if (L.hat == Hat::Mask) ex0 += 0, ey -= 0;
    eye(c, ex0, ey, er);
    eye(c, ex1, ey, er * 0.95f);
    if (L.glasses) {
        for (float ex : {ex0, ex1})
            c.stroke(Path().ellipse(ex, ey, er * 1.35f, er * 1.25f), 1.6f, kInk);
        line(c, Path().moveTo(ex0 + er * 1.3f, ey).lineTo(ex1 - er * 1.3f, ey), 1.6f);
    }
    // Mouth centre and half width. The cat and fish branches move the centre, and the mustache,
    // teeth and mood code below all rely on the final values, so species features must come first.
    float my = cy + hh * 0.42f, mx = cx + hw * 0.3f, mw = hw * 0.32f;
    if (L.species == Species::Cat) {
        flat(c, Path().ellipse(cx + hw * 0.32f, cy + hh * 0.38f, hw * 0.42f, hh * 0.3f),
             hex(0xF4F4F8));
        blob(c, Path().ellipse(cx + hw * 0.3f, cy + hh * 0.2f, hw * 0.1f, hh * 0.07f),
             hex(0xF28CB0), 1.2f);
        if (L.whiskers)
            for (float wy : {-0.05f, 0.08f}) {
                line(c,
                     Path()
                         .moveTo(cx + hw * 0.62f, cy + hh * (0.3f + wy))
                         .lineTo(cx + hw * 1.05f, cy + hh * (0.22f + wy * 2)),
                     1.2f);
                line(c,
                     Path()
                         .moveTo(cx - hw * 0.05f, cy + hh * (0.3f + wy))
                         .lineTo(cx - hw * 0.4f, cy + hh * (0.22f + wy * 2)),
                     1.2f);
            }
        my = cy + hh * 0.45f;
    } else if (L.species == Species::Fish) {
        blob(c, Path().ellipse(cx + hw * 0.98f, cy + hh * 0.3f, hw * 0.12f, hh * 0.16f),
             hex(0xF27A9B), 1.5f);
        line(c,
             Path()
                 .moveTo(cx - hw * 0.4f, cy - hh * 0.3f)
                 .quadTo(cx - hw * 0.2f, cy + hh * 0.2f, cx - hw * 0.45f, cy + hh * 0.6f),
             1.8f);
        my = cy + hh * 0.55f;
        mx = cx + hw * 0.6f;
    } else {
        blob(c, Path().ellipse(cx + hw * 0.56f, cy + hh * 0.16f, hw * 0.12f, hh * 0.1f),
             L.hat == Hat::Clown ? hex(0xE02020) : shade(L.skin, 0.92f), 1.4f);
        // A larger circle in the same red goes over the small nose and its outline.
        if (L.hat == Hat::Clown)
            c.fill(Path().ellipse(cx + hw * 0.56f, cy + hh * 0.16f, hw * 0.2f, hw * 0.2f),
                   hex(0xE02020));
    }
    if (L.blush) {
        flat(c, Path().ellipse(ex0 - er * 0.2f, ey + er * 1.7f, er * 0.8f, er * 0.45f),
             hex(0xF59AA8, 0.7f));
        flat(c, Path().ellipse(ex1 + er * 0.5f, ey + er * 1.7f, er * 0.6f, er * 0.4f),
             hex(0xF59AA8, 0.7f));
    }
    // Beard, then mustache, then mouth: each is painted over the one before, so the mouth stays
    // visible on a bearded face.
    if (L.beard)
        blob(c,
             Path()
                 .moveTo(cx - hw * 0.7f, cy + hh * 0.05f)
                 .cubicTo(cx - hw * 0.6f, cy + hh * 1.45f, cx + hw * 0.9f, cy + hh * 1.4f,
                          cx + hw * 0.95f, cy + hh * 0.2f)
                 .quadTo(cx + hw * 0.4f, cy + hh * 0.75f, cx - hw * 0.7f, cy + hh * 0.05f)
                 .close(),
             L.hair);
    if (L.mustache)
        blob(c,
             Path()
                 .moveTo(mx - mw * 1.1f, my - hh * 0.05f)
                 .quadTo(mx, my - hh * 0.3f, mx + mw * 1.2f, my - hh * 0.05f)
                 .quadTo(mx, my - hh * 0.12f, mx - mw * 1.1f, my - hh * 0.05f)
                 .close(),
             L.hair, 1.5f);
    if (L.skeleton) {
        // Four short strokes at -1, -0.4, 0.2 and 0.8 half widths from the mouth's centre, as
        // teeth.
        for (int i = 0; i < 4; ++i)
            line(c,
                 Path()
                     .moveTo(mx - mw + i * mw * 0.6f, my - 2)
                     .lineTo(mx - mw + i * mw * 0.6f, my + 3),
                 1.4f);
    }
    // 1 is an open smile, 2 a nearly straight mouth, 3 a frown with brows; other values, 0
    // included, give a closed smile.
    switch (L.mood) {
        case 1:
            blob(c,
                 Path()
                     .moveTo(mx - mw, my - hh * 0.08f)
                     .quadTo(mx, my - hh * 0.02f, mx + mw, my - hh * 0.1f)
                     .quadTo(mx + mw * 0.3f, my + hh * 0.35f, mx - mw, my - hh * 0.08f)
                     .close(),
                 hex(0x8E2B2B), 1.4f);
            break;
        case 2:
            line(c, Path().moveTo(mx - mw * 0.7f, my).lineTo(mx + mw * 0.7f, my - hh * 0.02f),
                 1.8f);
            break;
        case 3:
            line(c,
                 Path()
                     .moveTo(mx - mw * 0.8f, my + hh * 0.06f)
                     .quadTo(mx, my - hh * 0.1f, mx + mw * 0.8f, my + hh * 0.06f),
                 1.8f);
            // The left brow falls to the right and the right brow falls to the left, so they slope
            // down towards each other.
            line(c, Path().moveTo(ex0 - er, ey - er * 1.4f).lineTo(ex0 + er, ey - er * 1.0f), 1.8f);
            line(c, Path().moveTo(ex1 - er, ey - er * 1.0f).lineTo(ex1 + er, ey - er * 1.4f), 1.8f);
            break;
        default:
            line(c,
                 Path()
                     .moveTo(mx - mw, my - hh * 0.06f)
                     .quadTo(mx, my + hh * 0.18f, mx + mw, my - hh * 0.1f),
                 1.8f);
    }
}

void drawHead(Canvas& c, const Look& L, const Dims& d, float cx, float cy) {
    // Layers from back to front: rear hair, ears or fin, skull, face, front hair, hat. The skull
    // hides the roots of whatever was painted before it, and the hat covers the hair.
    float hw = d.headW / 2, hh = d.headH / 2;
    Color skin = L.skeleton ? hex(0xF4F4F0) : L.skin;
    drawHair(c, L, d, cx, cy, true);
    if (L.species == Species::Cat) {
        for (float side : {-1.f, 1.f}) {
            // The ears stand at -0.45 and +0.65 half widths; the 0.1 shift follows the turn of the
            // head to the right.
            float ex = cx + side * hw * 0.55f + hw * 0.1f;
            blob(c,
                 Path().polygon({{ex - hw * 0.35f, cy - hh * 0.6f},
                                 {ex + side * hw * 0.12f, cy - hh * 1.45f},
                                 {ex + hw * 0.35f, cy - hh * 0.6f}}),
                 skin);
            flat(c,
                 Path().polygon({{ex - hw * 0.17f, cy - hh * 0.7f},
                                 {ex + side * hw * 0.1f, cy - hh * 1.2f},
                                 {ex + hw * 0.17f, cy - hh * 0.7f}}),
                 hex(0xF28CB0));
        }
        blob(c, Path().ellipse(cx, cy, hw, hh), skin);
    } else if (L.species == Species::Fish) {
        blob(c,
             Path()
                 .moveTo(cx - hw * 0.5f, cy - hh * 0.8f)
                 .quadTo(cx - hw * 0.2f, cy - hh * 1.5f, cx + hw * 0.45f, cy - hh * 1.25f)
                 .quadTo(cx + hw * 0.1f, cy - hh * 0.9f, cx + hw * 0.2f, cy - hh * 0.7f)
                 .close(),
             L.trim);
        blob(c, Path().ellipse(cx, cy, hw, hh), skin);
        flat(c, Path().ellipse(cx - hw * 0.1f, cy + hh * 0.45f, hw * 0.6f, hh * 0.35f),
             shade(skin, 1.15f));
    } else {
        // The ear goes under the skull and reaches 1.02 half widths to the left, so little more
        // than its rim shows.
        blob(c, Path().ellipse(cx - hw * 0.82f, cy + hh * 0.08f, hw * 0.2f, hh * 0.24f), skin);
        blob(c, Path().ellipse(cx, cy, hw, hh), skin);
    }
    drawFace(c, L, d, cx, cy);
    // Cats and fish get no cap of hair, though rear hair is drawn for them as well if their Look
    // sets such a style.
    if (L.species == Species::Human) drawHair(c, L, d, cx, cy, false);
    drawHat(c, L, d, cx, cy);
}

void drawSkirt(Canvas& c, const Look& L, const Dims& d, float w, float h) {
    // w and h are the picture's size without the kPad border, so the margins are taken off here to
    // get the cloth's length.
    float cx = w / 2, top = kM, len = h - 2 * kM;
    Color col = L.bottom;
    Path p;
    p.moveTo(cx - d.torsoW * 0.45f, top).lineTo(cx + d.torsoW * 0.45f, top);
    p.quadTo(cx + d.torsoW * 0.7f, top + len * 0.6f, cx + d.torsoW * 0.8f, top + len);
    // The hem's control point lies at 1.08 of the length, so the curve sags to 1.04 at its middle.
    // That extra 0.04 has to fit into the lower margin.
    p.quadTo(cx, top + len * 1.08f, cx - d.torsoW * 0.8f, top + len);
    p.quadTo(cx - d.torsoW * 0.7f, top + len * 0.6f, cx - d.torsoW * 0.45f, top).close();
    blob(c, p, col);
    if (L.stripes || L.bottomStyle == Bottom::Dress)
        flat(c, Path().rect(cx - d.torsoW * 0.72f, top + len * 0.78f, d.torsoW * 1.44f, len * 0.1f),
             L.trim);
}

}  // namespace

HumanRig buildPerson(const Look& L, Catalog& cat, const std::string& atlas) {
    // Adds the figure's pictures to the catalogue as it goes, under names that start with the
    // Look's key. The key must therefore differ between figures that share a catalogue.
    const Dims d = dimsOf(L);
    HumanRig h;
    h.height = d.H;
    h.legLen = d.legLen;
    h.torsoH = d.torsoH;
    h.torsoW = d.torsoW;
    h.armL = d.armL;
    const std::string k = L.key + "_";
    // Every part picture gets a clear border so strokes near its frame are never cut.
    auto pic = [&](const std::string& part, float w, float hgt, std::function<void(Canvas&)> fn) {
        // The stored size includes the border on all sides, so a part of 40 by 50 becomes 60 by
        // 70. The callback shifts the canvas by the same kPad, which lets the draw functions
        // ignore the border.
        cat.add({k + part,
                 atlas,
                 int(std::ceil(w + 2 * kPad)),
                 int(std::ceil(hgt + 2 * kPad)),
                 {0.f, 1.f},
                 {},
                 false,
                 [fn](Canvas& c) {
                     c.translate(kPad, kPad);
                     fn(c);
                 }});
    };
    // Picture sizes; each registration point is the joint, measured from the top-left.
    const float torsoPW = d.torsoW * (L.belly ? 1.2f : 1.f) + 2 * kM, torsoPH = d.torsoH + 2 * kM;
    // The callback can run after this function has returned, so [=] matters: it copies the Look
    // behind the reference L as well as d.
    pic("torso", torsoPW, torsoPH, [=](Canvas& c) { drawTorso(c, L, d); });
    // 1.36 armT is twice the 0.68 used as centre line in drawArm. The extra height holds the hand,
    // which ends 0.53 armT below the arm's length.
    const float armPW = d.armT * 1.36f + 2 * kM, armPH = d.armL + d.armT * 0.6f + 2 * kM;
    pic("arm", armPW, armPH, [=](Canvas& c) { drawArm(c, L, d); });
    const float thighPW = d.legT + 2 * kM, thighPH = d.thighL + d.legT * 0.5f + 2 * kM;
    pic("thigh", thighPW, thighPH, [=](Canvas& c) { drawThigh(c, L, d); });
    // Wider than the leg to hold the shoe, whose toe ends 1.75 legT from the leg's left edge.
    const float shinPW = d.legT * 1.9f + 2 * kM, shinPH = d.shinL + d.legT * 0.6f + 2 * kM;
    pic("shin", shinPW, shinPH, [=](Canvas& c) { drawShin(c, L, d); });
    // With the centre shifted left below, 1.5 head widths leave 1.4 half widths on the left and
    // 1.6 on the right, besides the margins. That just fits the witch's brim, 1.4 to each side.
    float headPW = d.headW * 1.5f + 2 * kM;
    // 2.1 head widths less the centre's shift leave exactly two half widths on the left, the reach
    // of the sombrero's brim.
    if (L.hat == Hat::Sombrero) headPW = d.headW * 2.1f + 2 * kM;
    if (L.hat == Hat::Cowboy) headPW = d.headW * 1.5f + 2 * kM;
    if (L.hairStyle == Hair::Curly || L.hairStyle == Hair::Long) headPW = d.headW * 1.55f + 2 * kM;
    const float beardH = (L.beard || L.hat == Hat::Hood) ? d.headH * 0.25f : 0.f;
    const float headPH = d.headH + d.hatH + beardH + 2 * kM + d.headH * 0.05f;
    // Skull centre inside the head picture. With headW and headH 40 and no hat: hcx = 68 / 2 - 2 =
    // 32 and hcy = 4 + 20.8 = 24.8, so the skull's top is at 4.8. Larger hatH moves the skull down
    // by that amount.
    const float hcx = headPW / 2 - d.headW * 0.05f, hcy = kM + d.hatH + d.headH * 0.52f;
    pic("head", headPW, headPH, [=](Canvas& c) { drawHead(c, L, d, hcx, hcy); });

    // A first version of the rig, with z 0 throughout. The indices returned by add are kept in h
    // and have to stay valid after the rebuild at the end.
    Rig& r = h.rig;
    // Middle of the torso drawing, used as the x of its registration point. The y is 0.9 of
    // torsoH, so the hip lies a little above the torso's lower edge and the torso's top is 0.9
    // torsoH above the hip.
    const float tx = kM + d.torsoW / 2;
    if (L.cape) {
        // Long enough to hang from the neck over most of the legs. Half of cw is 0.65 torsoW + kM,
        // the x of the cape's registration point below.
        const float cw = d.torsoW * 1.3f + 2 * kM, ch = d.torsoH + d.legLen * 0.8f + 2 * kM;
        Color cc = L.capeColor;
        pic("cape", cw, ch, [=](Canvas& c) {
            blob(c,
                 Path()
                     .moveTo(cw * 0.3f, kM)
                     .lineTo(cw * 0.7f, kM)
                     .quadTo(cw - kM, ch * 0.6f, cw - kM, ch - kM)
                     .quadTo(cw / 2, ch - kM * 3, kM, ch - kM)
                     .quadTo(kM, ch * 0.6f, cw * 0.3f, kM)
                     .close(),
                 cc);
        });
    }
    // This picture and the tail bone further down have separate conditions, here Cat or Fish and
    // there anything but Human. A new species has to satisfy both or neither.
    if (L.species == Species::Cat || L.species == Species::Fish) {
        const float tw = d.torsoW * 0.9f + 2 * kM, th = d.legLen * 0.9f + 2 * kM;
        Color fur = L.skin, tip = L.species == Species::Fish ? L.trim : shade(L.skin, 0.75f);
        bool fish = L.species == Species::Fish;
        pic("tail", tw, th, [=](Canvas& c) {
            if (fish) {
                blob(c,
                     Path()
                         .moveTo(tw - kM, kM + th * 0.15f)
                         .quadTo(tw * 0.5f, th * 0.3f, kM, kM)
                         .quadTo(tw * 0.3f, th * 0.45f, kM, th * 0.7f)
                         .quadTo(tw * 0.5f, th * 0.5f, tw - kM, th * 0.35f)
                         .close(),
                     tip);
            } else {
                Path t;
                // The cat's tail starts at (tw - kM, kM + 3), which equals the registration point
                // of the tail bone, so it swings about its root.
                t.moveTo(tw - kM, kM + 3)
                    .cubicTo(tw * 0.3f, kM + 4, tw * 0.2f, th * 0.5f, kM + 4, th - kM - 6);
                // The outline is made by stroking twice: ink 5 wider, then fur on top, which
                // leaves 2.5 of ink on each side. The tip is painted over the open end of the
                // curve.
                c.stroke(t, d.legT * 0.75f + 5, kInk, false);
                c.stroke(t, d.legT * 0.75f, fur, false);
                blob(c, Path().ellipse(kM + 5, th - kM - 6, d.legT * 0.45f, d.legT * 0.45f), tip);
            }
        });
    }
    // Back limbs first, then the body, the front limbs and the head on top.
    h.torso = r.add(k + "torso", "", {0, -d.legLen}, {tx, kM + d.torsoH * 0.9f}, 0);
    if (L.cape)
        h.cape = r.add(k + "cape", k + "torso", {-d.torsoW * 0.1f, -d.torsoH * 0.88f},
                       {d.torsoW * 0.65f + kM, kM}, 0);
    // Arms turn about a point 0.5 armT below their top, so this places the sleeve's top 0.05 armT
    // under the torso's top. For torsoH 28 and armT 8.5 the shoulder is at -20.5.
    const float shoulderY = -d.torsoH * 0.9f + d.armT * 0.55f;
    if (L.species != Species::Human)
        h.tail = r.add(k + "tail", k + "torso", {-d.torsoW * 0.35f, -d.torsoH * 0.1f},
                       {d.torsoW * 0.9f + kM, kM + 3}, 0);
    // No picture is added under the "copy" names: the rear limbs reuse the drawings of the front
    // ones. The rear limbs sit left of the hip's middle and the front limbs right of it, which
    // gives the figure depth.
    h.armB = r.add(k + "armcopy", k + "torso", {-d.torsoW * 0.22f, shoulderY},
                   {kM + d.armT * 0.68f, kM + d.armT * 0.5f}, 0);
    h.thighB = r.add(k + "thighcopy", k + "torso", {-d.torsoW * 0.16f, 0},
                     {kM + d.legT / 2, kM + d.legT * 0.4f}, 0);
    // Joints are offsets from the parent's registration point, so the knee is thighL straight
    // below the hip and the shin follows the thigh.
    h.shinB = r.add(k + "shincopy", k + "thighcopy", {0, d.thighL},
                    {kM + d.legT / 2, kM + d.legT * 0.35f}, 0);
    h.thighF = r.add(k + "thigh", k + "torso", {d.torsoW * 0.18f, 0},
                     {kM + d.legT / 2, kM + d.legT * 0.4f}, 0);
    h.shinF =
        r.add(k + "shin", k + "thigh", {0, d.thighL}, {kM + d.legT / 2, kM + d.legT * 0.35f}, 0);
    if (L.bottomStyle == Bottom::Skirt || L.bottomStyle == Bottom::Dress) {
        // A dress covers 0.6 of the leg and a skirt 0.4: for legLen 35 that is 21 or 14, plus the
        // margins.
        const float sw = d.torsoW * 1.7f + 2 * kM,
                    sh = d.legLen * (L.bottomStyle == Bottom::Dress ? 0.6f : 0.4f) + 2 * kM;
        pic("skirt", sw, sh, [=](Canvas& c) { drawSkirt(c, L, d, sw, sh); });
        h.skirt = r.add(k + "skirt", k + "torso", {0, -d.torsoH * 0.12f}, {sw / 2, kM}, 0);
    }
    // The head turns about a point 0.42 headH below its centre, slightly above the chin, so it
    // overlaps the torso. With the figures given at dimsOf the skull's top lands near 96 of the
    // height of 100.
    h.head = r.add(k + "head", k + "torso", {d.torsoW * 0.05f, -d.torsoH * 0.86f},
                   {hcx - d.headW * 0.02f, hcy + d.headH * 0.42f}, 0);
    h.armF = r.add(k + "arm", k + "torso", {d.torsoW * 0.25f, shoulderY},
                   {kM + d.armT * 0.68f, kM + d.armT * 0.5f}, 0);
    if (L.prop != Prop::None) {
        PropArt art = propArt(L.prop, L.propColor, d.H);
        pic("prop", float(art.w), float(art.h), art.draw);
        // Hung on the front arm so that it moves with the hand. The joint is 0.45 armT below the
        // hand's centre, still inside the hand's radius of 0.58 armT.
        h.prop = r.add(k + "prop", k + "arm", {0, d.armL - d.armT * 0.1f}, art.grip, 0);
    }
    // Drawing order, back to front.
    std::vector<int> order;
    // Optional bones that were not added must hold a negative index, which this test drops.
    for (int b : {h.cape, h.tail, h.armB, h.thighB, h.shinB, h.torso})
        if (b >= 0) order.push_back(b);
    bool dress = L.bottomStyle == Bottom::Dress;
    // A skirt goes behind the front leg, while a dress is painted after it and covers both legs.
    // The head and front arm follow in either case.
    if (h.skirt >= 0 && !dress) order.push_back(h.skirt);
    order.push_back(h.thighF);
    order.push_back(h.shinF);
    if (h.skirt >= 0 && dress) order.push_back(h.skirt);
    order.push_back(h.head);
    order.push_back(h.armF);
    if (h.prop >= 0) order.push_back(h.prop);
    // Rebuilds the rig with real z values. Bones are copied in their old sequence, so the indices
    // stored in h still fit. The lambda finishes reading r, which refers to h.rig, before the
    // result is assigned to it.
    h.rig = [&] {
        Rig out;
        for (size_t i = 0; i < r.bones().size(); ++i) {
            const Bone& b = r.bones()[i];
            // z is the bone's place in order, so each bone must be listed there once; one left out
            // would get order.size(). For a human in trousers without extras, the torso is bone 0
            // but gets z 3, after the rear arm, thigh and shin.
            int zi = int(std::find(order.begin(), order.end(), int(i)) - order.begin());
            // Registration points were measured without the border, so kPad is added here once for
            // all parts. Joints are distances between such points and need no shift.
            out.add(b.part, b.parent < 0 ? "" : r.bones()[b.parent].part, b.joint,
                    b.reg + Vec{kPad, kPad}, zi);
        }
        return out;
    }();
    return h;
}

}  // namespace cg
