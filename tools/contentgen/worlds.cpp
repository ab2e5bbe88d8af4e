// Props and actors of the bonuses and special worlds: the school bus, the void portal and
// void balls, the drawing world's pencils, the UFO's ray, the flying robot's laser and
// target frame, and the robot's own holder.
#include <cmath>

#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"
#include "tools/contentgen/ui_style.hpp"

namespace cg {
namespace {

constexpr float kTau = 6.2831853f;

// A picture that keeps its own margins (no inset): sizes and pivots here are measured.
void addRaw(Content& c, const std::string& name, const std::string& atlas, int w, int h,
            Vec pivot, std::function<void(Canvas&)> fn) {
    c.pictures.add({name, atlas, w, h, pivot, {}, false, std::move(fn)});
}

// The bus stands on its wheels at the origin; the runner's roof act is attached 2.44 units
// up and 2.4 units back, so the roof runs flat 244 px above
// the wheels and reaches back past x -2.4.
constexpr int kBusW = 640, kBusH = 256, kBusWheelGap = 4, kBusRoof = 244;

void bus(Content& c) {
    const float groundY = kBusH - kBusWheelGap, roofY = groundY - kBusRoof;
    addRaw(c, "bus", "actors", kBusW, kBusH, {0.5f, float(kBusWheelGap) / kBusH}, [=](Canvas& cv) {
        const Color yellow = hex(0xFFC107), dark = hex(0x37474F), glass = hex(0xB3E5FC);
        const float body0 = 12, body1 = 560, bottom = groundY - 30;
        // Hood in front (right), body behind it.
        blob(cv, Path().roundRect(body1 - 20, roofY + 92, 88, bottom - roofY - 92, 14), yellow);
        blob(cv, Path().roundRect(body0, roofY, body1 - body0, bottom - roofY, 18), yellow, 2.5f,
             0.86f);
        flat(cv, Path().rect(body0 + 4, roofY + 6, body1 - body0 - 8, 6), hex(0xFFE082));
        // Windows, the door and the windscreen at the front.
        for (int i = 0; i < 6; ++i) {
            float x = 30.f + i * 64;
            blob(cv, Path().roundRect(x, roofY + 26, 50, 58, 6), glass, 2);
            flat(cv, Path().polygon({{x + 8, roofY + 32}, {x + 22, roofY + 32}, {x + 8, roofY + 58}}),
                 hex(0xFFFFFF, 0.7f));
        }
        blob(cv, Path().roundRect(420, roofY + 22, 48, bottom - roofY - 26, 6), shade(yellow, 0.92f),
             2);
        for (float y : {roofY + 30, roofY + 92})
            blob(cv, Path().roundRect(426, y, 36, 52, 4), glass, 1.5f);
        line(cv, Path().moveTo(444, roofY + 24).lineTo(444, bottom - 6), 2);
        blob(cv, Path().roundRect(488, roofY + 26, 62, 72, 8), glass, 2);
        flat(cv, Path().polygon({{496, roofY + 32}, {514, roofY + 32}, {496, roofY + 62}}),
             hex(0xFFFFFF, 0.7f));
        // Black rub rails and the lettering between them.
        flat(cv, Path().rect(body0 + 3, roofY + 100, body1 - body0 - 6, 6), dark);
        flat(cv, Path().rect(body0 + 3, roofY + 160, body1 - body0 + 60, 6), dark);
        Lettering st;
        st.fill = hex(0x212121), st.width = 5, st.advance = 1.3f;
        cv.push();
        drawLettering(cv, "SCHOOL BUS", 150, roofY + 116, 20, 32, st);
        cv.pop();
        // Bumpers, lights, the folded stop sign.
        blob(cv, Path().roundRect(body1 + 40, bottom - 18, 32, 16, 6), hex(0x455A64), 2);
        blob(cv, Path().roundRect(body0 - 8, bottom - 18, 30, 16, 6), hex(0x455A64), 2);
        blob(cv, Path().ellipse(body1 + 58, roofY + 114, 8, 8), hex(0xFFF9C4), 2);
        blob(cv, Path().ellipse(body0 + 14, roofY + 120, 6, 9), hex(0xE53935), 2);
        blob(cv, Path().roundRect(body0 + 30, roofY - 4, 22, 10, 4), hex(0xE53935), 1.5f);
        blob(cv, Path().roundRect(body1 - 58, roofY - 4, 22, 10, 4), hex(0xE53935), 1.5f);
        blob(cv, star(body0 + 40, roofY + 134, 16, 15, 8, 22.5f), hex(0xD32F2F), 2);
        for (float x : {130.f, 490.f}) {
            Path arch;
            arch.moveTo(x - 46, bottom);
            for (int i = 1; i < 16; ++i) {
                float a = 3.14159265f * (1 + i / 16.f);
                arch.lineTo(x + 46 * std::cos(a), bottom + 44 * std::sin(a));
            }
            arch.lineTo(x + 46, bottom).close();
            flat(cv, arch, shade(yellow, 0.45f));
            blob(cv, Path().ellipse(x, groundY - 34, 36, 34), hex(0x263238), 2.5f, 0.8f);
            blob(cv, Path().ellipse(x, groundY - 34, 15, 14), hex(0xB0BEC5), 2);
        }
    });
}

void portal(Content& c) {
    addRaw(c, "voidportal", "actors", 220, 220, {0.5f, 0.5f}, [](Canvas& cv) {
        const float cx = 110, cy = 110;
        cv.stroke(Path().ellipse(cx, cy, 96, 96), 10, kInk);
        cv.fill(Path().ellipse(cx, cy, 96, 96),
                Paint::linear({cx, 14}, hex(0x6A1B9A), {cx, 206}, hex(0x1A0B2E)));
        // Spiral arms wound towards the dark eye.
        for (int arm = 0; arm < 5; ++arm) {
            Path p;
            for (int i = 0; i <= 40; ++i) {
                float t = i / 40.f, a = kTau * arm / 5 + t * 4.2f, rr = 90 * (1 - t) + 8;
                float x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
                i ? p.lineTo(x, y) : p.moveTo(x, y);
            }
            cv.stroke(p, 10, hex(0xE040FB, 0.55f), false);
            cv.stroke(p, 4, hex(0xF3E5F5, 0.8f), false);
        }
        flat(cv, Path().ellipse(cx, cy, 20, 20), hex(0x0D0518));
        cv.stroke(Path().ellipse(cx, cy, 96, 96), 5, hex(0xB388FF));
    });
    addRaw(c, "voidportalring", "actors", 260, 260, {0.5f, 0.5f}, [](Canvas& cv) {
        // A sparkling rim for the portal's template to turn the other way.
        for (int i = 0; i < 12; ++i) {
            float a = kTau * i / 12;
            float x = 130 + 112 * std::cos(a), y = 130 + 112 * std::sin(a);
            blob(cv, star(x, y, i % 2 ? 9 : 14, i % 2 ? 4 : 5, 4, a * 360 / kTau), hex(0xEA80FC),
                 1.5f);
        }
        cv.stroke(Path().ellipse(130, 130, 112, 112), 3, hex(0xE1BEE7, 0.6f));
    });
}

void voidball(Content& c) {
    // Turned to any angle and flipped at random, so nothing in it has an up.
    addRaw(c, "voidball1", "actors", 100, 100, {0.5f, 0.5f}, [](Canvas& cv) {
        const float cx = 50, cy = 50, R = 42;
        cv.stroke(Path().ellipse(cx, cy, R + 4, R + 4), 4, hex(0xFF80AB, 0.6f));
        blob(cv, Path().ellipse(cx, cy, R, R), hex(0xEC407A), 2.5f, 0.72f);
        for (int arm = 0; arm < 3; ++arm) {
            Path p;
            for (int i = 0; i <= 20; ++i) {
                float t = i / 20.f, a = kTau * arm / 3 + t * 3.4f, rr = 34 * (1 - t) + 4;
                float x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
                i ? p.lineTo(x, y) : p.moveTo(x, y);
            }
            cv.stroke(p, 5, hex(0xFCE4EC, 0.8f), false);
        }
        flat(cv, Path().ellipse(cx, cy, 9, 9), hex(0x880E4F));
        for (int i = 0; i < 5; ++i) {
            float a = kTau * i / 5 + 0.5f;
            flat(cv, Path().ellipse(cx + 30 * std::cos(a), cy + 30 * std::sin(a), 2, 2),
                 hex(0xFFFFFF, 0.9f));
        }
    });
}

// Pencils stand 0.64 apart in a line, so they are 64 px wide; a standing pencil's top is
// 5 units above its origin, reaching into view from a base far below the screen, and a
// hanging one's tip is its origin.
constexpr int kPencilW = 64, kPencilH = 500;

void pencils(Content& c) {
    const float w = kPencilW, H = kPencilH, x0 = 5, x1 = w - 5;
    auto body = [=](Canvas& cv, float top, float bottom, Color col) {
        blob(cv, Path().rect(x0, top, x1 - x0, bottom - top), col, 2.5f, 0.9f);
        flat(cv, Path().rect(x0 + (x1 - x0) / 3, top, (x1 - x0) / 3, bottom - top),
             shade(col, 1.08f));
        flat(cv, Path().rect(x1 - (x1 - x0) / 3, top, (x1 - x0) / 3 - 1.5f, bottom - top),
             shade(col, 0.86f));
        for (float x : {x0 + (x1 - x0) / 3, x1 - (x1 - x0) / 3})
            flat(cv, Path().rect(x - 0.75f, top, 1.5f, bottom - top), shade(col, 0.7f));
    };
    // Standing: the eraser end up, where the runner lands.
    addRaw(c, "pencil2", "actors", kPencilW, kPencilH, {0.5f, 0}, [=](Canvas& cv) {
        body(cv, 74, H - 5, hex(0xFFCA28));
        blob(cv, Path().rect(x0 - 1, 46, x1 - x0 + 2, 30), hex(0xB0BEC5), 2.5f, 0.8f);
        for (float y : {54.f, 62.f, 70.f})
            flat(cv, Path().rect(x0, y, x1 - x0, 2), hex(0x78909C));
        blob(cv, Path().roundRect(x0, 5, x1 - x0, 44, 10), hex(0xF48FB1), 2.5f, 0.85f);
        flat(cv, Path().roundRect(x0 + 6, 10, 10, 18, 5), hex(0xFFFFFF, 0.45f));
    });
    // Hanging: sharpened and pointing down at the line below.
    addRaw(c, "pencil1", "actors", kPencilW, kPencilH, {0.5f, 0}, [=](Canvas& cv) {
        const float tip = H - 4, cone = H - 80;
        body(cv, 5, cone, hex(0x42A5F5));
        blob(cv, Path().polygon({{x0, cone}, {x1, cone}, {w / 2 + 1, tip}, {w / 2 - 1, tip}}),
             hex(0xF3D9B1), 2.5f, 0.85f);
        flat(cv, Path().polygon({{x0 + (x1 - x0) / 3, cone}, {w / 2, tip - 40}, {x0, cone}}),
             hex(0xE8C79A));
        flat(cv, Path().polygon({{w / 2 - 10, tip - 26}, {w / 2 + 10, tip - 26}, {w / 2, tip - 1}}),
             hex(0x1565C0));
        for (int i = 0; i < 3; ++i)
            flat(cv, Path().ellipse(x0 + 8 + i * 19.f, cone + 2, 7, 5), hex(0x42A5F5));
    });
}

void ufoRay(Content& c) {
    // Hangs from the saucer down to the street; the UFO narrows it in x, so its length is
    // its own: 11 units, the saucer's height over the street.
    const float w = 260, h = 1100;
    addRaw(c, "UFOray", "large", int(w), int(h), {0.5f, 1.f}, [=](Canvas& cv) {
        cv.fill(Path().polygon({{w / 2 - 46, 2}, {w / 2 + 46, 2}, {w - 4, h - 2}, {4, h - 2}}),
                Paint::linear({0, 0}, hex(0xFFF59D, 0.72f), {0, h}, hex(0xFFF59D, 0.06f)));
        cv.fill(Path().polygon({{w / 2 - 16, 2}, {w / 2 + 16, 2}, {w / 2 + 60, h - 2},
                                {w / 2 - 60, h - 2}}),
                Paint::linear({0, 0}, hex(0xFFFFFF, 0.5f), {0, h}, hex(0xFFFFFF, 0.f)));
        for (int i = 1; i < 9; ++i) {
            float y = h * i / 9, half = 46 + (w / 2 - 50) * y / h;
            cv.stroke(Path().ellipse(w / 2, y, half, 10 + 6 * y / h), 3,
                      hex(0xFFFDE7, 0.35f * (1 - y / h) + 0.05f));
        }
    });
}

void robotAim(Content& c) {
    // The laser is 0.1 unit long at scale 1 and stretched from the robot (its left end).
    addRaw(c, "laser", "actors", 10, 14, {0, 0.5f}, [](Canvas& cv) {
        cv.fill(Path().rect(-1, 1, 12, 12), hex(0xFF1744, 0.35f));
        cv.fill(Path().rect(-1, 3, 12, 8), hex(0xFF1744));
        cv.fill(Path().rect(-1, 5, 12, 4), hex(0xFFEBEE));
    });
    // The frame is sized around the target; its middle stays clear.
    c.pictures.add({"redbox", "actors", 64, 64, {0.5f, 0.5f}, {22, 22, 22, 22}, true,
                    [](Canvas& cv) {
                        Path p;
                        p.roundRect(8, 8, 48, 48, 10);
                        cv.stroke(p, 9, kInk);
                        cv.stroke(p, 5, hex(0xFF1744));
                    }});
    // A corner bracket; its pivot is the bracket's corner, the template mirrors it.
    addRaw(c, "redboxcorner", "actors", 32, 32, {6.f / 32, 1 - 6.f / 32}, [](Canvas& cv) {
        Path p;
        p.moveTo(26, 6).lineTo(6, 6).lineTo(6, 26);
        cv.stroke(p, 10, kInk, false);
        cv.stroke(p, 6, hex(0xFF1744), false);
    });
}

void robotHolder(Content& c) {
    // The flying robot's holder: the robot parked on its wheel until it is landed on.
    const float w = 84, h = 84;
    addRaw(c, "bonus4", "actors", int(w), int(h), {0.5f, 4.f / h}, [=](Canvas& cv) {
        const Color metal = hex(0xB0BEC5), accent = hex(0xFF7043);
        blob(cv, Path().ellipse(w / 2, h - 14, 12, 10), hex(0x455A64), 2);
        blob(cv, Path().roundRect(18, 40, 48, 30, 10), metal);
        blob(cv, Path().roundRect(30, 46, 22, 12, 3), hex(0x4FC3F7), 1.5f);
        line(cv, Path().moveTo(w / 2, 14).lineTo(w / 2, 6), 2.5f);
        blob(cv, Path().ellipse(w / 2, 6, 3.5f, 3.5f), accent, 1.5f);
        blob(cv, Path().roundRect(16, 12, 52, 30, 13), metal);
        eye(cv, w / 2 + 4, 27, 8, 0.5f, 0.1f);
        blob(cv, Path().ellipse(14, 56, 5, 5), accent, 1.5f);
        blob(cv, Path().ellipse(70, 56, 5, 5), accent, 1.5f);
    });
}

}  // namespace

void addWorlds(Content& c) {
    bus(c);
    portal(c);
    voidball(c);
    pencils(c);
    ufoRay(c);
    robotAim(c);
    robotHolder(c);
}

}  // namespace cg
