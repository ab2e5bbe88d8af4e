// Right-to-left text: the order of runs, Arabic letters joined by the shaper, and labels that fit
// their box by shrinking and wrapping.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/text/bidi.hpp"
#include "engine/text/text_layout.hpp"
#include "text_fixture.hpp"

using engine::TextAlignment;
using engine::TextLayout;
using engine::TextLayoutParams;

namespace {

class ShapingTest : public txt::TextTest {};

TEST_F(ShapingTest, LinesAreCutIntoRunsInVisualOrder) {
    struct Run {
        std::string text;
        bool rtl;
        std::string script;
    };
    struct Case {
        const char* line;
        bool rtl;
        std::vector<Run> runs;  // left to right on screen
    };
    const Case cases[] = {
        {"Score 12", false, {{"Score 12", false, "Latn"}}},
        // A number keeps its own order inside Arabic; the first word is rightmost.
        {"النتيجة 1,720", true, {{"1,720", false, "Latn"}, {"النتيجة ", true, "Arab"}}},
        {"مرحبا Head Hopper!",
         true,
         {{"!", true, "Latn"}, {"Head Hopper", false, "Latn"}, {"مرحبا ", true, "Arab"}}},
        {"Score: مرحبا بك", false, {{"Score: ", false, "Latn"}, {"مرحبا بك", true, "Arab"}}},
        // Not told, the first letter decides: the sentence's full stop is at its left end.
        {"مسح 12.", false, {{".", true, "Latn"}, {"12", false, "Latn"}, {"مسح ", true, "Arab"}}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto runs = engine::bidiRuns(c.line, c.rtl);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
            EXPECT_EQ(runs[i].rightToLeft, c.runs[i].rtl) << "run " << i;
            EXPECT_EQ(runs[i].script, c.runs[i].script) << "run " << i;
        }
    }
}

// The alpha of a w x h block of 32-bit pixels from row `y0`.
std::vector<Uint8> alphaOf(SDL_Surface* s, int y0, int w, int h) {
    std::vector<Uint8> out;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8 r, g, b, a;
            const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                             y * s->pitch)[x];
            SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
            out.push_back(a);
        }
    return out;
}

TEST_F(ShapingTest, ArabicWordsAreDrawnWithTheirJoiningFormsAndLigatures) {
    // Each word and the glyphs it must show, left to right: the contextual forms (initial,
    // medial, final) and the lam-alef ligatures, not the isolated letters.
    struct Case {
        const char* word;
        std::u32string forms;
    };
    const Case cases[] = {
        {"الإعدادات", U"\u062A\u0627\u062F\u0627\uFEAA\uFECB\uFEF9\u0627"},
        {"انتهت", U"\uFE96\uFEEC\uFE98\uFEE7\u0627"},
        {"اختر لغة", U"\uFE94\uFED0\uFEDF \uFEAE\uFE98\uFEA7\u0627"},
        {"لا", U"\uFEFB"},
    };
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0);
    }
    TTF_Font* font = TTF_OpenFont((root() / "fonts" / "DejaVuSans.ttf").c_str(), 50);
    ASSERT_NE(font, nullptr);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, "Latn");  // no joining: the forms as they are
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        TextLayoutParams p;
        p.fontSize = 0.5f;  // 50 pixels
        p.rightToLeft = true;
        const TextLayout l = engine::buildTextLayout(c.word, p);
        ASSERT_EQ(l.quads.size(), 1u);
        ASSERT_NE(l.texture, nullptr);
        SDL_Surface* shaped = l.texture->surface();
        const int w = static_cast<int>(std::lround(l.quads[0].rect.width * 100));
        const int h = static_cast<int>(std::lround(l.quads[0].rect.height * 100));

        SDL_Surface* want = TTF_RenderUTF8_Blended(font, engine::encodeUtf8(c.forms).c_str(),
                                                   SDL_Color{255, 255, 255, 255});
        SDL_Surface* isolated = TTF_RenderUTF8_Blended(font, c.word, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(w, want->w);
        EXPECT_EQ(h, want->h);
        if (w == want->w && h == want->h) {
            EXPECT_EQ(alphaOf(shaped, 0, w, h), alphaOf(want, 0, w, h)) << "other glyphs drawn";
        }
        // The letters one by one, unjoined, look different: the comparison means something.
        EXPECT_TRUE(isolated->w != w || alphaOf(isolated, 0, w, h) != alphaOf(want, 0, w, h));
        SDL_FreeSurface(want);
        SDL_FreeSurface(isolated);
    }
    TTF_CloseFont(font);
}

