// Non-human actors: birds, craft, the ride, the robot, aliens, traps, pointers.
#include <cmath>

#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"

namespace cg {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2 * kPi;
constexpr int kRideFrames = 40;

// Adds part pictures (once) and bones for one creature rig, in drawing order.
struct Builder {
    Content& c;
    std::string atlas;
    Rig rig;
    int z = 0;
    // Returns the part's index in the rig. The bake callbacks address parts as P[index], counted
    // in the order of the part calls, and z rises in the same order. Moving a call therefore
    // changes both what is drawn on top and which part a callback moves.
    int part(const std::string& part, const std::string& parent, Vec joint, float w, float h,
             Vec reg, std::function<void(Canvas&)> draw) {
        constexpr float kPad = 6;  // clear border so outlines at the frame are never cut
        std::string pic = partBaseName(part);
        // A picture is added the first time its base name turns up, and later parts with that name
        // reuse it. A null draw means the picture must already be in the catalogue, because none
        // is made here.
        if (draw && !c.pictures.has(pic))
            c.pictures.add({pic,
                            atlas,
                            int(std::ceil(w + 2 * kPad)),
                            int(std::ceil(h + 2 * kPad)),
                            {0, 1},
                            {},
                            false,
                            padded(kPad, std::move(draw))});
        // The drawing is shifted by the pad, so the registration point moves with it and the joint
        // stays on the same drawn spot. A width of 43.2 becomes a picture 56 wide: 55.2 rounded
        // up.
        return rig.add(part, parent, joint, reg + Vec{kPad, kPad}, z++);
    }
    void bake(const std::string& name, int n,
              const std::function<void(int, float, Rig::Pose&)>& fn) {
        // t is f / n and stops short of 1, because frame n would repeat frame 0 in a loop. Acts
        // that must reach their end pose work out f / (n - 1) from the frame number instead.
        c.animations.push_back(
            rig.bake(name, n, [&](int f, Rig::Pose& P) { fn(f, static_cast<float>(f) / n, P); }));
    }
};

// Smooth step from 0 to 1 with no speed at either end; 0.25 gives about 0.16 and 0.5 gives 0.5.
// The clamp lets callers pass a time before or after their phase and get 0 or 1.
float ease(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

void duck(Content& c) {
    Builder b{c, "actors", {}};
    const Color body = hex(0x9C7B5B), head = hex(0x2E8B3A), wing = hex(0x7A5C40);
    // Both wings use this drawing, one added before the body and one after it, so the body lies
    // between them.
    auto wingArt = [=](Canvas& cv) {
        blob(cv, Path().moveTo(6, 6).quadTo(60, 0, 58, 30).quadTo(30, 22, 6, 14).close(), wing);
        flat(cv, Path().rect(40, 12, 14, 6), hex(0x3F51B5));
    };
    b.part("duck_wingcopy", "", {-4, -52}, 64, 36, {8, 10}, wingArt);
    b.part("duck_body", "", {0, -40}, 96, 56, {50, 28}, [=](Canvas& cv) {
        blob(cv,
             Path()
                 .moveTo(8, 20)
                 .quadTo(10, 48, 50, 50)
                 .quadTo(88, 48, 90, 26)
                 .quadTo(70, 6, 40, 10)
                 .quadTo(18, 4, 8, 20)
                 .close(),
             body);
        flat(cv, Path().ellipse(60, 38, 22, 8), hex(0xD7C4A8));
    });
    b.part("duck_head", "duck_body", {30, -10}, 58, 50, {14, 40}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(40, 22, 16, 9, 4), hex(0xF9A825));
        blob(cv, Path().ellipse(28, 24, 20, 18), head);
        flat(cv, Path().rect(12, 38, 26, 4), hex(0xFFFFFF));
        eye(cv, 34, 20, 5);
    });
    b.part("duck_wing", "", {4, -52}, 64, 36, {8, 10}, wingArt);
    b.bake("duck", 16, [](int, float t, Rig::Pose& P) {
        float s = std::sin(t * kTau);
        // Indices are 0 far wing, 1 body, 2 head, 3 near wing. The wings swing from -50 to 30 and
        // from -65 to 25 degrees, so they do not cover each other exactly.
        P[0].rot = -10 + 40 * s, P[3].rot = -20 + 45 * s;
        P[1].off.y = -3 * s;
        // The wings have no parent and need the body's bob copied to them. The head hangs on the
        // body and gets the bob through it.
        P[0].off.y = P[3].off.y = -3 * s;
        P[2].rot = 4 * s;
    });
}

