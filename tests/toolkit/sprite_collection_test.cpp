/*
 * Checks how atlases go from JSON to sprite definitions and textures. Parsing works on text alone
 * and yields definitions with texture coordinates, pivot and border, or refuses the text with one
 * logged error. Loading reads a file under the resource root and picks the texture for the current
 * resolution variant, and loading a whole folder also registers its atlases for lookup by atlas or
 * picture name. Root, variant and registry are static, so a variant or root has to be set before
 * the load that should use it.
 */
#include "engine/toolkit/sprite_collection.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/texture.hpp"
#include "toolkit_fixture.hpp"

using engine::SpriteCollection;
using engine::testkit::LogCapture;

namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own.
class SpriteCollectionTest : public tk::ToolkitTest {};

TEST_F(SpriteCollectionTest, ParsesDefinitionsWithUvPivotAndBorder) {
    auto c = SpriteCollection::parse(R"({"name": "a", "pixelsPerUnit": 100, "size": [64, 32],
        "sprites": [{"name": "s", "rect": [16, 8, 32, 16], "pivot": [0, 1], "border": [1, 2, 3, 4]},
                    {"name": "t", "rect": [0, 0, 8, 8]}]})",
                                     "atlas/a.json");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "a");
    ASSERT_EQ(c->definitions().size(), 2u);
    const auto* s = c->definition("s");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect, (engine::Rect{16, 8, 32, 16}));
    EXPECT_EQ(s->pivot, engine::Vec2(0, 1));
    EXPECT_EQ(s->border, engine::Vec4(1, 2, 3, 4));
    // Texture coordinates are the rect divided by the atlas size: 16 / 64 and 8 / 32 give 0.25,
    // and the far corner (48, 24) gives 0.75 on both axes.
    EXPECT_FLOAT_EQ(s->uvMin.x, 0.25f);
    EXPECT_FLOAT_EQ(s->uvMin.y, 0.25f);
    EXPECT_FLOAT_EQ(s->uvMax.x, 0.75f);
    EXPECT_FLOAT_EQ(s->uvMax.y, 0.75f);
    EXPECT_TRUE(s->hasBorder());
    const auto* t = c->definition("t");
    EXPECT_EQ(t->pivot, engine::Vec2(0.5f, 0.5f));  // default pivot: centre
    EXPECT_FALSE(t->hasBorder());
    EXPECT_EQ(c->indexOf("missing"), -1);
}

// Each case has one fault. Numbers such as 1e300 and -1e39 fit a double but not a float. Pixels
// per unit is a divisor, so 0 is refused. The rect [4, 4, 8, 1] ends at x 12 in an atlas 8 wide,
// and a variant path may not climb out with "..".
TEST_F(SpriteCollectionTest, MalformedAtlasIsRefusedNamingFileAndPlace) {
    struct Case {
        const char* json;
        const char* place;
    } cases[] = {
        {R"({"name": "a", "size": [8, 8], "sprites": [)", "invalid JSON at byte"},
        {R"([1, 2])", "root"},
        {R"({"size": [8, 8], "sprites": []})", "name"},
        {R"({"name": "a", "sprites": []})", "size"},
        {R"({"name": "a", "size": [8, 8]})", "sprites"},
        {R"({"name": "a", "size": [8, 8], "pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit"},
        {R"({"name": "a", "size": [8, 8], "pixelsPerUnit": 1e300, "sprites": []})", "pixelsPerUnit"},
        {R"({"name": "a", "size": [1e300, 8], "sprites": []})", "size"},
        {R"({"name": "a", "size": [16385, 8], "sprites": []})", "size"},
        {R"({"name": "a", "size": [8, 8], "sprites": [{"name": "s", "rect": [0, 0, 1, 1], "pivot": [0, -1e39]}]})",
         "sprites[0].pivot"},
        {R"({"name": "a", "size": [8, 8], "sprites": [{"rect": [0, 0, 1, 1]}]})",
         "sprites[0].name"},
        {R"({"name": "a", "size": [8, 8], "sprites": [{"name": "s", "rect": [0, 0, 1]}]})",
         "sprites[0].rect"},
        {R"({"name": "a", "size": [8, 8], "sprites": [{"name": "s", "rect": [0, 0, 1, 1]},
            {"name": "t", "rect": [4, 4, 8, 1]}]})",
         "sprites[1].rect"},
        {R"({"name": "a", "size": [8, 8], "sprites": [{"name": "s", "rect": [0, 0, 1, 1], "pivot": "c"}]})",
         "sprites[0].pivot"},
        {R"({"name": "a", "size": [8, 8], "sprites": [{"name": "s", "rect": [0, 0, 1, 1], "border": [0, -1, 0, 0]}]})",
         "sprites[0].border"},
        {R"({"name": "a", "size": [8, 8], "variants": {"1x": "../x.png"}, "sprites": []})",
         "variants.1x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        EXPECT_FALSE(SpriteCollection::parse(c.json, "atlas/bad.json"));
        // Exactly one error is expected for each bad atlas. The assert also guards the errors[0]
        // reads below.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("atlas/bad.json"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.place), std::string::npos) << log.errors[0];
    }
}