TEST_F(ShapingTest, TaggedColoursAndIconsKeepTheirPlaceInRightToLeftLines) {
    TextLayoutParams p;
    p.fontSize = 0.5f;
    p.rightToLeft = true;
    p.spriteSet = engine::TextSpriteSet::get("text/spriteset").get();
    const TextLayout l = engine::buildTextLayout("<color=red>كلمة</color> ثانية <sprite=3>", p);
    ASSERT_EQ(l.quads.size(), 3u);
    // Logical order right to left: the red word rightmost, the icon leftmost.
    EXPECT_TRUE(l.quads[0].sprite);
    EXPECT_FALSE(l.quads[1].color.has_value());
    ASSERT_TRUE(l.quads[2].color.has_value());
    EXPECT_EQ(*l.quads[2].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_LT(l.quads[0].rect.xMax(), l.quads[1].rect.xMin() + 1e-4f);
    EXPECT_LT(l.quads[1].rect.xMax(), l.quads[2].rect.xMin() + 1e-4f);
}

TEST_F(ShapingTest, ALabelWithABoxShrinksToItsLeastSizeThenWraps) {
    struct Case {
        const char* name;
        std::string text;
        float maxWidth, minFontSize;
        bool wrap, rtl;
        int lines;         // expected
        bool shrunk;       // below the written size
        bool fits = true;  // every line inside the box
    };
    const std::string longLine = "Score, coins and badges will be cleared.";
    const std::string arabic = "سيتم مسح النتيجة والعملات والشارات.";
    const Case cases[] = {
        {"fits as written", "Play", 3.f, 0.2f, true, false, 1, false},
        {"shrinks to fit", longLine, 8.f, 0.2f, true, false, 1, true},
        {"shrinks, then wraps", longLine, 4.f, 0.4f, true, false, 3, true},
        {"wraps only", longLine, 4.f, 0.f, true, false, 3, false},
        {"arabic wraps", arabic, 4.f, 0.f, true, true, 3, false},
        {"no wrap: shrinks as far as allowed", longLine, 4.f, 0.4f, false, false, 1, true, false},
        {"a word longer than the box has its line", "Hopperhopperhopper x", 1.f, 0.f, true, false,
         2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutParams p;
        p.fontSize = 0.5f;
        p.maxWidth = c.maxWidth;
        p.minFontSize = c.minFontSize;
        p.wrap = c.wrap;
        p.rightToLeft = c.rtl;
        p.alignment = c.rtl ? TextAlignment::UpperRight : TextAlignment::UpperLeft;
        const TextLayout l = engine::buildTextLayout(c.text, p);
        EXPECT_EQ(l.lineCount, c.lines);
        EXPECT_EQ(l.fontScale < 1.f, c.shrunk);
        if (c.minFontSize > 0) {
            EXPECT_GE(l.fontScale * p.fontSize, c.minFontSize - 1e-4f);
        }
        EXPECT_EQ(l.bounds.width <= c.maxWidth, c.fits) << l.bounds.width;
        if (c.rtl) {
            // The first word starts the first line, at its right end.
            float right = -1e9f;
            std::string first;
            for (const auto& q : l.quads)
                if (q.line == 0 && q.rect.xMax() > right) {
                    right = q.rect.xMax();
                    first = q.text;
                }
            EXPECT_EQ(first.rfind("سيتم", 0), 0u) << first;
        }
    }
}

}  // namespace