// The saucer is shown as two copies of one animation, the second mirrored about x = 0, so
// the animation draws the right half only: fills run up to the centre line with no outline
// there, and the copies overlap by a hair. The light ray is the UFO template's own child.
void ufo(Content& c) {
    Builder b{c, "actors", {}};
    b.part("UFO_dome", "", {0, -62}, 46, 56, {0, 48}, [](Canvas& cv) {
        Path dome;
        // The closed path is for the fill. The stroke below uses the same curve left open, so no
        // ink runs along the centre line where the mirrored copy joins.
        dome.moveTo(0, 12.5f).cubicTo(19.5f, 12.5f, 39, 25, 39, 50).lineTo(0, 50).close();
        cv.stroke(Path().moveTo(0, 12.5f).cubicTo(19.5f, 12.5f, 39, 25, 39, 50).lineTo(0, 50), 5,
                  kInk, false);
        cv.fill(dome, Paint::linear({0, 10}, hex(0xB3EEFF, 0.92f), {40, 50}, hex(0x7FD4F0, 0.92f),
                                    0.58f, 0.62f));
        // The pilot: half a head on the centre line, one eye and one antenna per half.
        Path head;
        head.moveTo(0, 18).cubicTo(9, 18, 14, 24, 14, 34).cubicTo(14, 42, 8, 46, 0, 46).close();
        cv.stroke(Path().moveTo(0, 18).cubicTo(9, 18, 14, 24, 14, 34).cubicTo(14, 42, 8, 46, 0, 46),
                  3, kInk, false);
        cv.fill(head, hex(0x8BC34A));
        line(cv, Path().moveTo(5, 19).quadTo(8, 10, 14, 7), 2);
        blob(cv, Path().ellipse(14.5f, 7, 3, 3), hex(0xFFEB3B), 1.2f);
        eye(cv, 6.5f, 30, 4.5f, 0.1f, 0.1f);
        flat(cv, Path().ellipse(26, 24, 4, 8), hex(0xFFFFFF, 0.5f));
    });
    b.part("UFO_saucer", "", {0, -50}, 98, 50, {0, 22}, [](Canvas& cv) {
        Path rim, curve;
        rim.moveTo(0, 6);
        curve.moveTo(0, 6);
        // Walks half an ellipse in 24 steps of 7.5 degrees, from (0, 6) through (94, 24) to (0,
        // 42). rim is closed for the fill, while curve stays open for the outline.
        for (int i = 1; i <= 24; ++i) {
            float a = (-90 + 180.f * i / 24) * 3.14159265f / 180;
            rim.lineTo(94 * std::cos(a), 24 + 18 * std::sin(a));
            curve.lineTo(94 * std::cos(a), 24 + 18 * std::sin(a));
        }
        rim.close();
        cv.stroke(curve, 5, kInk, false);
        cv.fill(rim, Paint::linear({0, 6}, hex(0xB0BEC5), {94, 44}, shade(hex(0xB0BEC5), 0.8f),
                                   0.58f, 0.62f));
        flat(cv, Path().rect(0, 24, 86, 4), hex(0x78909C));
        flat(cv, Path().rect(0, 10, 60, 4), hex(0xFFFFFF, 0.35f));
    });
    // The lamps sit at x 28 and 66 as children of the saucer, so they follow its bob and the
    // callback sets just their alpha.
    for (int i = 0; i < 2; ++i)
        b.part(i ? "UFO_lightcopy" : "UFO_light", "UFO_saucer", {28.f + 38 * i, 6}, 22, 22, {11, 11},
               [](Canvas& cv) { blob(cv, Path().ellipse(11, 11, 6, 6), hex(0xFFEB3B), 1.5f); });
    b.bake("UFO", 30, [](int f, float t, Rig::Pose& P) {
        float s = std::sin(t * kTau);
        for (int i : {0, 1})
            P[i].off.y = 4 * s;
        for (int i = 0; i < 2; ++i)
            P[2 + i].alpha = ((f / 5 + i) % 2 == 0) ? 1.f : 0.35f;
    });
}

void trampoline(Content& c) {
    Builder b{c, "actors", {}};
    b.part("trampoline_frame", "", {0, -10}, 150, 60, {75, 14}, [](Canvas& cv) {
        for (float x : {20.f, 130.f})
            blob(cv, Path().polygon({{x - 4, 12}, {x + 4, 12}, {x + 10, 56}, {x - 10, 56}}),
                 hex(0x546E7A));
        blob(cv, Path().roundRect(6, 6, 138, 14, 7), hex(0xE53935));
    });
    b.part("trampoline_mat", "", {0, -20}, 130, 24, {65, 12},
           [](Canvas& cv) { blob(cv, Path().ellipse(65, 12, 58, 7), hex(0x1E88E5)); });
    b.bake("trampoline", 20, [](int, float t, Rig::Pose& P) {
        float s = std::sin(t * kTau);
        // The mat moves in the first half of the loop and rests in the second. At frame 5 it is 6
        // pixels lower and 1.8 times as thick.
        P[1].off.y = 6 * std::max(0.f, s);
        P[1].sy = 1 + 0.8f * std::max(0.f, s);
    });
}

