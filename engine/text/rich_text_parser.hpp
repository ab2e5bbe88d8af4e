#pragma once
// Rich-text markup to a flat list of styled items.
//
// Tags: <color=NAME|#RRGGBB[AA]> .. </color>, the short form <#RRGGBB[AA]>, <size=N> .. </size>
// (N in world units), <b> .. </b>, <link=id> .. </link> (id may be quoted), <sprite=N> (icon N
// of the label's sprite set) and <br>; "\n" breaks lines too. Tag names are case-insensitive.
// Anything else between '<' and '>' is shown as text. Tags still open at the end close there; a
// closing tag with nothing open is dropped. An invalid colour or size is logged and changes
// nothing (its closing tag still balances).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct RichTextStyle {
    std::optional<Color> color;  // none: the label's colour
    float size = 0.f;            // world units; 0: the label's font size
    bool bold = false;
    std::string link;  // empty: not a link
    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextItem {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;  // Text only (UTF-8)
    int sprite = -1;   // Sprite only
    RichTextStyle style;
};

/// Named colours: red, green, blue, white, black, yellow, cyan, magenta, orange, grey/gray,
/// purple, brown, lightblue; false for other names.
bool richTextColorByName(std::string_view name, Color& out);
/// A colour value as tags write it: a name or "#RRGGBB[AA]"; false when invalid.
bool parseRichTextColor(std::string_view value, Color& out);

/// Parses markup; adjacent text of the same style is merged. `owner` names the label in the
/// log lines of invalid values.
std::vector<RichTextItem> parseRichText(std::string_view markup, std::string_view owner = {});

/// Markup with every recognised tag removed (what the label shows as plain characters).
std::string stripRichText(std::string_view markup);

}  // namespace engine
