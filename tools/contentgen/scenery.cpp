// Scenery: endless strips (left and right edges match so they tile), houses with
// their window layer, trees, clouds, planets, rocks and the park and desert items.
#include <cmath>

#include "state/g.hpp"
#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"

namespace cg {
namespace {

constexpr int kStripW = 640;
constexpr float kTau = 6.2831853f;

void add(Content& c, const std::string& name, const std::string& atlas, int w, int h, Vec pivot,
         std::function<void(Canvas&)> fn) {
    c.pictures.add({name, atlas, w, h, pivot, {}, false, inset(w, h, std::move(fn))});
}
void strip(Content& c, const std::string& name, int h, std::function<void(Canvas&, Rng&)> fn) {
    uint64_t seed = hashName(name);
    // Strips run edge to edge so that neighbours join without a seam.
    c.pictures.add({name, "scenery", kStripW, h, {0, 0}, {}, false, [=](Canvas& cv) {
                        Rng r(seed);
                        fn(cv, r);
                    }});
}
// A wavy top edge whose period divides the strip width, so neighbours join.
Path wavyBand(float top, float amp, int waves, float bottom, float phase = 0) {
    Path p;
    p.moveTo(-2, bottom + 2);
    for (int i = 0; i <= 64; ++i) {
        float x = kStripW * i / 64.f;
        p.lineTo(x, top + amp * std::sin(kTau * waves * i / 64.f + phase));
    }
    p.lineTo(kStripW + 2, bottom + 2).close();
    return p;
}
int index2(const std::string& name) {
    return name.back() - '0';
}

void roofHouse(Canvas& cv, Rng& r, float w, float h, bool glass) {
    static const uint32_t walls[] = {0xF4A261, 0xE9C46A, 0x8ECAE6, 0xF28482, 0xA7C957,
                                     0xCDB4DB, 0xFFD6A5, 0xBDE0FE, 0xE5989B, 0xB5838D};
    static const uint32_t roofs[] = {0x9B2226, 0x264653, 0x6D597A, 0x3D405B, 0x7F5539};
    Color wall = hex(walls[r.below(10)]), roof = hex(roofs[r.below(5)]);
    float bodyTop = h * 0.38f, roofH = h * 0.34f;
    int floors = h > 300 ? 2 : 1;
    if (!glass) {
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
            float wy = bodyTop + 16 + f * (h - bodyTop) * 0.38f, ww = w * 0.16f,
                  wh = (h - bodyTop) * 0.24f;
            if (!glass) {
                blob(cv, Path().rect(w * x, wy, ww, wh), hex(0xFFFFFF));
            } else {
                cv.fill(Path().rect(w * x + 3, wy + 3, ww - 6, wh - 6),
                        Paint::linear({w * x, wy}, hex(0xB3E5FC, 0.75f), {w * x + ww, wy + wh},
                                      hex(0x4FC3F7, 0.55f)));
                flat(cv, Path().rect(w * x + ww / 2 - 1.5f, wy + 3, 3, wh - 6),
                     hex(0xFFFFFF, 0.9f));
            }
        }
}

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
        for (int i = 0; i < 5; ++i)
            p.ellipse(w * (0.3f + 0.1f * i) + r.uniform(-6, 6), h * (0.28f + 0.08f * (i % 2)),
                      w * 0.26f, h * 0.2f);
        blob(cv, p, leaf);
    } else if (kind == 1) {
        for (int i = 0; i < 3; ++i)
            blob(cv,
                 Path().polygon({{w * 0.5f, 6.f + i * h * 0.15f},
                                 {w * (0.9f - 0.04f * i), h * (0.35f + 0.15f * i)},
                                 {w * (0.1f + 0.04f * i), h * (0.35f + 0.15f * i)}}),
                 leaf);
    } else {
        blob(cv, Path().ellipse(w / 2, h * 0.35f, w * 0.42f, h * 0.32f), leaf);
        for (int i = 0; i < 4; ++i)
            flat(cv, Path().ellipse(w * r.uniform(0.3f, 0.7f), h * r.uniform(0.2f, 0.5f), 5, 5),
                 hex(0xE53935));
    }
}