// Builds a butterfly of any size from one drawing. The size scales the outlines, while small
// margins such as the hinge at x = 4 stay fixed in pixels, so both wings meet the body at the same
// point.
void butterflyRig(Content& c, const std::string& key, float size, Color a, Color bcol) {
    Builder b{c, "actors", {}};
    float w = 44 * size, h = 60 * size;
    auto wing = [=](Canvas& cv) {
        blob(cv,
             Path()
                 .moveTo(4, h * 0.45f)
                 .cubicTo(w * 0.2f, 0, w * 1.1f, 2, w - 4, h * 0.38f)
                 .cubicTo(w * 0.9f, h * 0.55f, w * 0.5f, h * 0.55f, 4, h * 0.5f)
                 .close(),
             a);
        blob(cv,
             Path()
                 .moveTo(4, h * 0.5f)
                 .cubicTo(w * 0.5f, h * 0.6f, w * 0.8f, h - 4, w * 0.45f, h - 6)
                 .cubicTo(w * 0.2f, h - 6, 8, h * 0.7f, 4, h * 0.5f)
                 .close(),
             bcol);
        flat(cv, Path().ellipse(w * 0.6f, h * 0.3f, w * 0.12f, w * 0.12f), hex(0xFFFFFF, 0.8f));
    };
    b.part(key + "_wingcopy", "", {0, 0}, w, h, {4, h * 0.48f}, wing);
    b.part(key + "_body", "", {0, 0}, 18 * size, h * 0.8f, {9 * size, h * 0.4f}, [=](Canvas& cv) {
        blob(cv, Path().ellipse(9 * size, h * 0.42f, 4 * size, h * 0.3f), hex(0x3E2723), 1.5f);
        line(cv, Path().moveTo(9 * size, h * 0.14f).quadTo(12 * size, 4, 16 * size, 4), 1.5f);
    });
    b.part(key + "_wing", "", {0, 0}, w, h, {4, h * 0.48f}, wing);
    const std::string name = key;
    b.bake(name, 12, [](int, float t, Rig::Pose& P) {
        // One flap per loop: the width factor falls from 1 to 0.25 at frame 6 and grows back. It
        // stays above 0, so the wings do not vanish when folded.
        float f = 0.25f + 0.75f * std::fabs(std::cos(t * kPi));
        // The negative scale mirrors the first wing to the other side of the hinge, and 0.85 makes
        // it a little narrower than the second.
        P[0].sx = -f * 0.85f, P[2].sx = f;
        for (int i : {0, 1, 2})
            P[i].off.y = -3 * std::sin(t * kTau);
    });
    // The bigger butterfly comes through here with another key and gets no hit act.
    if (key == "butterfly") {
        b.bake("butterflyhit", 24, [](int, float t, Rig::Pose& P) {
            // Equals f / 23, so the last frame reaches 1 and the butterfly ends fully faded, 40
            // pixels lower and one and a half turns round. The minimum guards against rounding
            // past 1.
            float u = std::min(1.f, t * 24 / 23), k = ease(u);
            // The three parts share the joint (0, 0), so giving them the same turn and offset
            // moves them as one piece.
            for (int i : {0, 1, 2})
                P[i].rot = 540 * k, P[i].off.y = 40 * k, P[i].alpha = 1 - k;
            P[0].sx = -0.3f, P[2].sx = 0.3f;
        });
    }
}

void flame(Content& c) {
    Builder b{c, "actors", {}};
    b.part("kluflame", "", {0, 0}, 16, 24, {8, 4}, [](Canvas& cv) {
        cv.fill(Path().moveTo(8, 2).quadTo(15, 12, 8, 22).quadTo(1, 12, 8, 2).close(),
                hex(0xFF7043));
        cv.fill(Path().moveTo(8, 5).quadTo(12, 12, 8, 17).quadTo(4, 12, 8, 5).close(),
                hex(0xFFEB3B));
    });
    b.bake("kluflameani", 8, [](int f, float, Rig::Pose& P) {
        // One height per frame: the table's length must match the 8 frames of the bake. The width
        // reads the table three frames ahead, so height and width flicker out of step; frame 0 has
        // height 1 and width 0.99.
        static const float k[8] = {1, 0.8f, 1.15f, 0.9f, 1.05f, 0.75f, 1.2f, 0.95f};
        P[0].sy = k[f], P[0].sx = 0.9f + 0.1f * k[(f + 3) % 8];
    });
}

void robot(Content& c) {
    Builder b{c, "actors", {}};
    const Color metal = hex(0xB0BEC5), accent = hex(0xFF7043);
    b.part("bonus4_flame", "", {0, -10}, 26, 40, {13, 4}, [](Canvas& cv) {
        cv.fill(Path().moveTo(13, 2).quadTo(24, 20, 13, 38).quadTo(2, 20, 13, 2).close(),
                hex(0xFF7043));
        cv.fill(Path().moveTo(13, 6).quadTo(19, 18, 13, 28).quadTo(7, 18, 13, 6).close(),
                hex(0xFFEB3B));
    });
    b.part("bonus4_armcopy", "", {-22, -46}, 18, 34, {9, 6}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(5, 4, 8, 22, 4), shade(metal, 0.85f));
        blob(cv, Path().ellipse(9, 27, 6, 5), accent);
    });
    b.part("bonus4_body", "", {0, -30}, 64, 46, {32, 40}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(6, 6, 52, 34, 12), metal);
        blob(cv, Path().roundRect(20, 14, 24, 14, 4), hex(0x4FC3F7), 1.5f);
        flat(cv, Path().ellipse(26, 20, 2, 2), hex(0xFFEB3B));
    });
    b.part("bonus4_head", "bonus4_body", {0, -32}, 58, 52, {29, 44}, [=](Canvas& cv) {
        line(cv, Path().moveTo(29, 14).lineTo(29, 6), 2.5f);
        blob(cv, Path().ellipse(29, 6, 4, 4), accent, 1.5f);
        blob(cv, Path().roundRect(6, 14, 46, 32, 14), metal);
        eye(cv, 32, 30, 9, 0.5f, 0.1f);
    });
    b.part("bonus4_arm", "", {22, -46}, 18, 34, {9, 6}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(5, 4, 8, 22, 4), metal);
        blob(cv, Path().ellipse(9, 27, 6, 5), accent);
    });
    b.bake("bonus4fly", 24, [](int, float t, Rig::Pose& P) {
        float s = std::sin(t * kTau);
        // Lifts the flame, both arms and the body. The head, index 3, is left out because it is a
        // child of the body and would otherwise move twice.
        for (int i : {0, 1, 2, 4})
            P[i].off.y = -5 * s;
        // The flame's length runs between 0.85 and 1.1, with six pulses per loop because of the
        // absolute value.
        P[0].sy = 0.85f + 0.25f * std::fabs(std::sin(t * kTau * 3));
        P[1].rot = 20 + 15 * s, P[4].rot = -30 - 15 * s;
        P[3].rot = 5 * std::sin(t * kTau * 2);
    });
}

