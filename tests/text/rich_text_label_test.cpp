/*
 * Tests markup labels from measured layout to drawn picture. A label builds its layout when it is
 * asked for or drawn, as a list of quads for text runs and icons; the pixels may be put off until
 * the draw and come from a cache that labels can share. The tests read the quads and bounds
 * directly, or draw into a recording context that keeps the textures and vertices instead of
 * showing them. Log captures check that missing fonts, unknown icons and oversized text are
 * reported and left out or limited.
 */
#include "engine/text/rich_text_label.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/l10n/localization.hpp"
#include "engine/l10n/localized_label.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/font_cache.hpp"
#include "engine/text/text_layout.hpp"
#include "text_fixture.hpp"

using engine::Rect;
using engine::RichTextLabel;
using engine::TextAlignment;
using engine::TextQuad;
using engine::testkit::LogCapture;

namespace {

// Stands in for the renderer. Each drawTriangles call adds one texture and appends its vertices,
// so the texture count is the number of draw calls. The textures are plain pointers that are not
// kept alive here; indices and blend mode are ignored.
class Recording : public engine::RenderContext {
public:
    explicit Recording(const engine::Camera& c) : cam_(c) {}
    void drawTriangles(const engine::Texture* t, const engine::RenderVertex* v, int n, const int*,
                       int, engine::BlendMode) override {
        textures.push_back(t);
        vertices.insert(vertices.end(), v, v + n);
    }
    const engine::Camera& camera() const override { return cam_; }
    std::vector<const engine::Texture*> textures;
    std::vector<engine::RenderVertex> vertices;

private:
    const engine::Camera& cam_;
};

class RichTextLabelTest : public txt::TextTest {};

TEST_F(RichTextLabelTest, AlignmentAnchorsTheBlockAtTheOrigin) {
    for (int a = 0; a <= 8; ++a) {
        SCOPED_TRACE(a);
        RichTextLabel* l = label("Hello\nworld!", 0.5f, static_cast<TextAlignment>(a));
        const Rect b = l->layout().bounds;
        ASSERT_GT(b.width, 0.5f);
        EXPECT_EQ(l->layout().lineCount, 2);
        EXPECT_GT(b.height, 1.0f);  // two lines of a 0.5 font
        // The alignments count along rows of three, starting with the lower row. For a = 5, col =
        // 2 and row = 1, so the right edge and the vertical centre of the block must lie at 0.
        const int col = a % 3, row = a / 3;
        const float wantX = col == 0 ? b.xMin() : col == 1 ? b.center().x : b.xMax();
        const float wantY = row == 0 ? b.yMin() : row == 1 ? b.center().y : b.yMax();
        EXPECT_NEAR(wantX, 0.f, 1e-4);
        EXPECT_NEAR(wantY, 0.f, 1e-4);
    }
}

TEST_F(RichTextLabelTest, LinesAlignWithinTheBlock) {
    RichTextLabel* l = label("a\nlonger line", 0.4f, TextAlignment::UpperRight);
    const auto& quads = l->layout().quads;
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].rect.xMax(), quads[1].rect.xMax(), 0.02f);  // right edges agree
    // World y points up, so the first line has the greater y. The margin lets the two boxes
    // overlap slightly.
    EXPECT_GT(quads[0].rect.yMin(), quads[1].rect.yMax() - 0.05f);   // first line above the second
}

TEST_F(RichTextLabelTest, SizeTagsBoldAndTextBoundsInWorld) {
    const float plain = label("W", 0.5f)->layout().bounds.width;
    // The tag gives a size in the same units as the font size: 1 against 0.5 is about twice as
    // wide, and 1.8 leaves room for rounding.
    EXPECT_GT(label("<size=1>W</size>", 0.5f)->layout().bounds.width, plain * 1.8f);
    EXPECT_GT(label("<b>W</b>", 0.5f)->layout().bounds.width, plain);
    // LowerLeft puts the corner of the block at the label's origin, so the world bounds start
    // exactly at the position set below.
    RichTextLabel* l = label("W", 0.5f, TextAlignment::LowerLeft);
    l->transform().setPosition({2.f, 3.f, 0.f});
    const Rect r = l->textBounds();
    EXPECT_NEAR(r.x, 2.f, 1e-4);
    EXPECT_NEAR(r.y, 3.f, 1e-4);
    EXPECT_NEAR(r.width, plain, 1e-4);
}

