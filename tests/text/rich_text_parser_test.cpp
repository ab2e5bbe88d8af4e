/*
 * Checks the rich text parser by flattening the items it returns into one compact string, so a
 * single table row pins down text, style and order together. The first two tests send markup
 * through the parser and then through describe; the second also captures the log to check what is
 * reported about a bad value. The last test calls the colour lookups and the tag stripper
 * directly, without describe.
 */
#include "engine/text/rich_text_parser.hpp"

#include <gtest/gtest.h>

#include "engine/testing/log_capture.hpp"

using engine::Color;
using engine::RichTextItem;
using Kind = engine::RichTextItem::Kind;

namespace {

// Compact form of an item list: text runs as "text", with [c=r,g,b] [s=N] [b] [l=id] when
// styled; sprites as {N}; line breaks as |.
std::string describe(const std::vector<RichTextItem>& items) {
    std::string out;
    for (const RichTextItem& i : items) {
        if (!out.empty()) out += ' ';
        // A line break is written without its style, so the expected strings never show one after
        // the bar.
        if (i.kind == Kind::LineBreak) {
            out += '|';
            continue;
        }
        // A sprite falls through to the style checks like text does, which is how a sized icon
        // gives {3}[s=0.17].
        if (i.kind == Kind::Sprite)
            out.append("{").append(std::to_string(i.sprite)).append("}");
        else
            out.append("\"").append(i.text).append("\"");
        // An absent colour prints nothing, so inherited colour and explicit white stay distinct.
        // Alpha shows only as a mark when below 1: #FF000080 has alpha 128/255 and gives
        // [c=1,0,0,a].
        if (i.style.color) {
            char buf[48];
            std::snprintf(buf, sizeof buf, "[c=%g,%g,%g%s]", i.style.color->r, i.style.color->g,
                          i.style.color->b, i.style.color->a < 1 ? ",a" : "");
            out += buf;
        }
        // A size of 0 means none was set.
        if (i.style.size > 0) {
            char buf[24];
            std::snprintf(buf, sizeof buf, "[s=%g]", i.style.size);
            out += buf;
        }
        if (i.style.bold) out += "[b]";
        if (!i.style.link.empty()) out += "[l=" + i.style.link + "]";
    }
    return out;
}

TEST(RichTextParser, TagsNestingAndFallbacks) {
    struct Case {
        const char* markup;
        const char* expected;
    } cases[] = {
        {"plain", "\"plain\""},
        {"", ""},
        {"<color=red>R</color>x", "\"R\"[c=1,0,0] \"x\""},
        {"<COLOR=Green>g", "\"g\"[c=0,1,0]"},
        {"<color=#0000FF>b</color>", "\"b\"[c=0,0,1]"},
        {"<color=\"#FF000080\">h", "\"h\"[c=1,0,0,a]"},
        {"<#00FF00>short</color>", "\"short\"[c=0,1,0]"},
        {"<color=red>a<color=blue>b</color>c</color>d",
         "\"a\"[c=1,0,0] \"b\"[c=0,0,1] \"c\"[c=1,0,0] \"d\""},
        {"<size=0.1> </size><sprite=1>", "\" \"[s=0.1] {1}"},
        {"<size=0.17><sprite=3>", "{3}[s=0.17]"},
        {"<b>bold</b> <b>x", "\"bold\"[b] \" \" \"x\"[b]"},
        {"<link=terms>Terms</link> of use", "\"Terms\"[l=terms] \" of use\""},
        {"<link=\"priv\"><color=cyan>P</color></link>", "\"P\"[c=0,1,1][l=priv]"},
        {"a\nb<br>c", "\"a\" | \"b\" | \"c\""},
        {"x\n<color=#006FBF>T</color>\n<size=0.16>m</size>",
         "\"x\" | \"T\"[c=0,0.435294,0.74902] | \"m\"[s=0.16]"},
        // Unknown tags and stray brackets are text.
        {"<i>it</i>", "\"<i>it</i>\""},
        {"a < b > c", "\"a < b > c\""},
        {"<color=red", "\"<color=red\""},
        {"1 <2 <sprite=2>", "\"1 <2 \" {2}"},
        {"<#12345>", "\"<#12345>\""},
        // Unbalanced: open tags close at the end; closing tags with nothing open are dropped.
        {"</color>a</b></size></link>", "\"a\""},
        {"<color=red><b>x", "\"x\"[c=1,0,0][b]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(describe(engine::parseRichText(c.markup)), c.expected);
    }
}

// A rejected tag still pairs with its own closing tag. In the first row the first </color> ends
// the blurple tag, so c stays red and only d is plain; a, b and c then share a style and come back
// as one run. The reported position counts from 0: <color=red> takes 0 to 10, a is 11, the bad tag
// starts at 12.
TEST(RichTextParser, InvalidValuesAreLoggedAndIgnored) {
    struct Case {
        const char* markup;
        const char* expected;
        const char* logged;
    } cases[] = {
        {"<color=red>a<color=blurple>b</color>c</color>d", "\"abc\"[c=1,0,0] \"d\"",
         "invalid colour 'blurple' at character 12"},
        {"<color=#GG0000>x</color>y", "\"xy\"", "invalid colour '#GG0000'"},
        {"<size=big>x</size>", "\"x\"", "invalid size 'big'"},
        {"<sprite=coin>x", "\"x\"", "invalid sprite index 'coin'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // A new capture for each row, so the count of one error belongs to this markup alone.
        engine::testkit::LogCapture log;
        EXPECT_EQ(describe(engine::parseRichText(c.markup, "score")), c.expected);
        // Fatal on a mismatch, because the lines below read errors[0].
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(c.logged), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("'score'"), std::string::npos) << log.errors[0];
    }
}

TEST(RichTextParser, ColourNamesAndStripping) {
    Color c;
    for (const char* name : {"red", "green", "blue", "white", "black", "yellow", "cyan", "magenta",
                             "orange", "grey", "gray", "purple"})
        EXPECT_TRUE(engine::richTextColorByName(name, c)) << name;
    EXPECT_FALSE(engine::richTextColorByName("teal-ish", c));
    EXPECT_TRUE(engine::parseRichTextColor("#FF8000", c));
    // 0x80 is 128/255, about 0.50196, hence a tolerance instead of equality.
    EXPECT_NEAR(c.g, 0.502f, 1e-3);
    // Stripping drops the sprite tag without a placeholder and keeps the line break.
    EXPECT_EQ(engine::stripRichText("<color=cyan>Platform : 2x</color>\n<sprite=3>12"),
              "Platform : 2x\n12");
}

}  // namespace