// Makes the walk for the given key, and the two hit acts as well when hits is set. Part names
// start with the key, so each alien gets its own pictures in its own colour.
void alien(Content& c, const std::string& key, Color skin, bool hits) {
    Builder b{c, "actors", {}};
    const std::string k = key + "_";
    auto leg = [=](Canvas& cv) { blob(cv, Path().roundRect(4, 4, 10, 18, 5), shade(skin, 0.8f)); };
    b.part(k + "legcopy", "", {-14, -18}, 18, 26, {9, 6}, leg);
    b.part(k + "body", "", {0, -14}, 90, 50, {45, 40}, [=](Canvas& cv) {
        blob(cv, Path().moveTo(6, 40).cubicTo(6, 0, 84, 0, 84, 40).quadTo(45, 48, 6, 40).close(),
             skin);
        eye(cv, 50, 20, 11, 0.5f, 0.1f);
        line(cv, Path().moveTo(40, 34).quadTo(50, 40, 62, 33), 2.f);
    });
    b.part(k + "antenna", k + "body", {-8, -34}, 30, 30, {8, 26}, [=](Canvas& cv) {
        line(cv, Path().moveTo(8, 26).quadTo(10, 12, 20, 8), 2.5f);
        blob(cv, Path().ellipse(21, 8, 5, 5), hex(0xFFEB3B), 1.5f);
    });
    b.part(k + "leg", "", {14, -18}, 18, 26, {9, 6}, leg);
    b.bake(key, 20, [](int, float t, Rig::Pose& P) {
        float s = std::sin(t * kTau);
        // The absolute value makes the body rise twice per loop, once for each swing of the legs,
        // which move in opposite directions.
        P[1].off.y = -4 * std::fabs(s);
        P[0].rot = 25 * s, P[3].rot = -25 * s;
        P[2].rot = 10 * s;
    });
    if (!hits) return;
    b.bake(key + "hit", 24, [](int f, float, Rig::Pose& P) {
        // k rises to 1 in the first quarter and eases back to 0, so the last frame is the rest
        // pose. At the peak the body is 0.55 times as high and 1.25 times as wide.
        float u = f / 23.f, k = u < 0.25f ? ease(u / 0.25f) : 1 - ease((u - 0.25f) / 0.75f);
        P[1].sy = 1 - 0.45f * k, P[1].sx = 1 + 0.25f * k, P[1].off.y = 10 * k;
        P[2].rot = -30 * k;
    });
    b.bake(key + "hitcar", 24, [](int, float t, Rig::Pose& P) {
        // Both legs and the body have no parent, so they are lifted and turned one by one, each
        // about its own joint. The antenna follows the body.
        for (int i : {0, 1, 3})
            P[i].off = {0, -30};
        P[1].rot = 360 * t;
        P[0].rot = P[3].rot = 360 * t;
    });
}

