// The generator's machinery: coverage, packing and the part-animation writer.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tools/contentgen/atlas.hpp"
#include "tools/contentgen/rig.hpp"

using namespace cg;

namespace {
// Pixels are stored row by row with four values each, alpha last, so on a canvas 10 wide pixel (5,
// 5) has its alpha at (5 * 10 + 5) * 4 + 3 = 223.
float alphaAt(const Canvas& c, int x, int y) {
    return c.pixels()[(size_t(y) * c.width() + x) * 4 + 3];
}
}  // namespace

TEST(Raster_Fill, CoverageIsExactAreaAtEdges) {
    Canvas c(4, 1, 1);
    // The rectangle runs from x 0.5 to 2.5: half of pixel 0, all of pixel 1, half of pixel 2 and
    // nothing of pixel 3.
    c.fill(Path().rect(0.5f, 0, 2, 1), hex(0xFFFFFF));
    EXPECT_NEAR(alphaAt(c, 0, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(alphaAt(c, 1, 0), 1.0f, 1e-4f);
    EXPECT_NEAR(alphaAt(c, 2, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(alphaAt(c, 3, 0), 0.0f, 1e-4f);
}

TEST(Raster_Fill, OverlapsUnionAndReversedContoursCutHoles) {
    Canvas c(10, 10, 1);
    // The rectangles span x 0 to 6 and 4 to 10, so pixel 5 lies in both. Blending them one after
    // the other at half alpha would give 0.75 there.
    c.fill(Path().rect(0, 0, 6, 10).rect(4, 0, 6, 10), hex(0xFFFFFF, 0.5f));
    EXPECT_NEAR(alphaAt(c, 5, 5), 0.5f, 1e-4f);  // covered twice, painted once
    Canvas h(10, 10, 1);
    Path ring;
    // The inner square from 3 to 7 is traced the opposite way round to the outer rectangle, so the
    // two windings cancel inside it and leave a hole.
    ring.rect(0, 0, 10, 10).moveTo(3, 3).lineTo(3, 7).lineTo(7, 7).lineTo(7, 3).close();
    h.fill(ring, hex(0xFFFFFF));
    EXPECT_NEAR(alphaAt(h, 5, 5), 0.f, 1e-4f);
    EXPECT_NEAR(alphaAt(h, 1, 1), 1.f, 1e-4f);
}

TEST(Raster_Fill, ShapesBeyondTheCanvasKeepInsideCoverage) {
    Canvas c(4, 4, 1);
    // The right side of the polygon lies exactly at x 2: pixel 1 is wholly inside, and pixel 2
    // only touches the edge.
    c.fill(Path().polygon({{-50, -50}, {2, -50}, {2, 50}, {-50, 50}}), hex(0xFFFFFF));
    EXPECT_NEAR(alphaAt(c, 1, 2), 1.f, 1e-4f);
    EXPECT_NEAR(alphaAt(c, 2, 2), 0.f, 1e-4f);
}

TEST(Raster_Fill, SmallShapesCrossingTheSideEdgesStayInTheirRows) {
    // Row-by-row stepping of steep edges used to drift past the band's first cell and
    // write before it; decorations wrapped across a strip's edges hit that every time.
    for (int i = 0; i < 400; ++i) {
        // The sweep moves the centre in small steps, x from -0.3 to about 0.39 and y from 30.37 to
        // about 34.76, so the outline meets the pixel grid at many different offsets.
        const float x = -0.3f + 0.00173f * i, y = 30.37f + 0.011f * i;
        for (float rx : {3.1f, 3.7f, 5.2f}) {
            SCOPED_TRACE(testing::Message() << "x " << x << " rx " << rx);
            for (bool right : {false, true}) {
                Canvas c(20, 60, 1);
                // The right-hand case mirrors the centre across the canvas, which is 20 wide.
                c.fill(Path().ellipse(right ? 20 - x : x, y, rx, 2.3f), hex(0xFFFFFF));
                // The widest ellipse reaches at most x 0.39 + 5.2 = 5.59, or 14.41 when mirrored,
                // so the far column must stay empty in every row. Paint found there has spilled
                // over from another row.
                const int inside = right ? 19 : 0, far = right ? 10 : 9;
                EXPECT_GT(alphaAt(c, inside, int(y)), 0.3f);
                for (int row = 0; row < 60; ++row)
                    ASSERT_NEAR(alphaAt(c, far, row), 0.f, 1e-4f) << "row " << row;
            }
        }
    }
}

TEST(Atlas_Pack, NoOverlapWithinPagesAndDeterministic) {
    std::vector<Picture> pics;
    // The multipliers spread the sizes without a random source: widths from 8 to 207 and heights
    // from 6 to 155, the same on every run.
    for (int i = 0; i < 300; ++i)
        pics.push_back({std::string("p").append(std::to_string(i)),
                        "t",
                        8 + (i * 37) % 200,
                        6 + (i * 53) % 150,
                        {},
                        {},
                        false,
                        [](Canvas&) {}});
    // 2000 is wider than the 512 page limit, so no page can take this one.
    pics.push_back({"huge", "t", 2000, 10, {}, {}, false, [](Canvas&) {}});
    std::vector<const Picture*> ptrs;
    for (auto& p : pics)
        ptrs.push_back(&p);
    // Packing the same pointers twice must give the same pages, and the same position for each
    // sprite index.
    auto pages = packGroup("t", ptrs, 512, 2);
    auto again = packGroup("t", ptrs, 512, 2);
    size_t placed = 0;
    ASSERT_EQ(pages.size(), again.size());
    for (size_t pg = 0; pg < pages.size(); ++pg) {
        const auto& s = pages[pg].sprites;
        placed += s.size();
        EXPECT_LE(pages[pg].w, 512);
        EXPECT_LE(pages[pg].h, 512);
        for (size_t i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].x, again[pg].sprites[i].x);
            EXPECT_EQ(s[i].y, again[pg].sprites[i].y);
            EXPECT_GE(s[i].x, 2);
            EXPECT_GE(s[i].y, 2);
            for (size_t k = i + 1; k < s.size(); ++k) {
                const auto &a = s[i], &b = s[k];
                // Two sprites are apart if, on either axis, one ends at least 4 pixels before the
                // other starts: the padding of 2 counted once for each. A sprite at x 2 with width
                // 8 lets its neighbour start at 14.
                bool apart = a.x + a.pic->w + 4 <= b.x || b.x + b.pic->w + 4 <= a.x ||
                             a.y + a.pic->h + 4 <= b.y || b.y + b.pic->h + 4 <= a.y;
                ASSERT_TRUE(apart) << a.pic->name << " " << b.pic->name;
            }
        }
    }
    EXPECT_EQ(placed, 300u);  // the oversized one is refused
}

TEST(Rig_Bake, ChildFollowsParentRotationAndWriterRoundTrips) {
    Rig r;
    r.add("body", "", {0, -50}, {10, 10}, 1);
    // The {2, 2} and the final 0 come back below as the registration point and the zIndex in the
    // pivot file.
    r.add("armcopy", "body", {0, -20}, {2, 2}, 0);
    // P[0] is "body", the first part added. Only it is posed, and only in frame 1, so whatever the
    // arm does there comes from its parent.
    Animation a = r.bake("t", 2, [](int f, Rig::Pose& P) { P[0].rot = f ? 90.f : 0.f; });
    // A quarter turn clockwise (y down) sends the child's offset (0, -20) to (20, 0).
    EXPECT_NEAR(a.parts[1].frames[1].x, 20.f, 1e-3f);
    // The body stays at y -50 and the turned offset adds 0 to it.
    EXPECT_NEAR(a.parts[1].frames[1].y, -50.f, 1e-3f);
    EXPECT_NEAR(a.parts[1].frames[1].rotation, 90.f, 1e-3f);
    pugi::xml_document ani, piv;
    ASSERT_TRUE(ani.load_string(animationXml(a).c_str()));
    ASSERT_TRUE(piv.load_string(pivotXml(a).c_str()));
    auto anim = ani.child("Animations").child("Animation");
    EXPECT_EQ(anim.attribute("frameCount").as_int(), 2);
    // The last Frame of the part must be index 1 of the two, which also shows that frames are
    // written in order.
    auto frame = anim.find_child_by_attribute("Part", "name", "armcopy").last_child();
    EXPECT_EQ(frame.attribute("index").as_int(), 1);
    EXPECT_FLOAT_EQ(frame.attribute("x").as_float(), 20.f);
    auto tex = piv.child("Textures")
                   .child("TextureSheet")
                   .find_child_by_attribute("Texture", "name", "armcopy");
    EXPECT_EQ(tex.attribute("zIndex").as_int(), 0);
    EXPECT_FLOAT_EQ(tex.attribute("registrationPointX").as_float(), 2.f);
    EXPECT_EQ(partBaseName("armcopy"), "arm");
}
