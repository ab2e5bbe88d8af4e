#pragma once
// The legal page as styled text lines, and the address rules of the in-app web view. Pages are
// well-formed XHTML (the game ships its own); h1-h3, p and li become lines, an id on a block or
// an enclosing section marks where that section starts, and links are kept per line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WebLineStyle { Title, Heading, Body, ListItem };

struct WebLink {
    std::string href;
    std::string text;
};

struct WebLine {
    std::string text;
    WebLineStyle style = WebLineStyle::Body;
    std::string anchor;  // section id that starts at this line, or empty
    std::vector<WebLink> links;
};

struct WebPage {
    std::string title;
    std::vector<WebLine> lines;

    /// Parses page text; nullopt (logged with `source` and the offset) when it is not well formed.
    static std::optional<WebPage> parse(std::string_view html, std::string_view source);
    /// Line index where the section starts; -1 when the page has no such section.
    int findAnchor(std::string_view anchor) const;
};

/// The section anchors the game may jump to: textBox_priv_a, textBox_tou_a, textBox_analytics_a,
/// textBox_ads_a, and NONE (a section no page has: the page opens at its top).
bool isKnownAnchor(std::string_view anchor);

/// An address the web view may load: https only, a leading "http://" becomes "https://"; no
/// spaces, control characters, quotes or angle brackets; a host is required. nullopt otherwise.
std::optional<std::string> normalizeWebAddress(std::string_view url);

/// The address without its "#fragment" and trailing '/', for comparing pages.
std::string pageOf(std::string_view url);

}  // namespace engine