void grom(Content& c) {
    Builder b{c, "actors", {}};
    const Color skin = hex(0x43A047), belly = hex(0xC5E1A5), spike = hex(0xFFA726);
    auto leg = [=](Color col) {
        // The returned drawing function keeps its own copy of the colour, which it needs because
        // it outlives this call.
        return [=](Canvas& cv) {
            blob(cv, Path().roundRect(8, 6, 50, 84, 24), col);
            blob(cv, Path().roundRect(4, 80, 70, 26, 12), shade(col, 0.9f));
        };
    };
    b.part("grom_tail", "", {-130, -150}, 190, 80, {180, 30}, [=](Canvas& cv) {
        blob(cv, Path().moveTo(186, 10).quadTo(80, 20, 6, 70).quadTo(100, 60, 186, 56).close(),
             skin);
    });
    b.part("grom_legcopy", "", {-60, -110}, 80, 112, {34, 14}, leg(shade(skin, 0.85f)));
    b.part("grom_body", "", {0, -130}, 280, 160, {140, 90}, [=](Canvas& cv) {
        for (int i = 0; i < 5; ++i)
            blob(cv, Path().polygon({{50.f + i * 40, 30}, {70.f + i * 40, 2}, {90.f + i * 40, 30}}),
                 spike);
        blob(cv, Path().ellipse(140, 88, 132, 66), skin);
        flat(cv, Path().ellipse(160, 118, 90, 32), belly);
    });
    b.part("grom_leg", "", {60, -110}, 80, 112, {34, 14}, leg(skin));
    b.part("grom_arm", "grom_body", {90, 10}, 44, 60, {14, 8}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(6, 4, 24, 46, 12), skin);
        for (int i = 0; i < 3; ++i)
            blob(cv, Path().polygon({{10.f + i * 8, 48}, {14.f + i * 8, 56}, {18.f + i * 8, 48}}),
                 hex(0xFFFFFF), 1.2f);
    });
    // The jaw is added before the head, so the head's lower edge covers its hinge.
    b.part("grom_jaw", "grom_body", {140, -30}, 130, 50, {16, 14}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(6, 6, 116, 34, 16), shade(skin, 0.9f));
        for (int i = 0; i < 5; ++i)
            flat(cv, Path().polygon({{30.f + i * 18, 8}, {38.f + i * 18, 20}, {46.f + i * 18, 8}}),
                 hex(0xFFFFFF));
    });
    b.part("grom_head", "grom_body", {140, -60}, 160, 110, {30, 70}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(6, 10, 148, 76, 36), skin);
        eye(cv, 80, 36, 15, 0.5f);
        flat(cv, Path().ellipse(140, 44, 5, 4), kInk);
        line(cv, Path().moveTo(64, 16).lineTo(96, 22), 4.f);
    });
    // Returns a bake callback for the given leg swing and bob height. It captures both by value,
    // because the outer call is over by the time it runs. Indices are 0 tail, 1 back leg, 2 body,
    // 3 front leg, 4 arm, 5 jaw, 6 head.
    auto walk = [](float amp, float bob) {
        return [=](int, float t, Rig::Pose& P) {
            float s = std::sin(t * kTau);
            P[1].rot = amp * s, P[3].rot = -amp * s;
            // The body is highest when the legs pass each other, at t 0 and 0.5, and lowest at the
            // widest stride, at t 0.25 and 0.75.
            P[2].off.y = -bob * std::fabs(std::cos(t * kTau));
            P[0].off.y = P[2].off.y;
            // The legs take 30% of the bob, so the feet stay closer to the ground than the body
            // does.
            P[1].off.y = P[3].off.y = P[2].off.y * 0.3f;
            P[0].rot = 6 * std::sin(t * kTau + 1);
            P[6].rot = -4 * s;
            P[5].rot = 6 + 6 * std::fabs(s);
            P[4].rot = -20 * s;
        };
    };
    b.bake("bonus5", 48, walk(20, 6));
    // The ride's step sound and camera shake come on frames 16 and 36 of its act: the front
    // foot lands on 16 and the back foot on 36, with the body at its lowest.
    auto run = walk(38, 14);
    b.bake("bonus5run", kRideFrames,
           [&](int f, float, Rig::Pose& P) { run(f, float(f - 6) / kRideFrames, P); });
    b.bake("bonus5runend", 30, [](int f, float, Rig::Pose& P) {
        // u reaches 1 on frame 29 while k falls from 1 to 0. The legs make one and a half ever
        // smaller swings, and all the angles end at 0, the rest pose.
        float u = f / 29.f, k = 1 - ease(u);
        float s = std::sin(u * kTau * 1.5f) * k;
        P[1].rot = 38 * s, P[3].rot = -38 * s;
        P[2].rot = -8 * k;
        P[6].rot = -10 * k, P[5].rot = 20 * k * (1 - u);
    });
    b.bake("bonus5hit", 24, [](int f, float, Rig::Pose& P) {
        // The blow peaks a fifth of the way in and eases off to rest on the last frame. The body
        // sinks 16 pixels, but the legs are not its children, so the feet stay where they are.
        float u = f / 23.f, k = u < 0.2f ? ease(u / 0.2f) : 1 - ease((u - 0.2f) / 0.8f);
        P[2].off.y = 16 * k;
        P[6].rot = 18 * k, P[5].rot = 30 * k;
        P[4].rot = -50 * k;
    });
}

void helicopter(Content& c, const std::string& key, Color body, Color trim) {
    Builder b{c, "actors", {}};
    b.part(key + "_body", "", {0, -60}, 230, 96, {120, 50}, [=](Canvas& cv) {
        blob(cv, Path().polygon({{4, 34}, {110, 40}, {110, 54}, {4, 44}}), body);
        blob(cv, Path().roundRect(4, 20, 14, 30, 4), trim);
        blob(cv, Path().ellipse(160, 50, 64, 36), body);
        blob(cv, Path().moveTo(170, 20).quadTo(218, 26, 220, 56).lineTo(172, 56).close(),
             hex(0x9BE7FF, 0.95f), 2.f);
        flat(cv, Path().rect(110, 56, 100, 8), trim);
        line(cv, Path().moveTo(120, 84).lineTo(128, 92).moveTo(190, 84).lineTo(182, 92), 3.f);
        blob(cv, Path().roundRect(100, 88, 120, 6, 3), hex(0x455A64), 1.5f);
    });
    // The rotor names leave out the key, so both helicopters share the rotor pictures and differ
    // in the body alone.
    b.part("helicopter_rotor", key + "_body", {40, -42}, 230, 20, {115, 10}, [](Canvas& cv) {
        blob(cv, Path().roundRect(4, 6, 222, 8, 4), hex(0x37474F), 1.5f);
        blob(cv, Path().roundRect(105, 2, 20, 16, 4), hex(0x546E7A), 1.5f);
    });
    b.part("helicopter_tailrotor", key + "_body", {-108, -8}, 50, 50, {25, 25},
           [](Canvas& cv) { blob(cv, Path().roundRect(22, 4, 6, 42, 3), hex(0x37474F), 1.5f); });
    b.bake(key, 8, [](int f, float t, Rig::Pose& P) {
        P[0].off.y = -2 * std::sin(t * kTau);
        // Squeezing the width makes the rotor seem to spin. On odd frames the cosine is about 0,
        // and the added 0.1 leaves a thin blade instead of none; frames 0 to 3 give about 0.8,
        // 0.1, -1 and 0.1.
        P[1].sx = std::cos(t * kTau * 2) * 0.9f + (f % 2 ? 0.1f : -0.1f);
        // One turn in 8 frames, 45 degrees a frame, so the loop closes.
        P[2].rot = 360 * t;
    });
}

