// The three variants of every atlas hold the same layout at exact scales, and no
// sprite touches the page edge or a neighbour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "state/g.hpp"

#include "content_fixture.hpp"

namespace fs = std::filesystem;

TEST(AtlasVariants_Pages, ScaleExactlyAndKeepSpritesPadded) {
    const auto& c = generated();
    // Without this check an empty folder would pass, since the loops below would have nothing to
    // test.
    ASSERT_FALSE(c.atlases.empty());
    for (const auto& a : c.atlases) {
        SCOPED_TRACE(a.file);
        const auto& j = a.json;
        EXPECT_EQ(j["pixelsPerUnit"].get<int>(), 100);
        // The size is in 1x pixels, as are the sprite rectangles below; the other variants
        // multiply it.
        const int w = j["size"][0], h = j["size"][1];
        // The "large" pages hold the few pictures bigger than an ordinary page.
        const int limit = j["name"].get<std::string>().rfind("large_", 0) == 0 ? 2048 : 1024;
        EXPECT_LE(w, limit);
        EXPECT_LE(h, limit);
        const fs::path dir = fs::path(a.file).parent_path();
        // A page of 1024 by 512 must load as 1024 by 512, 2048 by 1024 and 4096 by 2048.
        for (int scale : {1, 2, 4}) {
            std::string key = std::to_string(scale) + "x";
            ASSERT_TRUE(j["variants"].contains(key));
            SDL_Surface* s = IMG_Load((dir / j["variants"][key].get<std::string>()).c_str());
            // Has to be an ASSERT: the lines below read through the pointer, and an EXPECT would
            // carry on with null.
            ASSERT_NE(s, nullptr) << key << ": " << IMG_GetError();
            EXPECT_EQ(s->w, w * scale) << key;
            EXPECT_EQ(s->h, h * scale) << key;
            // The size checks are EXPECTs, so a mismatch still gets here and the surface is
            // released.
            SDL_FreeSurface(s);
        }
        struct R {
            int x, y, w, h;
        };
        std::vector<R> rects;
        for (const auto& sp : j["sprites"]) {
            R r{sp["rect"][0], sp["rect"][1], sp["rect"][2], sp["rect"][3]};
            std::string name = sp["name"];
            // A margin of 2 px is required on all four sides, so on a page 1024 wide a sprite may
            // end at x = 1022 at the latest.
            EXPECT_GE(r.x, 2) << name;
            EXPECT_GE(r.y, 2) << name;
            EXPECT_LE(r.x + r.w + 2, w) << name;
            EXPECT_LE(r.y + r.h + 2, h) << name;
            float px = sp["pivot"][0], py = sp["pivot"][1];
            EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1) << name;
            // Pushed in the order of the sprites array, so the index of a rectangle also finds its
            // name in the message below.
            rects.push_back(r);
        }
        // Padded rectangles never overlap (2 px each side at 1x).
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t k = i + 1; k < rects.size(); ++k) {
                const R &p = rects[i], &q = rects[k];
                // Two paddings of 2 px make a gap of 4, and a gap on one axis is enough. A sprite
                // at x = 2 that is 10 wide needs its right neighbour at x = 16 or later.
                bool apart = p.x + p.w + 4 <= q.x || q.x + q.w + 4 <= p.x || p.y + p.h + 4 <= q.y ||
                             q.y + q.h + 4 <= p.y;
                EXPECT_TRUE(apart) << j["sprites"][i]["name"] << " and " << j["sprites"][k]["name"];
            }
    }
}

TEST(AtlasVariants_Pages, OnlyTilingPicturesReachTheirFrame) {
    const auto& c = generated();
    // Strips tile edge to edge and the white square is a plain block; everything
    // else keeps a clear border, so no outline is cut at its frame.
    std::set<std::string> tiling{"whitesquare",     "laser",           "storystreet",
                                 "storyfence",      "bgpaper_01",      "bgpaper_02",
                                 "bgbutterflies_01", "bgbutterflies_02"};
    // The strip names come from the game's own tables, so a strip added to one of these is exempt
    // without a change here.
    for (const auto* list :
         {&g.bgslicestreet, &g.bgslicefence, &g.bgsliceparkpath, &g.bgsliceparkgrass1,
          &g.bgsliceparkgrass2, &g.bgsliceparktrees1, &g.bgsliceparktrees2, &g.bgslicedesertroad,
          &g.bgslicedesertland1, &g.bgslicedesertland2, &g.bgslicedeserthills, &g.bgslicewhitewall,
          &g.bgslicefair1, &g.bgslicefair2, &g.bgslicevoid, &g.bgslicespace, &g.bgslicedrawing})
        tiling.insert(list->begin(), list->end());
    for (const auto& a : c.atlases) {
        SCOPED_TRACE(a.file);
        const fs::path dir = fs::path(a.file).parent_path();
        // The rectangles are in 1x pixels, so they can index the 1x page without scaling.
        SDL_Surface* raw = IMG_Load((dir / a.json["variants"]["1x"].get<std::string>()).c_str());
        ASSERT_NE(raw, nullptr);
        // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which is why alpha
        // reads offset 3. Rows are stepped by pitch because they may be padded.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr);
        auto alpha = [&](int x, int y) {
            return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
        };
        for (const auto& sp : a.json["sprites"]) {
            std::string name = sp["name"];
            if (tiling.count(name)) continue;
            int x = sp["rect"][0], y = sp["rect"][1], w = sp["rect"][2], h = sp["rect"][3];
            // Counts border pixels with an alpha above 8, so a very faint edge is tolerated.
            // Corners count twice, which does not matter since only zero passes.
            int touching = 0;
            for (int i = 0; i < w; ++i)
                touching += (alpha(x + i, y) > 8) + (alpha(x + i, y + h - 1) > 8);
            for (int i = 0; i < h; ++i)
                touching += (alpha(x, y + i) > 8) + (alpha(x + w - 1, y + i) > 8);
            EXPECT_EQ(touching, 0) << name;
        }
        SDL_FreeSurface(s);
    }
}