void cloud(Canvas& cv, Rng& r, float w, float h, bool simple) {
    Path p;
    int n = 4 + r.below(3);
    for (int i = 0; i < n; ++i) {
        float cx = w * (0.18f + 0.64f * i / (n - 1)), rr = h * r.uniform(0.24f, 0.34f);
        p.ellipse(cx, h * 0.6f - rr * 0.4f, std::min(rr * 1.2f, w * 0.17f), rr);
    }
    p.roundRect(w * 0.08f, h * 0.5f, w * 0.84f, h * 0.36f, h * 0.18f);
    if (simple)
        flat(cv, p, hex(0xFFFFFF, 0.85f));
    else
        blob(cv, p, hex(0xFFFFFF), 2.f, 0.9f);
}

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

void addScenery(Content& c) {
    for (const std::string& n : g.bgslicestreet)
        strip(c, n, 160, [n](Canvas& cv, Rng& r) {
            cv.fill(Path().rect(0, 0, kStripW, 40), hex(0xCFD8DC));
            cv.fill(Path().rect(0, 40, kStripW, 8), hex(0x90A4AE));
            cv.fill(Path().rect(0, 48, kStripW, 112), hex(0x546E7A));
            for (int x = 0; x < kStripW; x += 80)
                cv.fill(Path().rect(x + 1, 2, 2, 36), hex(0xB0BEC5));
            for (int x = 20; x < kStripW; x += 160)
                cv.fill(Path().roundRect(x, 100, 80, 8, 4), hex(0xFFFFFF));
            int k = index2(n);
            if (k == 2) blob(cv, Path().ellipse(r.uniform(200, 440), 130, 24, 8), hex(0x455A64), 2);
            if (k == 3)
                line(cv, Path().moveTo(300, 60).lineTo(320, 75).lineTo(310, 90).lineTo(335, 100), 2,
                     hex(0x37474F));
            if (k == 4) cv.fill(Path().rect(260, 48, 120, 112), hex(0x5D737E));
        });
    for (const std::string& n : {std::string("fence"), std::string("wall")}) {
        strip(c, n, 110, [n](Canvas& cv, Rng&) {
            if (n == "fence") {
                for (int x = 0; x < kStripW; x += 32)
                    blob(cv,
                         Path().polygon({{x + 4.f, 20},
                                         {x + 16.f, 6},
                                         {x + 28.f, 20},
                                         {x + 28.f, 108},
                                         {x + 4.f, 108}}),
                         hex(0xF5F5F5), 2, 0.88f);
                blob(cv, Path().rect(-4, 40, kStripW + 8, 10), hex(0xE0E0E0), 2);
                blob(cv, Path().rect(-4, 80, kStripW + 8, 10), hex(0xE0E0E0), 2);
            } else {
                cv.fill(Path().rect(0, 4, kStripW, 106), hex(0xB5543C));
                for (int row = 0; row < 7; ++row)
                    for (int x = (row % 2) * 20 - 40; x < kStripW; x += 40)
                        cv.stroke(Path().rect(x, 4 + row * 15.f, 40, 15), 2, hex(0x8C3B28));
                cv.fill(Path().rect(0, 0, kStripW, 10), hex(0x9E9E9E));
            }
        });
    }
    for (const std::string& n : g.bgsliceparkpath)
        strip(c, n, 120, [n](Canvas& cv, Rng& r) {
            cv.fill(Path().rect(0, 0, kStripW, 120), hex(0x66BB6A));
            cv.fill(wavyBand(24, 4, 2, 110, index2(n)), hex(0xD7B98E));
            for (int i = 0; i < 14; ++i)
                flat(cv,
                     Path().ellipse(r.uniform(20, 620), r.uniform(40, 100), r.uniform(3, 7),
                                    r.uniform(2, 4)),
                     hex(0xBCA07A));
        });
    for (auto* list : {&g.bgsliceparkgrass1, &g.bgsliceparkgrass2}) {
        bool back = list == &g.bgsliceparkgrass2;
        for (const std::string& n : *list)
            strip(c, n, back ? 140 : 100, [=](Canvas& cv, Rng& r) {
                float h = back ? 140.f : 100.f;
                cv.fill(wavyBand(back ? 30 : 14, back ? 10 : 4, back ? 2 : 4, h, index2(n)),
                        hex(back ? 0x81C784 : 0x4CAF50));
                for (int i = 0; i < 10; ++i) {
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
                for (int i = 0; i < 9; ++i) {
                    float x = 40 + i * 70 + r.uniform(-10, 10), top = r.uniform(20, 90);
                    if (!far)
                        blob(cv, Path().rect(x - 6, top + 80, 12, h - top - 80), hex(0x6D4C41));
                    Path crown;
                    crown.ellipse(x, top + 50, 52, 56);
                    if (far)
                        flat(cv, crown, leaf);
                    else
                        blob(cv, crown, leaf);
                }
                cv.fill(Path().rect(0, h - 30, kStripW, 30), leaf);
            });
    }
    add(c, "parkbench", "scenery", 150, 80, {0, 0}, [](Canvas& cv) {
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
        strip(c, n, 160, [n](Canvas& cv, Rng& r) {
            cv.fill(Path().rect(0, 0, kStripW, 160), hex(0xE0B872));
            cv.fill(Path().rect(0, 40, kStripW, 120), hex(0x8D8070));
            for (int x = 20; x < kStripW; x += 160)
                cv.fill(Path().roundRect(x, 96, 80, 8, 4), hex(0xFFE082));
            for (int i = 0; i < 6; ++i)
                flat(cv, Path().ellipse(r.uniform(20, 620), r.uniform(8, 32), 6, 3), hex(0xC49A55));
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
            int k = index2(n);
            for (int i = 0; i < 3; ++i) {
                float x = 60 + i * 220 + r.uniform(-20, 20), w = r.uniform(120, 170),
                      top = r.uniform(60, 140);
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
        float w = 70.f + 12 * i, h = 110.f + 20 * i;
        add(c, n, "scenery", int(w), int(h), {0, 0}, [=](Canvas& cv) { cactus(cv, w, h, i); });
    }
    add(c, "speedsign", "scenery", 70, 130, {0, 0}, [](Canvas& cv) {
        blob(cv, Path().rect(31, 50, 8, 78), hex(0x9E9E9E));
        blob(cv, Path().ellipse(35, 32, 28, 28), hex(0xFFFFFF));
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
    for (const std::string& n : g.bgslicewhitewall)
        strip(c, n, 400, [n](Canvas& cv, Rng&) {
            cv.fill(Path().rect(0, 0, kStripW, 400), hex(0xF7F7F2));
            for (int y = 50; y < 400; y += 50)
                cv.fill(Path().rect(0, y, kStripW, 2), hex(0xE6E6DF));
            for (int x = index2(n) * 40; x < kStripW; x += 160)
                cv.fill(Path().rect(x, 0, 2, 400), hex(0xEDEDE6));
        });
    for (const std::string& n : g.bgslicefair1)
        strip(c, n, 320, [n](Canvas& cv, Rng& r) {
            int k = index2(n);
            if (k == 1) {
                float cx = 320, cy = 150, R = 130;
                cv.stroke(Path().ellipse(cx, cy, R, R), 6, hex(0x5C6BC0));
                for (int i = 0; i < 8; ++i) {
                    float a = kTau * i / 8;
                    line(cv,
                         Path().moveTo(cx, cy).lineTo(cx + R * std::cos(a), cy + R * std::sin(a)),
                         3, hex(0x5C6BC0));
                    blob(cv,
                         Path().roundRect(cx + R * std::cos(a) - 14, cy + R * std::sin(a), 28, 22,
                                          6),
                         hex(i % 2 ? 0xEF5350 : 0xFFCA28), 2);
                }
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
                    float x = 60 + i * 210 + r.uniform(-10, 10), w = r.uniform(120, 160),
                          h = r.uniform(140, 200);
                    Color a = hex(k % 2 ? 0xE53935 : 0x1E88E5), b = hex(0xFFFFFF);
                    blob(cv, Path().rect(x - w / 2, 320 - h * 0.55f, w, h * 0.55f), b);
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
        strip(c, n, 600, [n](Canvas& cv, Rng& r) {
            cv.fill(Path().rect(0, 0, kStripW, 600),
                    Paint::linear({0, 0}, hex(0x1A0B2E), {0, 600}, hex(0x3C1361)));
            for (int i = 0; i < 12; ++i) {
                float x = r.uniform(40, 600), y = r.uniform(40, 560), rr = r.uniform(20, 60);
                cv.stroke(Path().ellipse(x, y, rr, rr * 0.6f), 3, hex(0x7E57C2, 0.5f));
            }
            for (int i = 0; i < 40; ++i)
                flat(cv, Path().ellipse(r.uniform(0, 640), r.uniform(0, 600), 2, 2),
                     hex(0xE1BEE7, 0.8f));
            (void)n;
        });
    for (const std::string& n : g.bgslicespace)
        strip(c, n, 600, [n](Canvas& cv, Rng& r) {
            cv.fill(Path().rect(0, 0, kStripW, 600), hex(0x0B1026));
            for (int i = 0; i < 90; ++i) {
                float s = r.uniform(0.8f, 2.4f);
                flat(cv, Path().ellipse(r.uniform(0, 640), r.uniform(0, 600), s, s),
                     hex(0xFFFFFF, r.uniform(0.5f, 1)));
            }
            (void)n;
        });
    for (const std::string& n : g.bgslicedrawing)
        strip(c, n, 600, [n](Canvas& cv, Rng& r) {
            cv.fill(Path().rect(0, 0, kStripW, 600), hex(0xFFFDF5));
            for (int y = 30; y < 600; y += 30)
                cv.fill(Path().rect(0, y, kStripW, 1.5f), hex(0xB3D4F5));
            for (int i = 0; i < 5; ++i) {
                float x = r.uniform(60, 580), y = r.uniform(60, 540);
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
        Rng sz(hashName(n));
        int w = 220 + sz.below(5) * 24, h = 250 + sz.below(4) * 40;
        uint64_t seed = hashName(n + "art");
        add(c, n, "scenery", w, h, {0, 0}, [=](Canvas& cv) {
            Rng r(seed);
            roofHouse(cv, r, w, h, false);
        });
        add(c, n + " 1", "scenery", w, h, {0, 0}, [=](Canvas& cv) {
            Rng r(seed);
            roofHouse(cv, r, w, h, true);
        });
    }
    for (const std::string& n : g.treetype) {
        Rng sz(hashName(n));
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
    static const uint32_t planetCols[][2] = {
        {0xFF8A65, 0xD84315}, {0x4FC3F7, 0x0277BD}, {0xAED581, 0x558B2F}, {0xCE93D8, 0x6A1B9A}};
    for (size_t i = 0; i < g.planettype.size(); ++i) {
        int s = 140 + int(i) * 40;
        Color a = hex(planetCols[i % 4][0]), b = hex(planetCols[i % 4][1]);
        bool ring = i % 2 == 1;
        add(c, g.planettype[i], "sky", s + (ring ? s / 2 : 0), s, {0.5f, 0.5f}, [=](Canvas& cv) {
            float W = s + (ring ? s / 2.f : 0.f), cx = W / 2, cy = s / 2.f, R = s * 0.42f;
            blob(cv, Path().ellipse(cx, cy, R, R), a, 3, 0.75f);
            flat(cv, Path().ellipse(cx - R * 0.3f, cy - R * 0.1f, R * 0.25f, R * 0.15f), b);
            flat(cv, Path().ellipse(cx + R * 0.35f, cy + R * 0.35f, R * 0.18f, R * 0.12f), b);
            if (ring) {
                Path p;
                p.ellipse(cx, cy, W * 0.47f, s * 0.1f);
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
}

}  // namespace cg