void garbage(Content& c) {
    Builder b{c, "actors", {}};
    const Color can = hex(0x2E7D32);
    // Keeps the indices of the three pieces for the callbacks. They are added first, so they lie
    // behind the can, which gets index 3, and the lid, which gets 4.
    std::vector<int> trash;
    for (int i = 1; i <= 3; ++i) {
        static const uint32_t cols[3] = {0xFFEB3B, 0x90A4AE, 0xE57373};
        uint32_t col = cols[i - 1];
        trash.push_back(b.part(
            "garbage_trash" + std::to_string(i), "", {0, -80}, 40, 36, {20, 18}, [=](Canvas& cv) {
                if (i == 1)
                    blob(cv,
                         Path().moveTo(6, 30).lineTo(14, 6).lineTo(34, 10).lineTo(30, 30).close(),
                         hex(col));
                else if (i == 2)
                    blob(cv, Path().roundRect(8, 6, 24, 26, 6), hex(col));
                else
                    blob(cv, Path().ellipse(20, 18, 14, 10), hex(col));
            }));
    }
    b.part("garbage_can", "", {0, -4}, 154, 150, {77, 146}, [=](Canvas& cv) {
        blob(cv, Path().polygon({{14, 14}, {140, 14}, {128, 146}, {26, 146}}), can);
        for (float x : {50.f, 77.f, 104.f})
            line(cv, Path().moveTo(x, 30).lineTo(x, 130), 3.f, shade(can, 0.7f));
        eye(cv, 60, 60, 10, 0.4f), eye(cv, 96, 60, 10, 0.4f);
        line(cv, Path().moveTo(60, 96).quadTo(78, 86, 96, 96), 3.f);
    });
    b.part("garbage_lid", "", {0, -150}, 170, 34, {85, 28}, [=](Canvas& cv) {
        blob(cv, Path().roundRect(6, 12, 158, 18, 8), shade(can, 1.15f));
        blob(cv, Path().roundRect(70, 4, 30, 12, 5), shade(can, 0.8f), 1.5f);
    });
    b.bake("garbage", 40, [=](int, float t, Rig::Pose& P) {
        float s = std::sin(t * kTau);
        // The pieces stay invisible until the can is hit.
        for (int i : trash)
            P[i].alpha = 0;
        // The lid tips and lifts by up to 6 pixels in the first half of the loop and lies still in
        // the second.
        P[4].rot = -6 * std::max(0.f, s), P[4].off.y = -6 * std::max(0.f, s);
        P[3].sy = 1 + 0.02f * s;
    });
    b.bake("garbagehit", 36, [=](int f, float, Rig::Pose& P) {
        float u = f / 35.f;
        // Half a sine wave over the first 80% of the act: the lid is 120 pixels up at u = 0.4 and
        // back at its own height at 0.8.
        float fly = std::sin(std::min(1.f, u / 0.8f) * kPi);
        P[4].off = {30 * ease(u), -120 * fly};
        P[4].rot = 200 * ease(u / 0.8f) - (u > 0.8f ? 0 : 0);
        if (u >= 0.8f) P[4].rot = 360, P[4].off = {30, 0};
        for (size_t i = 0; i < trash.size(); ++i) {
            // Gives -1, 0 and 1, so one piece flies left, one goes straight up and one flies
            // right.
            float dir = -1.f + static_cast<float>(i);
            float k = std::min(1.f, u / 0.7f);
            // Height follows a parabola: the piece rises about 25 pixels near k = 0.3 and ends 100
            // below its start. k stops at 1 once 70% of the act is over, so the piece then lies
            // still until it is hidden from frame 30 on.
            P[trash[i]].off = {dir * 90 * k, -160 * k + 260 * k * k};
            P[trash[i]].rot = 300 * k * dir;
            P[trash[i]].alpha = u < 0.85f ? 1.f : 0.f;
        }
        // The can is pressed down to 0.85 of its height and is back at full height after 30% of
        // the act.
        P[3].sy = 1 - 0.15f * std::sin(std::min(1.f, u / 0.3f) * kPi);
    });
}

void tuvoHead(Content& c) {
    Builder b{c, "actors", {}};
    b.part("tuvo_head", "", {0, 0}, 150, 130, {75, 120}, [](Canvas& cv) {
        blob(cv, Path().ellipse(75, 66, 64, 56), hex(0x7E57C2));
        blob(cv, Path().moveTo(110, 70).quadTo(150, 76, 118, 96).close(), hex(0xFFB300));
        eye(cv, 70, 56, 16, 0.4f), eye(cv, 104, 56, 14, 0.4f);
        blob(cv, Path().moveTo(60, 14).quadTo(70, -4, 84, 12).close(), hex(0x9575CD), 2.f);
    });
    b.part("tuvo_lid", "tuvo_head", {12, -64}, 80, 40, {40, 20},
           [](Canvas& cv) { flat(cv, Path().roundRect(8, 10, 64, 20, 10), hex(0x673AB7)); });
    b.bake("tuvohead2", 60, [](int f, float t, Rig::Pose& P) {
        P[0].rot = 5 * std::sin(t * kTau);
        P[0].off.y = -3 * std::sin(t * kTau * 2);
        // The lid part shows on frames 40 to 43, a short blink once per loop. As a child of the
        // head it follows the nod and the bob.
        P[1].alpha = (f >= 40 && f < 44) ? 1.f : 0.f;
    });
}

