/*
 * Turns label markup into a flat list of styled items in one left-to-right pass, and resolves the
 * colour values that tags carry. Parser::run cuts the input at '<' and line breaks; tag then
 * changes the open styles (a stack each for colours, sizes and links, a counter for bold) or emits
 * a sprite or line break. Each item copies the styles open when it is created, so a tag affects
 * only what follows it.
 */
#include "engine/text/rich_text_parser.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case: the lookup lowers the query, then compares exactly, so an entry with a
// capital could never match.
constexpr NamedColor kNamed[] = {
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.5f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool parseFloat(std::string_view s, float& out) {
    // Without this check an empty string would pass: strtof converts nothing and leaves `end` at
    // the start, which is also the end.
    if (s.empty()) return false;
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtof(tmp.c_str(), &end);
    return end == tmp.c_str() + tmp.size();
}

bool parseInt(std::string_view s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string has to be the number: "12px" stops at 'p' and fails, as does a value too
    // large for int.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

class Parser {
public:
    Parser(std::string_view owner) : owner_(owner) {}

    std::vector<RichTextItem> run(std::string_view m) {
        size_t i = 0;
        while (i < m.size()) {
            const char c = m[i];
            if (c == '\n') {
                push(RichTextItem::Kind::LineBreak);
                ++i;
            } else if (c == '<') {
                const size_t close = m.find('>', i + 1);
                const size_t nextOpen = m.find('<', i + 1);
                // In "a < b <b>" the first '<' is at 2, the next at 6 and the '>' at 8, so the
                // first is shown as text and the scan resumes at 3.
                if (close != std::string_view::npos &&
                    (nextOpen == std::string_view::npos || close < nextOpen) &&
                    tag(m.substr(i + 1, close - i - 1), i)) {
                    i = close + 1;
                } else {
                    text("<");
                    ++i;
                }
            } else {
                const size_t next = m.find_first_of("<\n", i);
                const size_t end = next == std::string_view::npos ? m.size() : next;
                text(m.substr(i, end - i));
                i = end;
            }
        }
        // Moves the items out and leaves the stacks as they are, so a Parser serves one run.
        return std::move(items_);
    }

private:
    RichTextStyle style() const {
        RichTextStyle s;
        if (!colors_.empty()) s.color = colors_.back();  // may be none: the label's colour
        if (!sizes_.empty()) s.size = sizes_.back();
        s.bold = bold_ > 0;
        if (!links_.empty()) s.link = links_.back();
        return s;
    }

    void text(std::string_view t) {
        RichTextStyle s = style();
        // Merging compares the resulting style, not the tags passed: "a<b></b>b" gives one item,
        // "ab".
        if (!items_.empty() && items_.back().kind == RichTextItem::Kind::Text &&
            items_.back().style == s) {
            items_.back().text.append(t);
            return;
        }
        RichTextItem item;
        item.text = std::string(t);
        item.style = std::move(s);
        items_.push_back(std::move(item));
    }

    void push(RichTextItem::Kind kind, int sprite = -1) {
        RichTextItem item;
        item.kind = kind;
        item.sprite = sprite;
        item.style = style();
        items_.push_back(std::move(item));
    }

    void invalid(std::string_view what, std::string_view value, size_t at) {
        logError(LogModule::Text,
                 "Rich text" +
                     (owner_.empty() ? std::string() : " on '" + std::string(owner_) + "'") +
                     ": invalid " + std::string(what) + " '" + std::string(value) +
                     "' at character " + std::to_string(at) + "; ignored");
    }

    // The previous entry again, so that the closing tag of an invalid value still balances.
    template <class T>
    static void repeat(std::vector<T>& stack, T fallback) {
        // In "<color=red><color=bad>x</color>y</color>" the bad value pushes red again, so the
        // first closing tag pops the copy and y is still red.
        stack.push_back(stack.empty() ? fallback : stack.back());
    }

    // Returns false when the tag is not one of ours (it is then shown as text).
    bool tag(std::string_view body, size_t at) {
        if (body.empty()) return false;
        // The short form shares the colour stack, so </color> closes it. A bad hex value here is
        // shown as text, not logged as <color=...> would be.
        if (body[0] == '#') {
            Color c;
            if (!Color::parseHex(std::string(body), c)) return false;
            colors_.push_back(c);
            return true;
        }
        const size_t eq = body.find('=');
        const std::string name = lower(body.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : unquote(body.substr(eq + 1));
        // Tells "<color>" from "<color=>", whose values are both empty: the first is shown as
        // text, the second logged as invalid.
        const bool hasValue = eq != std::string_view::npos;
        if (!hasValue) {
            if (name == "b") return ++bold_, true;
            // Stops at zero, so a stray </b> cannot cancel a later <b>.
            if (name == "/b") return bold_ = std::max(bold_ - 1, 0), true;
            if (name == "/color") return pop(colors_), true;
            if (name == "/size") return pop(sizes_), true;
            if (name == "/link") return pop(links_), true;
            if (name == "br") return push(RichTextItem::Kind::LineBreak), true;
            return false;
        }
        if (name == "color") {
            Color c;
            if (parseRichTextColor(value, c)) {
                colors_.push_back(c);
            } else {
                invalid("colour", value, at);
                repeat(colors_, std::optional<Color>());
            }
            return true;
        }
        if (name == "size") {
            float s = 0;
            // Zero must not get through as a valid size, since in a style it means the label's own
            // font size.
            if (parseFloat(value, s) && s > 0) {
                sizes_.push_back(s);
            } else {
                invalid("size", value, at);
                repeat(sizes_, 0.f);
            }
            return true;
        }
        if (name == "sprite") {
            int n = 0;
            if (parseInt(value, n) && n >= 0)
                push(RichTextItem::Kind::Sprite, n);
            else
                invalid("sprite index", value, at);
            return true;
        }
        if (name == "link") {
            // An empty id is pushed too: inside another link it makes the text no link until its
            // </link>.
            links_.push_back(std::string(value));
            return true;
        }
        return false;
    }

    template <class T>
    static void pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    std::string_view owner_;
    std::vector<RichTextItem> items_;
    std::vector<std::optional<Color>> colors_;
    std::vector<float> sizes_;
    std::vector<std::string> links_;
    int bold_ = 0;
};

}  // namespace

bool richTextColorByName(std::string_view name, Color& out) {
    const std::string n = lower(name);
    for (const NamedColor& c : kNamed) {
        if (c.name == n) {
            out = c.color;
            return true;
        }
    }
    return false;
}

bool parseRichTextColor(std::string_view value, Color& out) {
    // The '#' is passed on as part of the hex string; an empty value falls through to the name
    // lookup and fails there.
    if (!value.empty() && value[0] == '#') return Color::parseHex(std::string(value), out);
    return richTextColorByName(value, out);
}

std::vector<RichTextItem> parseRichText(std::string_view markup, std::string_view owner) {
    return Parser(owner).run(markup);
}

// Sprites add nothing to the result. No owner is passed, so errors logged from here do not name a
// label.
std::string stripRichText(std::string_view markup) {
    std::string out;
    for (const RichTextItem& item : parseRichText(markup)) {
        if (item.kind == RichTextItem::Kind::Text)
            out += item.text;
        else if (item.kind == RichTextItem::Kind::LineBreak)
            out += '\n';
    }
    return out;
}

}  // namespace engine