TEST_F(SpriteCollectionTest, LoadAllLoadsInNameOrderAndRegisters) {
    auto all = SpriteCollection::loadAll("atlas");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "demo_a");
    EXPECT_EQ(all[1]->name(), "demo_b");
    // The registry hands back the same object that loadAll returned, not a second copy.
    EXPECT_EQ(SpriteCollection::find("demo_b"), all[1]);
    // Starts at -1 so that a lookup that leaves the index unwritten fails the check. The argument
    // is optional, as the call for a missing picture shows.
    int index = -1;
    EXPECT_EQ(SpriteCollection::findPicture("f2", &index), all[1].get());
    EXPECT_EQ(index, 2);
    EXPECT_EQ(SpriteCollection::findPicture("nope"), nullptr);
    ASSERT_TRUE(all[0]->texture());
    EXPECT_EQ(all[0]->texture()->width(), 64);
}

TEST_F(SpriteCollectionTest, VariantChoosesTextureButKeepsWorldSizes) {
    // Naming std::pair in the first element fixes the list's type, so the others can be bare
    // braces.
    for (auto [variant, scale] : {std::pair{"1x", 1}, {"2x", 2}, {"4x", 4}}) {
        SCOPED_TRACE(variant);
        ASSERT_TRUE(SpriteCollection::setResolutionVariant(variant));
        EXPECT_EQ(SpriteCollection::variantScale(), scale);
        // Loaded again for each variant, because the texture is chosen at load time.
        auto c = SpriteCollection::load("atlas/demo_a");
        ASSERT_TRUE(c && c->texture());
        EXPECT_EQ(c->texture()->width(), 64 * scale);
        EXPECT_EQ(c->definition("red")->rect.width, 16.f);  // 1x pixels whatever the variant
        // Coordinates are fractions of the texture, so they stay the same when it is 2 or 4 times
        // as large.
        EXPECT_FLOAT_EQ(c->definition("green")->uvMin.x, 0.25f);
    }
    LogCapture log;
    // An unknown variant is refused and the last good one, 4x from the loop, stays in force.
    EXPECT_FALSE(SpriteCollection::setResolutionVariant("3x"));
    EXPECT_EQ(SpriteCollection::resolutionVariant(), "4x");
    EXPECT_TRUE(log.contains("3x"));
}

TEST_F(SpriteCollectionTest, MissingAtlasOrTextureIsLogged) {
    LogCapture log;
    EXPECT_FALSE(SpriteCollection::load("atlas/none"));
    EXPECT_TRUE(log.contains("Atlas 'atlas/none' not found"));
    // A missing folder gives an empty list.
    EXPECT_TRUE(SpriteCollection::loadAll("no_such_folder").empty());

    // An atlas whose PNG is missing loads its definitions but has no texture.
    auto tmp = std::filesystem::temp_directory_path() / "toolkit_missing_png";
    std::filesystem::create_directories(tmp / "atlas");
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load reads it.
        std::ofstream(tmp / "atlas" / "lonely.json")
            << R"({"name": "lonely", "size": [8, 8], "sprites": [{"name": "x", "rect": [0, 0, 8, 8]}]})";
    }
    engine::Resources::setRoot(tmp);
    // Drops the messages of the earlier failures, so the printed first line belongs to this load.
    log.clear();
    auto c = SpriteCollection::load("atlas/lonely");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->texture());
    // The JSON lists no variants, so the file name looked for is built from the atlas name and the
    // current variant.
    EXPECT_TRUE(log.contains("lonely_1x.png' not found"))
        << (log.lines.empty() ? "" : log.lines[0]);
    std::filesystem::remove_all(tmp);
}

}  // namespace