void pointers(Content& c) {
    auto hand = [](Canvas& cv) {
        Path p;
        p.moveTo(8, 6)
            .quadTo(14, 0, 20, 6)
            .lineTo(20, 34)
            .quadTo(40, 30, 50, 40)
            .quadTo(56, 60, 46, 74)
            .lineTo(16, 74)
            .quadTo(4, 60, 2, 44)
            .quadTo(4, 38, 8, 40)
            .close();
        blob(cv, p, hex(0xFFFFFF));
        line(cv, Path().moveTo(28, 42).lineTo(28, 52).moveTo(38, 44).lineTo(38, 54), 1.6f);
        blob(cv, Path().roundRect(12, 72, 38, 10, 3), hex(0x42A5F5), 1.6f);
    };
    auto ring = [](Canvas& cv) {
        cv.stroke(Path().ellipse(40, 40, 32, 32), 8, hex(0xFFFFFF, 0.9f));
        cv.stroke(Path().ellipse(40, 40, 32, 32), 3, hex(0x42A5F5));
    };
    // Bakes one gesture on a fresh rig with the ring at index 0 and the hand at 1. The first call
    // adds the two pictures and the later calls reuse them.
    auto make = [&](const std::string& name, int n,
                    const std::function<void(float, Rig::Pose&)>& fn) {
        Builder b{c, "interface", {}};
        b.part("pointer_ring", "", {0, 0}, 80, 80, {40, 40}, ring);
        // The registration point lies at the fingertip, so moving and shrinking the hand keeps the
        // tip on the spot being touched.
        b.part("pointer_hand", "", {0, 0}, 60, 86, {14, 4}, hand);
        b.bake(name, n, [&](int f, float t, Rig::Pose& P) {
            // "pointer" runs from 0 to exactly 1 and so shows its end pose on the last frame. The
            // others take the looping time, which stops one step before 1.
            fn(name == "pointer" ? f / float(n - 1) : t, P);
        });
    };
    auto tap = [](float u, Rig::Pose& P) {
        // The hand comes down by 0.3, holds until 0.5 and is back up at 0.9. At press 1 the offset
        // is 0 and the fingertip is on the target.
        float press = u < 0.3f ? ease(u / 0.3f) : (u < 0.5f ? 1.f : 1 - ease((u - 0.5f) / 0.4f));
        P[1].off = {20 * (1 - press), -30 * (1 - press)};
        P[1].sx = P[1].sy = 1 - 0.08f * press;
        // The ring starts with the touch, grows from 0.3 to 1.3 and fades as it grows. At u = 0.55
        // its scale is 0.8 and its alpha 0.5.
        float r = std::clamp((u - 0.3f) / 0.5f, 0.f, 1.f);
        P[0].sx = P[0].sy = 0.3f + r;
        P[0].alpha = (u >= 0.3f && u < 0.8f) ? 1 - r : 0.f;
    };
    make("pointer", 30, tap);
    make("pointer1", 40, tap);
    make("pointer2", 60, [](float u, Rig::Pose& P) {
        float press = u < 0.15f ? ease(u / 0.15f) : (u < 0.8f ? 1.f : 1 - ease((u - 0.8f) / 0.2f));
        P[1].off = {20 * (1 - press), -30 * (1 - press)};
        // Four pulses per loop, one every 15 frames; the ring shows them while the finger is held
        // down.
        float pulse = std::fmod(u * 4, 1.f);
        P[0].sx = P[0].sy = 0.5f + 0.6f * pulse;
        P[0].alpha = (u > 0.15f && u < 0.8f) ? 1 - pulse : 0.f;
    });
    make("pointer3", 60, [](float u, Rig::Pose& P) {
        float press = u < 0.15f ? ease(u / 0.15f) : (u < 0.8f ? 1.f : 1 - ease((u - 0.8f) / 0.2f));
        // The drag covers 120 pixels between 0.15 and 0.8, the time the finger is down. After that
        // it stays at its end, so the hand lifts off at the far side. The ring takes the drag but
        // not the lift.
        float drag = ease((u - 0.15f) / 0.65f);
        P[1].off = {20 * (1 - press) + 120 * drag, -30 * (1 - press)};
        P[0].off = {120 * drag, 0};
        P[0].sx = P[0].sy = 0.6f;
        P[0].alpha = (u > 0.15f && u < 0.8f) ? 0.8f : 0.f;
    });
}

