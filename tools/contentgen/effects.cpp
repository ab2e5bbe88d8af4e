// Effect pictures for the small effect templates ("fx..."), and the explosion clips:
// short bursts that play once and leave nothing behind.
#include <cmath>

#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"

namespace cg {
namespace {

constexpr float kTau = 6.2831853f;

// Pictures built here are registered in the "effects" group. The same w and h go into the record
// and into inset, so passing them once keeps the two in step. Callers capture by value or nothing
// at all, which keeps fn valid after their locals are gone.
void add(Content& c, const std::string& name, int w, int h, std::function<void(Canvas&)> fn) {
    c.pictures.add({name, "effects", w, h, {0.5f, 0.5f}, {}, false, inset(w, h, std::move(fn))});
}

// A jagged burst of n points between radii r0 (tips) and r1 (notches).
Path burst(float cx, float cy, float r0, float r1, int n, float rot, Rng& r) {
    std::vector<Vec> pts;
    for (int i = 0; i < n * 2; ++i) {
        // rot is in degrees and neighbouring points lie 180 / n degrees apart, tips on even i and
        // notches on odd i. With n = 8 that is 16 points, 22.5 degrees apart.
        float a = (rot + 180.f * i / n) * kTau / 360;
        // A random number is drawn for tips only, so a burst uses up n draws and a later burst on
        // the same Rng depends on this one's n. A tip radius of 66 varies from about 54 to 71,
        // while the notches stay exactly on r1.
        float rr = (i % 2 ? r1 : r0) * (i % 2 ? 1.f : r.uniform(0.82f, 1.08f));
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    Path p;
    p.polygon(pts);
    return p;
}

Path heart(float cx, float cy, float s) {
    Path p;
    // Starts at the bottom point, curves up the left lobe to the dip and comes back down a
    // mirrored right lobe. For cy = 62 and s = 50 the point is at y = 107 and the dip at y = 44.5.
    p.moveTo(cx, cy + s * 0.9f)
        .cubicTo(cx - s * 1.3f, cy + s * 0.1f, cx - s * 0.9f, cy - s * 0.9f, cx, cy - s * 0.35f)
        .cubicTo(cx + s * 0.9f, cy - s * 0.9f, cx + s * 1.3f, cy + s * 0.1f, cx, cy + s * 0.9f)
        .close();
    return p;
}

void pictures(Content& c) {
    add(c, "fxbounce", 170, 80, [](Canvas& cv) {
        // Dust kicked out to both sides of a landing.
        for (float side : {-1.f, 1.f}) {
            // Offsets are multiplied by side, which mirrors the puff about x = 85. The outermost
            // ellipse covers x = 136 to 166 on the right and 4 to 34 on the left, inside the width
            // of 170.
            Path p;
            p.ellipse(85 + side * 46, 52, 22, 16)
                .ellipse(85 + side * 66, 46, 15, 12)
                .ellipse(85 + side * 30, 58, 16, 12);
            blob(cv, p, hex(0xF5F5F5), 2, 0.9f);
            for (int i = 0; i < 2; ++i)
                line(cv,
                     Path()
                         .moveTo(85 + side * (30 + i * 16), 26 - i * 6)
                         .lineTo(85 + side * (46 + i * 20), 14 - i * 6),
                     2.5f);
        }
    });
    add(c, "fxbounce2", 150, 150, [](Canvas& cv) {
        // A fresh generator seeded by the picture's own name keeps its shape independent of the
        // pictures drawn before it.
        Rng r(hashName("fxbounce2"));
        blob(cv, burst(75, 75, 66, 34, 8, -90, r), hex(0xFFEB3B), 2.5f, 0.85f);
        // Turned 22 degrees from the burst below, close to half of the 45 degree tip spacing, so
        // the white tips point into the yellow notches.
        flat(cv, burst(75, 75, 40, 22, 8, -68, r), hex(0xFFFFFF, 0.9f));
    });
    add(c, "fxhit", 170, 170, [](Canvas& cv) {
        Rng r(hashName("fxhit"));
        blob(cv, burst(85, 85, 78, 44, 11, -80, r), hex(0xE53935), 2.5f, 0.85f);
        blob(cv, burst(85, 85, 50, 28, 9, -60, r), hex(0xFFEB3B), 2, 0.9f);
        flat(cv, Path().ellipse(85, 85, 14, 14), hex(0xFFFFFF));
    });
    add(c, "fxhitpencil", 170, 170, [](Canvas& cv) {
        // A scribbled scuff in pencil lead: the drawing world's knock.
        Rng r(hashName("fxhitpencil"));
        Path scribble;
        // Each curve starts where the last one ended, giving one unbroken line. End and control
        // points stay within 30 to 140, and a quadratic curve can't leave the hull of its points,
        // so the scribble keeps clear of the 170 border.
        scribble.moveTo(40, 90);
        for (int i = 0; i < 14; ++i)
            scribble.quadTo(r.uniform(30, 140), r.uniform(30, 140), r.uniform(40, 130),
                            r.uniform(40, 130));
        // The wide ink stroke has to come first: the narrower one on top leaves (7 - 4) / 2 = 1.5
        // of ink showing on either side.
        cv.stroke(scribble, 7, kInk, false);
        cv.stroke(scribble, 4, hex(0x78909C), false);
        for (int i = 0; i < 8; ++i) {
            float a = kTau * i / 8 + 0.3f;
            Path ray;
            ray.moveTo(85 + 52 * std::cos(a), 85 + 52 * std::sin(a))
                .lineTo(85 + 76 * std::cos(a), 85 + 76 * std::sin(a));
            cv.stroke(ray, 6, kInk, false);
            cv.stroke(ray, 3, hex(0x29B6F6), false);
        }
    });
    add(c, "fxtrampoline", 210, 110, [](Canvas& cv) {
        // "Boing" arcs springing up from the mat.
        for (int i = 0; i < 3; ++i) {
            Path p;
            // With ends at y + 18 and the control point at y - 18, the crest of the curve lies
            // exactly at y. Crests climb through 84, 60 and 36 while the half width grows from 44
            // to 96, so the top arc spans x = 9 to 201 of 210.
            float y = 84.f - i * 24, w = 44.f + i * 26;
            p.moveTo(105 - w, y + 18).quadTo(105, y - 18, 105 + w, y + 18);
            cv.stroke(p, 9, kInk, false);
            cv.stroke(p, 5, i == 1 ? hex(0xFFEB3B) : hex(0x4FC3F7), false);
        }
    });
    add(c, "fxrays", 420, 420, [](Canvas& cv) {
        // Soft rays for the rotating burst behind a banner; no outline, it turns.
        for (int i = 0; i < 14; ++i) {
            // Rays start every 1/14 turn and are 1/28 turn wide, so rays and gaps are equally
            // broad.
            float a0 = kTau * i / 14, a1 = a0 + kTau / 28;
            cv.fill(Path().polygon({{210, 210},
                                    {210 + 206 * std::cos(a0), 210 + 206 * std::sin(a0)},
                                    {210 + 206 * std::cos(a1), 210 + 206 * std::sin(a1)}}),
                    Paint::linear({210, 210}, hex(0xFFF59D, 0.85f), {210, 4},
                                  hex(0xFFF59D, 0.f)));
        }
        flat(cv, Path().ellipse(210, 210, 60, 60), hex(0xFFFDE7, 0.6f));
    });
    add(c, "fxheart", 130, 120, [](Canvas& cv) {
        blob(cv, heart(65, 62, 50), hex(0xE91E63), 3, 0.8f);
        flat(cv, Path().ellipse(44, 44, 12, 8), hex(0xFFFFFF, 0.6f));
    });
    add(c, "fxletter", 180, 180, [](Canvas& cv) {
        for (int i = 0; i < 8; ++i) {
            float a = kTau * i / 8;
            float x = 90 + 64 * std::cos(a), y = 90 + 64 * std::sin(a);
            blob(cv, star(x, y, i % 2 ? 12 : 17, i % 2 ? 5 : 7, 5), hex(i % 2 ? 0xFFFFFF : 0xFFD54F),
                 2);
        }
        cv.stroke(Path().ellipse(90, 90, 46, 46), 4, hex(0xFFFFFF, 0.7f));
    });
    add(c, "fxboost", 110, 150, [](Canvas& cv) {
        blob(cv,
             Path().polygon({{62, 6}, {18, 84}, {50, 84}, {40, 144}, {94, 58}, {60, 58}, {80, 6}}),
             hex(0xFFEB3B), 2.5f, 0.8f);
    });
    add(c, "fxflash", 220, 220, [](Canvas& cv) {
        // Stars shrink from radius 104 to 44 as their alpha rises from 0.28 to 0.82. Going from
        // large to small stacks the layers towards the middle, and the 11 degree turn per layer
        // keeps their points apart.
        for (int k = 0; k < 4; ++k)
            flat(cv, star(110, 110, 104 - k * 20, 30 - k * 5, 8, -90 + k * 11),
                 hex(0xFFFFFF, 0.28f + 0.18f * k));
        flat(cv, Path().ellipse(110, 110, 28, 28), hex(0xFFFFFF));
    });
    add(c, "fxglow", 260, 260, [](Canvas& cv) {
        for (int k = 0; k < 9; ++k) {
            // Radii run from 124 down to 28. The rim is covered by one faint disc and the centre
            // by all nine, which builds a soft falloff without a gradient.
            float rr = 124 - k * 12;
            flat(cv, Path().ellipse(130, 130, rr, rr), hex(0xFFF59D, 0.09f + 0.02f * k));
        }
        // The angles come out as -90, -45, -67.5 and -22.5. A four-pointed star repeats every 90
        // degrees, so together they give 16 evenly spaced points.
        for (int i = 0; i < 4; ++i)
            flat(cv, star(130, 130, 122, 7, 4, -90 + 45.f * (i % 2) + 22.5f * (i / 2)),
                 hex(0xFFFFFF, 0.3f));
    });
    add(c, "fxburst", 150, 150, [](Canvas& cv) {
        // Petals flung out by a hit butterfly.
        static const uint32_t kCols[] = {0xF48FB1, 0xFFB300, 0xCE93D8};
        for (int i = 0; i < 9; ++i) {
            float a = kTau * i / 9;
            cv.push();
            cv.translate(75 + 44 * std::cos(a), 75 + 44 * std::sin(a));
            // Angles are in radians for cos and sin but in degrees for rotate. The extra 90 turns
            // the ellipse's long local y axis outwards, so the petal points away from the centre.
            cv.rotate(a * 360 / kTau + 90);
            blob(cv, Path().ellipse(0, 0, 9, 16), hex(kCols[i % 3]), 2);
            cv.pop();
        }
    });
    add(c, "fxsparkle", 60, 60, [](Canvas& cv) {
        flat(cv, star(30, 30, 27, 5, 4, -90), hex(0xFFFFFF));
        flat(cv, star(30, 30, 14, 4, 4, -45), hex(0xFFFDE7, 0.8f));
    });
}

// One explosion: a flash and a ring that grow and fade, and bits flung outwards.
struct Explosion {
    // Serves as clip name, prefix of the frame pictures and random seed, so renaming an explosion
    // also changes how its bits scatter.
    const char* name;
    uint32_t flash, ring, bits[3];
    int bitShape;  // 0 shards, 1 squares, 2 paper slips, 3 petals
};

void explosionFrame(Canvas& cv, const Explosion& e, int frame, int frames) {
    // u goes from 0 on the first frame to 1 on the last; frames must be at least 2, since the
    // divisor is frames - 1.
    const float u = float(frame) / (frames - 1), cx = 90, cy = 90;
    // grow starts fast and slows down while fade falls evenly. On frame 3 of 8, u is 0.43, grow
    // already 0.67 and fade 0.57.
    const float grow = 1 - (1 - u) * (1 - u), fade = 1 - u;
    // Of 8 frames, 0 to 4 show the flash (4 / 7 = 0.57). The limit also keeps 1 - k above zero, as
    // it scales radii, alpha and outline width.
    if (u < 0.6f) {
        float k = u / 0.6f;
        blob(cv, star(cx, cy, 40 + 40 * k, 18 + 16 * k, 8, -90 + 20 * k), hex(e.flash, 1 - k),
             2 * (1 - k));
        flat(cv, Path().ellipse(cx, cy, 24 * (1 - k), 24 * (1 - k)), hex(0xFFFFFF, 1 - k));
    }
    float R = 18 + 62 * grow;
    cv.stroke(Path().ellipse(cx, cy, R, R), 14 * fade + 1, hex(e.ring, 0.85f * fade));
    // Reseeding with the same value on every frame gives each bit the same angle, speed, spin and
    // size throughout the clip, so only u moves it. Any draw added to the loop must happen on
    // every frame, or the bits would jump.
    Rng r(hashName(e.name));
    for (int i = 0; i < 12; ++i) {
        // Bits sit 30 degrees apart with up to 0.2 radians (about 11 degrees) of jitter, less than
        // half the spacing, so neighbours never swap places.
        float a = kTau * i / 12 + r.uniform(-0.2f, 0.2f), sp = r.uniform(0.65f, 1.f);
        float d = 14 + 60 * grow * sp, spin = r.uniform(-200, 200) * u;
        float s = r.uniform(7, 12) * (1 - 0.4f * u);
        Color col = hex(e.bits[i % 3]);
        cv.push();
        // The u * u term makes the bits sag downwards, by 16 at the end. Translating before
        // rotating keeps that fall vertical whatever the spin.
        cv.translate(cx + d * std::cos(a), cy + d * std::sin(a) + 16 * u * u);
        cv.rotate(spin + a * 360 / kTau);
        // Skips the bits on the last frame, where the flash is over and the ring's alpha is 0 too,
        // so the clip ends on an empty picture.
        if (u < 0.95f) {
            Path p;
            switch (e.bitShape) {
                case 0:
                    p.polygon({{-s, -s * 0.5f}, {s * 1.3f, 0}, {-s, s * 0.5f}});
                    break;
                case 1:
                    p.rect(-s * 0.6f, -s * 0.6f, s * 1.2f, s * 1.2f);
                    break;
                case 2:
                    p.rect(-s * 0.9f, -s * 0.4f, s * 1.8f, s * 0.8f);
                    break;
                default:
                    p.ellipse(0, 0, s * 0.55f, s);
            }
            blob(cv, p, col, 1.5f);
        }
        cv.pop();
    }
}

void explosions(Content& c) {
    static const Explosion kExplosions[] = {
        {"fxexplosion1", 0xE1BEE7, 0xB388FF, {0x7E57C2, 0xE040FB, 0x311B92}, 0},
        {"fxexplosion2", 0xF4FF81, 0x76FF03, {0x64DD17, 0xAEEA00, 0x1B5E20}, 1},
        {"fxexplosion3", 0xFFFFFF, 0xFFD54F, {0x00AEEF, 0xFB4848, 0xFFF200}, 2},
        {"fxexplosion4", 0xFFFFFF, 0xF8BBD0, {0xF48FB1, 0xFFB300, 0xCE93D8}, 3},
    };
    constexpr int kFrames = 8;
    ClipLibrary lib{"effects", {}};
    for (const Explosion& e : kExplosions) {
        // Played once and gone: the effect template removes itself after the last frame.
        Clip clip{e.name, 30, "once", 0, {}};
        for (int f = 0; f < kFrames; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%02d", e.name, f + 1);
            // e and f are copied into the drawing function because both change with the loops.
            add(c, name, 180, 180, [e, f](Canvas& cv) { explosionFrame(cv, e, f, kFrames); });
            // Frames refer to their pictures by name, so this must be the string passed to add;
            // the order of pushing is the order of the frames.
            clip.frames.push_back(name);
        }
        lib.clips.push_back(clip);
    }
    c.clipLibraries.push_back(lib);
}

}  // namespace

void addEffects(Content& c) {
    pictures(c);
    explosions(c);
}

}  // namespace cg
