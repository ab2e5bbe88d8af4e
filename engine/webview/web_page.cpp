/*
 * Turns XHTML text into a flat list of styled lines and checks web addresses. WebPage::parse loads
 * the markup into a tree and runs a Walker over the body: walk looks for block elements,
 * inlineText gathers the text and links inside one block, and an id waits in pendingAnchor until a
 * line takes it. The address helpers work on plain strings and share no state with the parser.
 */
#include "engine/webview/web_page.hpp"

#include <array>

#include <pugixml.hpp>

#include "engine/core/log.hpp"

namespace engine {
namespace {

bool isBlock(std::string_view n) {
    return n == "h1" || n == "h2" || n == "h3" || n == "p" || n == "li";
}

// Joins each run of white space into one space and drops it at both ends: "  a \n b " becomes "a
// b". A space is written only when a later character needs it, so a trailing one never appears.
void collapseSpaces(std::string& s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    s = std::move(out);
}

// The walk recurses once per element level; markup deeper than this is dropped so a hostile
// page cannot overflow the stack. Real pages stay within a dozen levels.
constexpr int kMaxDepth = 64;

struct Walker {
    std::string_view source;
    WebPage& page;
    std::string pendingAnchor;
    bool cut = false;

    bool tooDeep(int depth) {
        if (depth <= kMaxDepth) return false;
        // The flag limits the log to one message per page, however many branches are too deep.
        if (!cut)
            logError(LogModule::WebView,
                     "WebPage: " + std::string(source) + " nests markup deeper than " +
                         std::to_string(kMaxDepth) + " levels; the deeper part is skipped");
        cut = true;
        return true;
    }

    void inlineText(const pugi::xml_node& node, WebLine& line, int depth) {
        if (tooDeep(depth)) return;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                line.text += child.value();
            } else if (child.type() == pugi::node_element) {
                if (std::string_view(child.name()) == "br") {
                    line.text += '\n';
                    continue;
                }
                size_t start = line.text.size();
                inlineText(child, line, depth + 1);
                if (std::string_view(child.name()) == "a" && child.attribute("href")) {
                    // The link's text is collapsed just as the whole line will be, because the web
                    // view later finds the link by searching for this text in the finished line.
                    std::string text = line.text.substr(start);
                    collapseSpaces(text);
                    line.links.push_back({child.attribute("href").value(), text});
                }
            }
        }
    }

    void walk(const pugi::xml_node& node, int depth) {
        if (tooDeep(depth)) return;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            // A later id replaces one still waiting, so a heading's own id wins over that of the
            // section around it.
            if (auto id = child.attribute("id")) pendingAnchor = id.value();
            if (isBlock(name)) {
                WebLine line;
                line.style = name == "h1"   ? WebLineStyle::Title
                             : name == "li" ? WebLineStyle::ListItem
                             : name == "p"  ? WebLineStyle::Body
                                            : WebLineStyle::Heading;
                inlineText(child, line, depth + 1);
                collapseSpaces(line.text);
                // Leaving before the anchor is taken lets an empty block pass its id on to the
                // next line with text.
                if (line.text.empty()) continue;
                line.anchor = std::move(pendingAnchor);
                // A moved-from string has unspecified content, so it is cleared to keep the id off
                // the following lines.
                pendingAnchor.clear();
                page.lines.push_back(std::move(line));
            } else if (name != "head" && name != "script" && name != "style") {
                walk(child, depth + 1);
            }
        }
    }
};

}  // namespace

std::optional<WebPage> WebPage::parse(std::string_view html, std::string_view source) {
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(html.data(), html.size(), pugi::parse_default | pugi::parse_doctype);
    if (!r) {
        logError(LogModule::WebView, "WebPage: " + std::string(source) + " is not well formed (" +
                                         r.description() + " at byte " + std::to_string(r.offset) +
                                         ")");
        return std::nullopt;
    }
    WebPage page;
    pugi::xml_node root = doc.document_element();
    // Missing elements give null handles whose text is empty, so a page without a head or title
    // needs no check.
    page.title = root.child("head").child("title").text().get();
    pugi::xml_node body = root.child("body");
    Walker walker{source, page, {}, false};
    walker.walk(body ? body : root, 1);
    return page;
}

int WebPage::findAnchor(std::string_view anchor) const {
    // Lines that start no section have an empty anchor, so an empty search would otherwise match
    // the first of them.
    if (anchor.empty()) return -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].anchor == anchor) return static_cast<int>(i);
    return -1;
}

bool isKnownAnchor(std::string_view anchor) {
    static constexpr std::array<std::string_view, 5> kAnchors = {
        "textBox_priv_a", "textBox_tou_a", "textBox_analytics_a", "textBox_ads_a", "NONE"};
    for (std::string_view a : kAnchors)
        if (a == anchor) return true;
    return false;
}

std::optional<std::string> normalizeWebAddress(std::string_view url) {
    std::string out(url);
    if (out.starts_with("http://")) out = "https://" + out.substr(7);
    if (!out.starts_with("https://")) return std::nullopt;
    // Unsigned bytes keep UTF-8 above 0x7f out of the control character range.
    for (unsigned char c : out)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' ||
            c == '`')
            return std::nullopt;
    std::string_view rest = std::string_view(out).substr(8);
    // The host ends at the first '/', '?' or '#', or at the end of the address when there is none.
    // Scheme matching above is case-sensitive.
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string_view::npos) return std::nullopt;
    return out;
}

std::string pageOf(std::string_view url) {
    // "a/b/#c" and "a/b" both give "a/b"; a query stays in the result and so counts in
    // comparisons.
    std::string out(url.substr(0, url.find('#')));
    while (out.ends_with('/'))
        out.pop_back();
    return out;
}

}  // namespace engine