void instructions(Content& c) {
    auto person = [](Canvas& cv) {
        blob(cv, Path().roundRect(14, 40, 36, 50, 12), hex(0x90A4AE));
        blob(cv, Path().ellipse(32, 24, 20, 20), hex(0xECEFF1));
    };
    auto runner = [](Canvas& cv) {
        blob(cv, Path().polygon({{8, 20}, {16, 2}, {26, 16}}), hex(0x3F8FE0));
        blob(cv, Path().polygon({{30, 16}, {40, 2}, {46, 20}}), hex(0x3F8FE0));
        blob(cv, Path().ellipse(27, 30, 20, 17), hex(0x3F8FE0));
        eye(cv, 28, 28, 5), eye(cv, 38, 28, 5);
    };
    auto arrow = [](Canvas& cv) {
        Path p;
        p.moveTo(6, 10).quadTo(60, 0, 80, 50);
        cv.stroke(p, 9, kInk, false);
        cv.stroke(p, 5, hex(0xFFEB3B), false);
        blob(cv, Path().polygon({{70, 44}, {92, 44}, {82, 64}}), hex(0xFFEB3B), 2);
    };
    {
        Builder b{c, "interface", {}};
        b.part("instr_person", "", {80, -90}, 64, 94, {32, 90}, person);
        b.part("instr_arrow", "", {-30, -190}, 100, 70, {6, 10}, arrow);
        b.part("instr_runner", "", {-60, -190}, 56, 50, {27, 46}, runner);
        // Null drawings reuse the pictures that pointers() put in the catalogue, so that function
        // has to run before this one.
        b.part("pointer_ring", "", {40, -20}, 80, 80, {40, 40}, nullptr);
        b.part("pointer_hand", "", {40, -20}, 60, 86, {14, 4}, nullptr);
        // The demonstration's trail is made under the part named "instrail".
        b.part("instrail", "instr_runner", {0, -22}, 10, 10, {5, 5}, [](Canvas& cv) {
            flat(cv, Path().ellipse(5, 5, 3, 3), hex(0xFFFFFF, 0.8f));
        });
        b.bake("instruction1", 60, [](int, float t, Rig::Pose& P) {
            float dive = ease((t - 0.2f) / 0.5f);
            // x grows evenly with the dive and y with its square, so the path starts flat and
            // steepens. It ends at (80, -90), the person's joint.
            P[2].off = {140 * dive, 100 * dive * dive};
            P[2].rot = 20 * dive;
            P[1].alpha = t < 0.2f ? 1.f : 0.3f;
            // Press and release take 0.15 each. Once the release is over the clamp in ease keeps
            // tap at 0, so the hand stays lifted.
            float tap = t < 0.15f ? ease(t / 0.15f) : 1 - ease((t - 0.15f) / 0.15f);
            P[4].off = {10 * (1 - tap), -16 * (1 - tap)};
            float r = std::clamp((t - 0.15f) / 0.3f, 0.f, 1.f);
            P[3].sx = P[3].sy = 0.3f + r;
            P[3].alpha = (t >= 0.15f && t < 0.45f) ? 1 - r : 0.f;
            // The person is squashed to 0.85 just after the runner lands, since the dive ends at
            // 0.7.
            P[0].sy = t > 0.7f && t < 0.8f ? 0.85f : 1.f;
        });
    }
    {
        Builder b{c, "interface", {}};
        // The people, the runner and the trail reuse the pictures drawn for the first page, so
        // this block must come second. Indices are 0 to 2 people, 3 runner, 4 ring, 5 hand, 6
        // trail.
        b.part("instr_person", "", {-120, -90}, 64, 94, {32, 90}, nullptr);
        b.part("instr_personcopy", "", {0, -90}, 64, 94, {32, 90}, nullptr);
        b.part("instr_personcopy2", "", {120, -90}, 64, 94, {32, 90}, nullptr);
        b.part("instr_runner", "", {-120, -180}, 56, 50, {27, 46}, nullptr);
        // Below the row of people and clear of the screen's bottom edge, as on the first page.
        b.part("pointer_ring", "", {60, -24}, 80, 80, {40, 40}, nullptr);
        b.part("pointer_hand", "", {60, -24}, 60, 86, {14, 4}, nullptr);
        b.part("instrail", "instr_runner", {0, -22}, 10, 10, {5, 5}, nullptr);
        b.bake("instruction2", 90, [](int, float t, Rig::Pose& P) {
            // The runner covers 240 pixels at an even speed in the first 80% of the loop, then
            // waits over the last person.
            float x = std::min(t / 0.8f, 1.f) * 240;
            // Two hops, touching down at x 0, 120 and 240, which are the places of the three
            // people.
            float hop = std::fabs(std::sin(std::min(t / 0.8f, 1.f) * kPi * 2));
            // Low hops: the top of one stays under the page's second line of text.
            P[3].off = {x, -24 * hop};
            for (int i = 0; i < 3; ++i) {
                // Distance from the runner to person i, measured from the first one. Within 12
                // pixels the person is pressed to 0.9; at x = 120 that is the middle one.
                float d = std::fabs(x - 120.f * i);
                P[i].sy = d < 12 ? 0.9f : 1.f;
            }
            float pulse = std::fmod(t * 4, 1.f);
            P[4].sx = P[4].sy = 0.5f + 0.6f * pulse;
            P[4].alpha = t < 0.8f ? 1 - pulse : 0.f;
            // The finger stays down during the hops and lifts by 20 pixels for the last fifth,
            // when the ring is hidden as well.
            P[5].off = {0, t < 0.8f ? 0.f : -20.f};
        });
    }
}

}  // namespace

// Adds the pictures and animations of these actors to c. pointers must stay ahead of instructions,
// which passes null drawings for the ring and the hand and relies on finding them in the
// catalogue.
void addCreatures(Content& c) {
    duck(c);
    ufo(c);
    trampoline(c);
    butterflyRig(c, "butterfly", 1.f, hex(0xFFB300), hex(0xFB8C00));
    butterflyRig(c, "butterflybig", 2.4f, hex(0x29B6F6), hex(0xAB47BC));
    flame(c);
    robot(c);
    alien(c, "bonus2", hex(0x7CB342), true);
    alien(c, "en101", hex(0xAB47BC), false);
    grom(c);
    helicopter(c, "helicopter1", hex(0x1E88E5), hex(0xFFFFFF));
    helicopter(c, "helicopter2", hex(0xE53935), hex(0xFFEB3B));
    garbage(c);
    tuvoHead(c);
    pointers(c);
    instructions(c);
}

}  // namespace cg