TEST_F(RichTextLabelTest, SpriteIconsComeFromTheSpriteSet) {
    RichTextLabel* l = label("<sprite=3>12", 0.5f, TextAlignment::MiddleLeft);
    const auto& q = l->layout().quads;
    ASSERT_EQ(q.size(), 2u);
    ASSERT_TRUE(q[0].sprite);
    EXPECT_EQ(q[0].sprite->name(), "demo_b");
    EXPECT_NEAR(q[0].rect.width, 0.5f, 1e-5);  // a square icon as high as the font size
    EXPECT_NEAR(q[0].rect.height, 0.5f, 1e-5);
    EXPECT_NEAR(q[0].rect.xMin(), 0.f, 1e-5);
    EXPECT_FALSE(q[1].sprite);
    EXPECT_GE(q[1].rect.xMin(), q[0].rect.xMax() - 1e-4);
    Recording ctx(*camera);
    l->draw(ctx);
    // One draw for the icon, with its sprite's own texture, and one for the text.
    ASSERT_EQ(ctx.textures.size(), 2u);
    EXPECT_EQ(ctx.textures[0], engine::SpriteCollection::find("demo_b")->texture());

    LogCapture log;
    // An unknown icon is logged and skipped, which leaves the single quad of "x".
    EXPECT_EQ(label("<sprite=9>x")->layout().quads.size(), 1u);
    EXPECT_TRUE(log.contains("sprite 9 is not in the sprite set"));
}

TEST_F(RichTextLabelTest, RightToLeftPutsTheFirstRunOnTheRightAndKeepsLatinInOrder) {
    RichTextLabel* l = label("<sprite=1>abc 12", 0.5f, TextAlignment::MiddleLeft);
    l->rightToLeft = true;
    // The quads are listed from left to right as they appear, not in the order of the markup.
    const auto& q = l->layout().quads;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FALSE(q[0].sprite);  // the text now comes first, the icon last
    EXPECT_TRUE(q[1].sprite);
    EXPECT_EQ(q[0].text, "abc 12");  // a left-to-right run is not turned round
}

TEST_F(RichTextLabelTest, TaggedColoursReplaceTheLabelColourAndAlphaMultiplies) {
    RichTextLabel* l = label("<color=red>R</color>G");
    l->color = {0, 1, 0, 0.5f};
    Recording ctx(*camera);
    l->draw(ctx);
    // Two runs of four vertices each, so index 0 belongs to R and index 4 to G. The tag replaces
    // the label's green, but its alpha of 0.5 still applies.
    ASSERT_EQ(ctx.vertices.size(), 8u);
    EXPECT_EQ(ctx.vertices[0].color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(ctx.vertices[4].color, (engine::Color{0, 1, 0, 0.5f}));
}

TEST_F(RichTextLabelTest, LayoutIsCachedUntilTheTextChanges) {
    RichTextLabel* l = label("cached");
    Recording ctx(*camera);
    l->draw(ctx);
    l->draw(ctx);
    l->color = {1, 0, 0, 1};
    l->setTintColor({0, 0, 1, 0.3f});
    l->draw(ctx);
    // Three draws and two colour changes, yet one build: colours go into the vertices and do not
    // touch the layout.
    EXPECT_EQ(l->layoutBuilds(), 1);
    // Held, so the new picture cannot be allocated where the old one was.
    const std::shared_ptr<engine::Texture> first = l->drawnLayout().texture;
    ASSERT_TRUE(first);
    EXPECT_EQ(ctx.textures[0], first.get());
    l->setText("changed");
    l->draw(ctx);
    EXPECT_EQ(l->layoutBuilds(), 2);
    EXPECT_NE(ctx.textures.back(), first.get());
    l->fontSize = 0.2f;
    l->draw(ctx);
    EXPECT_EQ(l->layoutBuilds(), 3);
    // A text fitted to a box is fitted once, not on every draw.
    l->maxWidth = 0.3f;
    l->minFontSize = 0.1f;
    l->wrap = true;
    l->draw(ctx);
    l->draw(ctx);
    // Three settings changed before the next draw cost one build, and the second draw adds none.
    EXPECT_EQ(l->layoutBuilds(), 4);
    EXPECT_LT(l->layout().fontScale, 1.f);
}

TEST_F(RichTextLabelTest, LabelsThatDrawTheSameTextShareOnePicture) {
    // Returns a shared pointer, so a picture held by the test stays alive and its address cannot
    // be reused by another.
    auto drawn = [](RichTextLabel* l) { return l->drawnLayout().texture; };
    const std::shared_ptr<engine::Texture> picture = drawn(label("+100"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(drawn(label("+100")), picture);
    EXPECT_NE(drawn(label("+200")), picture);
    // The same words at another font size need a different picture.
    EXPECT_NE(drawn(label("+100", 0.4f)), picture);
    RichTextLabel* other = label("+100");
    other->gameObject().setName("other");  // a label of its own name keeps its own picture
    EXPECT_NE(drawn(other), picture);
    // A popup is often gone before the next of its words comes: its picture is kept for it.
    const size_t before = engine::Texture::cpuBytes();
    {
        engine::TextLayoutParams p;
        p.fontSize = 0.5f;
        p.deferPixels = true;
        engine::TextLayout gone = engine::buildTextLayout("+300", p);
        engine::rasterise(gone);
    }
    // The layout is gone, but the memory is still in use, so something other than the layout keeps
    // the picture.
    EXPECT_GT(engine::Texture::cpuBytes(), before);
}

// Builds every text twice over: once with pixels at once, as the reference, and then measured
// first and rasterised later. Both must agree in scale, quads, texture coordinates and each pixel,
// or text would change its look depending on how its layout came about.
TEST_F(RichTextLabelTest, ALayoutMeasuredFirstDrawsTheSamePixelsWhenDrawn) {
    struct Case {
        const char* name;
        std::string markup;
        const char* boldFont = "fonts/DejaVuSans-Bold";
        float maxWidth = 0.f;
        bool keepsEveryPicture = false;  // with pictures now: no run is drawn again
    };
    // Forty wide lines at a large size are more than one texture may hold.
    std::string tall;  // some runs left out: they must be left out of the picture alike
    for (int i = 0; i < 40; ++i)
        tall += "<size=2.5>WWWWWWWW</size>\n";
    const Case cases[] = {
        {"plain", "Score 1234", "fonts/DejaVuSans-Bold", 0.f, true},
        {"lines and sizes", "Best\n<size=0.8>98765</size> <b>new</b>", "fonts/DejaVuSans-Bold",
         0.f, true},
        {"emboldened", "<b>no bold face</b> plain", "fonts/Nope"},
        {"icons", "<sprite=3> 25 <sprite=1>"},
        {"right to left, joined, with digits", "<color=red>كلمة</color> النقاط 1234",
         "fonts/DejaVuSans-Bold", 0.f, true},
        {"left out", tall},
        {"shrunk to its box", "Score 123456789", "fonts/DejaVuSans-Bold", 1.5f},
    };
    for (const Case& c : cases) {
        engine::TextLayoutParams p;
        p.fontSize = 0.5f;
        p.boldFont = c.boldFont;
        p.maxWidth = c.maxWidth;
        p.spriteSet = engine::TextSpriteSet::get("text/spriteset").get();
        const engine::TextLayout now = engine::buildTextLayout(c.markup, p);
        ASSERT_NE(now.texture, nullptr) << c.name;
        // Belongs to the texture of now, which lives to the end of this round of the loop.
        SDL_Surface* a = now.texture->surface();
        // Measured only, or measured by the pictures it keeps for its draw.
        for (bool picturesNow : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (picturesNow ? ", pictures kept" : ", measured"));
            p.deferPixels = true;
            p.picturesNow = picturesNow;
            // The owner keeps the cached pictures apart. With a shared one, the second pass could
            // be handed the picture of the first, and its own drawing would go unchecked.
            p.owner = picturesNow ? "kept" : "measured";  // not each other's cached picture
            engine::TextLayout later = engine::buildTextLayout(c.markup, p);
            EXPECT_EQ(later.texture, nullptr);
            // Until rasterise runs, pending holds the runs to draw and there is no texture;
            // afterwards it is the other way round.
            ASSERT_NE(later.pending, nullptr);
            size_t kept = 0;
            for (const auto& run : later.pending->runs)
                kept += run.picture != nullptr;
            // Measuring alone must keep no pictures. With pictures kept, the full count is
            // demanded for the cases marked so; for the others the number is left open.
            if (!picturesNow) {
                EXPECT_EQ(kept, 0u);
            } else if (c.keepsEveryPicture) {
                EXPECT_EQ(kept, later.pending->runs.size());
            }
            engine::rasterise(later);
            EXPECT_EQ(later.pending, nullptr);

            EXPECT_EQ(later.fontScale, now.fontScale);
            ASSERT_EQ(later.quads.size(), now.quads.size());
            for (size_t i = 0; i < now.quads.size(); ++i) {
                EXPECT_EQ(later.quads[i].rect, now.quads[i].rect) << "quad " << i;
                EXPECT_EQ(later.quads[i].uvMin, now.quads[i].uvMin) << "quad " << i;
                EXPECT_EQ(later.quads[i].uvMax, now.quads[i].uvMax) << "quad " << i;
            }
            ASSERT_NE(later.texture, nullptr);
            SDL_Surface* b = later.texture->surface();
            ASSERT_EQ(a->w, b->w);
            ASSERT_EQ(a->h, b->h);
            // Counts rows that differ. They are compared one by one over width * 4 bytes, as the
            // pitch may add padding whose content means nothing.
            int differing = 0;
            for (int y = 0; y < a->h; ++y)
                differing += std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                         static_cast<const char*>(b->pixels) + y * b->pitch,
                                         static_cast<size_t>(a->w) * 4) != 0;
            EXPECT_EQ(differing, 0) << "rows differ";
        }
    }
}

// A label that is drawn between two text changes will probably be drawn again, so its next layout
// keeps the run pictures; one that changes without being drawn is only measured.
TEST_F(RichTextLabelTest, ALabelDrawnSinceItsLastLayoutKeepsThePicturesOfItsNext) {
    RichTextLabel* l = label("12");
    // Asking for the layout also builds it, so each call here counts as a layout in the sequence
    // below. No pending work counts as 0.
    auto kept = [l] {
        const auto& pending = l->layout().pending;
        size_t n = 0;
        if (pending)
            for (const auto& run : pending->runs)
                n += run.picture != nullptr;
        return n;
    };
    EXPECT_EQ(kept(), 0u);  // never drawn: measured only
    Recording ctx(*camera);
    l->draw(ctx);
    l->setText("13");
    EXPECT_EQ(kept(), 1u);
    l->setText("14");  // not drawn since: measured only again
    EXPECT_EQ(kept(), 0u);
    l->draw(ctx);
    ASSERT_EQ(ctx.textures.size(), 2u);
    EXPECT_NE(ctx.textures[1], ctx.textures[0]);
}

TEST_F(RichTextLabelTest, AFaceIsFoundUnderTheResourceRootInUse) {
    namespace td = engine::text_detail;
    TTF_Font* regular = td::font("fonts/DejaVuSans", 21);
    ASSERT_NE(regular, nullptr);
    // A folder beside the resource root, with no fonts in it.
    const txt::fs::path empty = root().string() + "_empty";
    txt::fs::create_directories(empty);
    engine::Resources::setRoot(empty);
    {
        LogCapture log;
        EXPECT_FALSE(td::fontExists("fonts/DejaVuSans"));
        // The same name and size were found a moment ago, so an answer remembered by name alone
        // would be wrong here.
        EXPECT_EQ(td::font("fonts/DejaVuSans", 21), nullptr);
    }
    // The root must be put back, both for the checks below and for whatever uses the resources
    // afterwards.
    engine::Resources::setRoot(root());
    EXPECT_TRUE(td::fontExists("fonts/DejaVuSans"));
    EXPECT_EQ(td::font("fonts/DejaVuSans", 21), regular);  // opened once per file and size
    txt::fs::remove_all(empty);
}

TEST_F(RichTextLabelTest, LinksAreHitInWorldSpace) {
    RichTextLabel* l = label("<link=terms>Terms</link> and more", 0.5f, TextAlignment::MiddleLeft);
    l->transform().setPosition({10.f, 5.f, 0.f});
    std::string gotId, gotText;
    l->onLinkClicked = [&](const std::string& id, const std::string& text) {
        gotId = id;
        gotText = text;
    };
    // Refers into the label's layout, so it holds as long as nothing makes the label build a new
    // one.
    const TextQuad& link = l->layout().quads[0];
    // Quads are relative to the label, so its position (10, 5) is added to get a world point.
    const engine::Vec2 inside{10.f + link.rect.center().x, 5.f + link.rect.center().y};
    EXPECT_EQ(l->linkAt(inside), "terms");
    EXPECT_TRUE(l->click(inside));
    EXPECT_EQ(gotId, "terms");
    EXPECT_EQ(gotText, "Terms");
    const TextQuad& plain = l->layout().quads[1];
    // Hits text outside the link, which has no id to report; the next point misses the label
    // altogether.
    EXPECT_FALSE(l->click({10.f + plain.rect.center().x, 5.f}));
    EXPECT_FALSE(l->click({0.f, 0.f}));
}

TEST_F(RichTextLabelTest, MissingFontDrawsNothingAndIsLoggedOnce) {
    LogCapture log;
    RichTextLabel* l = label("no font");
    l->font = "fonts/Nope";
    Recording ctx(*camera);
    l->draw(ctx);
    l->setText("still none");
    l->draw(ctx);
    EXPECT_TRUE(ctx.textures.empty());
    EXPECT_TRUE(l->layout().fontMissing);
    EXPECT_FALSE(l->hasBounds());
    // Two different texts were laid out with the missing font, but the message came once.
    EXPECT_EQ(log.count("font 'fonts/Nope' not found"), 1);
}

TEST_F(RichTextLabelTest, HugeSizesAreDrawnCappedAndOversizedRunsLeftOut) {
    // A size tag of 100 units once took gigabytes and seconds to rasterise.
    LogCapture log;
    RichTextLabel* big = label("<size=100>AB</size>", 0.5f);
    ASSERT_EQ(big->layout().quads.size(), 1u);
    // The font is capped at 512 pixels; a line is taller than its font size, so up to 1024 is
    // allowed.
    EXPECT_LE(big->drawnLayout().texture->height(), 2 * 512);
    EXPECT_EQ(log.count("pixels is more than 512; drawn at that size"), 1);

    // Many lines of the largest size would need more than one text texture may hold.
    log.clear();
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "<size=2.5>WWWWWWWW</size>\n";
    RichTextLabel* tall = label(lines, 0.5f);
    EXPECT_GT(tall->layout().quads.size(), 0u);
    EXPECT_LT(tall->layout().quads.size(), 40u);
    // Widened before multiplying, so the area cannot overflow an int.
    EXPECT_LE(static_cast<long long>(tall->drawnLayout().texture->width()) *
                  tall->drawnLayout().texture->height(),
              4096LL * 4096);
    EXPECT_GE(log.count("does not fit the text's texture; left out"), 1);
    // Runs left out still keep their line. The 40 line breaks give 41 lines, the last one empty.
    EXPECT_EQ(tall->layout().lineCount, 41);
}

TEST_F(RichTextLabelTest, EmptyTextHasNoBounds) {
    RichTextLabel* l = label("");
    EXPECT_TRUE(l->layout().quads.empty());
    // An empty label has no area to report, and its width is 0 and not some leftover value.
    EXPECT_FALSE(l->hasBounds());
    EXPECT_EQ(l->layout().bounds.width, 0.f);
}

TEST_F(RichTextLabelTest, LocalizedLabelWritesItsTermThroughTheLabel) {
    namespace fs = std::filesystem;
    const fs::path dir = root() / "l10n";
    fs::create_directories(dir);
    std::ofstream(dir / "languages.json")
        << R"({"default": "en", "languages": [{"name": "English", "code": "en"},
               {"name": "Espanol", "code": "es"}]})";
    std::ofstream(dir / "en.json") << R"({"$score": "<color=yellow>Score</color> {0}"})";
    std::ofstream(dir / "es.json") << R"({"$score": "<color=yellow>Puntos</color> {0}"})";
    // Reads the files just written; they have to be complete before this call.
    engine::Localization::reload();

    RichTextLabel* l = label("");
    auto* loc = l->gameObject().addComponent<engine::LocalizedLabel>();
    // Set before the term, so that the text written by setTerm already has 7 in place of {0}.
    loc->arguments = {"7"};
    loc->setTerm("$score");
    EXPECT_EQ(loc->target(), static_cast<engine::TextTarget*>(l));
    EXPECT_EQ(l->text, "<color=yellow>Score</color> 7");
    ASSERT_FALSE(l->layout().quads.empty());
    EXPECT_EQ(l->layout().quads[0].text, "Score");  // the markup is parsed, not shown
    engine::Localization::setCurrentLanguage("es");
    // The language change alone rewrites the label, with the same term and arguments.
    EXPECT_EQ(l->text, "<color=yellow>Puntos</color> 7");

    fs::remove_all(dir);
    // Reloads once the files are gone, so these languages and terms do not stay loaded for later
    // tests.
    engine::Localization::reload();
}

}  // namespace
