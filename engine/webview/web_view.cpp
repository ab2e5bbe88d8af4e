/*
 * Shows a parsed page as rows of rich text and reports progress through callbacks. A load checks
 * the address, parses the text and passes the page to showPage; rebuildRows then wraps it into
 * rows_ and numbers its links in links_, and pushText sends the rows from first_ on to the text
 * component. Scrolling, jumps and drags all change first_ through scrollBy, which clamps it.
 * WebViewSystem feeds in the pointer and refreshes the layout each tick, and callbacks go through
 * deliver.
 */
#include "engine/webview/web_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input_system.hpp"
#include "engine/l10n/text_target.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/webview/platform.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(WebView, "WebView") {}

// Runs on each loadUrl, so settings are read afresh. The two keys are independent, and one that is
// absent or not a string keeps its default without a log line.
WebViewSettings WebViewSettings::load() {
    WebViewSettings s;
    auto text = Resources::loadText("settings/legal", {".json"});
    if (!text) {
        logWarning(LogModule::WebView,
                   "WebViewSettings: settings/legal.json is missing; using defaults");
        return s;
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        logError(LogModule::WebView,
                 "WebViewSettings: settings/legal.json is not a valid JSON object; using defaults");
        return s;
    }
    if (auto it = doc.find("pageUrl"); it != doc.end() && it->is_string())
        s.pageUrl = it->get<std::string>();
    if (auto it = doc.find("cachedPage"); it != doc.end() && it->is_string())
        s.cachedPage = it->get<std::string>();
    return s;
}

namespace {

// Constructors append and destructors erase, which keeps the list in order of creation.
std::vector<WebView*>& registry() {
    static std::vector<WebView*> views;
    return views;
}

// DejaVu's line skip is about 1.17 em; its average glyph, bold headings included, stays under
// 0.6 em. Rows and columns are sized from these so the text stays inside the panel.
constexpr float kLineSkipEm = 1.17f;
constexpr float kGlyphEm = 0.6f;
constexpr float kTitleScale = 1.3f;

size_t codePoints(std::string_view s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

struct Span {
    size_t begin, end;  // bytes of the line's text
    int id;
};

// Where each link's text sits in its line: the first occurrence after the previous link.
std::vector<Span> linkSpans(const WebLine& line, int firstId) {
    std::vector<Span> out;
    size_t from = 0;
    for (size_t k = 0; k < line.links.size(); ++k) {
        const std::string& t = line.links[k].text;
        // An empty string would be found at once and give an empty span.
        if (t.empty()) continue;
        size_t at = line.text.find(t, from);
        if (at == std::string::npos) continue;
        // The id uses k, not the number of spans found, so skipped links do not shift the ids away
        // from their places in links_.
        out.push_back({at, at + t.size(), firstId + static_cast<int>(k)});
        // Searching on from here separates links with equal text: in "Here or Here" the spans are
        // 0 to 4 and 8 to 12.
        from = at + t.size();
    }
    return out;
}

// Byte ranges of the rows a line wraps into at `cols` code points (0: no wrapping); breaks at
// spaces, or inside a word longer than a row, and always at a '\n'.
std::vector<std::pair<size_t, size_t>> wrap(std::string_view text, int cols) {
    std::vector<std::pair<size_t, size_t>> rows;
    size_t start = 0;
    // The test includes the end of the text, so an empty line still gives one row, {0, 0}.
    // jumpToAnchor relies on each page line having a row.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        size_t stop = nl == std::string_view::npos ? text.size() : nl;
        size_t b = start;
        while (true) {
            std::string_view rest = text.substr(b, stop - b);
            if (cols <= 0 || codePoints(rest) <= static_cast<size_t>(cols)) {
                rows.push_back({b, stop});
                break;
            }
            // The byte after `cols` code points.
            size_t cut = b, n = 0;
            while (cut < stop && n < static_cast<size_t>(cols)) {
                ++cut;
                // Continuation bytes are taken along with their lead byte, so a cut never splits a
                // UTF-8 character.
                while (cut < stop && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                    ++cut;
                ++n;
            }
            // The search includes the byte at the cut, so a word that fills the row exactly stays
            // whole: "hello world" at 5 columns gives 0 to 5, then 6 to 11. The space itself
            // belongs to neither row. Requiring space > b keeps the row from being empty and the
            // loop moving.
            size_t space = text.rfind(' ', cut);
            if (space != std::string_view::npos && space > b && space <= cut) {
                rows.push_back({b, space});
                b = space + 1;
            } else {
                rows.push_back({b, cut});
                b = cut;
            }
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return rows;
}

}  // namespace

WebView::WebView() {
    sortingLayerName = "notification";
    sortingOrder = 1000;
    registry().push_back(this);
}

WebView::~WebView() {
    std::erase(registry(), this);
}

const std::vector<WebView*>& WebView::all() {
    return registry();
}

void WebView::deliver(std::function<void()> fn) {
    // fn captures a raw this, so the Ref is tested when the closure runs, not when it is posted.
    // Without a callback system the closure runs at once, inside the caller, so methods here must
    // leave the view in a consistent state before they call deliver.
    Ref<WebView> self(this);
    auto guarded = [self, fn = std::move(fn)] {
        if (self) fn();
    };
    Engine* e = Engine::current();
    if (auto* sys = e ? e->system<SdkCallbackSystem>() : nullptr)
        sys->queue().post(std::move(guarded));
    else
        guarded();
}

void WebView::fail(const std::string& error) {
    logWarning(LogModule::WebView, "WebView: " + error);
    // The callback is looked up at delivery, so one set after the failing call can still receive
    // the error.
    deliver([this, error] {
        if (callbacks_.onError) callbacks_.onError(error);
    });
}

bool WebView::loadUrl(std::string_view url) {
    std::optional<std::string> address = normalizeWebAddress(url);
    if (!address) {
        fail("refused address '" + std::string(url) + "' (only https)");
        return false;
    }
    // Posted before the page is looked up, so onStarted goes ahead of the later onLoaded or
    // onError. A refused address has already returned and gets onError alone.
    deliver([this, u = *address] {
        if (callbacks_.onStarted) callbacks_.onStarted(u);
    });
    WebViewSettings settings = WebViewSettings::load();
    // Fragments and trailing slashes are ignored here, so the legal page is recognised whichever
    // section the address names.
    if (pageOf(*address) != pageOf(settings.pageUrl)) {
        fail("no network for '" + *address + "'");
        return false;
    }
    auto text = Resources::loadText(settings.cachedPage, {".html"});
    std::optional<WebPage> page = text ? WebPage::parse(*text, settings.cachedPage) : std::nullopt;
    if (!page) {
        fail("the shipped page " + settings.cachedPage + " is missing or broken");
        return false;
    }
    showPage(std::move(*page), *address);
    // The jump needs the rows that showPage has just built, and showPage resets the scroll
    // position. Its result is ignored: an anchor that cannot be reached does not fail the load.
    if (size_t hash = address->find('#'); hash != std::string::npos)
        jumpToAnchor(address->substr(hash + 1));
    return true;
}

bool WebView::loadHtml(std::string_view html, std::string_view baseUrl) {
    std::optional<std::string> base = normalizeWebAddress(baseUrl);
    if (!base) {
        fail("refused base address '" + std::string(baseUrl) + "' (only https)");
        return false;
    }
    deliver([this, u = *base] {
        if (callbacks_.onStarted) callbacks_.onStarted(u);
    });
    std::optional<WebPage> page = WebPage::parse(html, *base);
    if (!page) {
        fail("page text for '" + *base + "' is not well formed");
        return false;
    }
    showPage(std::move(*page), *base);
    return true;
}

void WebView::showPage(WebPage page, const std::string& url) {
    page_ = std::move(page);
    url_ = url;
    first_ = 0;
    // Presses are refused until the delivered closure sets this to true, just before onLoaded.
    loaded_ = false;
    rebuildRows();
    deliver([this, url] {
        loaded_ = true;
        if (callbacks_.onLoaded) callbacks_.onLoaded(url);
    });
}

bool WebView::jumpToAnchor(std::string_view anchor) {
    if (!isKnownAnchor(anchor)) {
        logError(LogModule::WebView, "WebView: refused anchor '" + std::string(anchor) + "'");
        return false;
    }
    int line = page_.findAnchor(anchor);
    if (line < 0) return false;
    int row = 0;
    // Rows are in page line order and each line has at least one, so this stops at the first row
    // of the wanted line.
    while (row < rowCount() && rows_[static_cast<size_t>(row)].line < line)
        ++row;
    // Starting from 0 makes the relative scroll absolute. It is still clamped: with 30 rows and 12
    // on screen, a section at row 25 leaves first_ at 18, so the section shows below the top.
    first_ = 0;
    scrollBy(row);
    return true;
}

void WebView::requestUserAgent() {
    deliver([this] {
        if (callbacks_.onMessage) callbacks_.onMessage(std::string("ua=") + kUserAgent);
    });
}

void WebView::openLink(std::string_view href) {
    if (href.starts_with("#")) {
        jumpToAnchor(href.substr(1));
        return;
    }
    std::optional<std::string> address = normalizeWebAddress(href);
    if (!address) {
        logError(LogModule::WebView, "WebView: refused link '" + std::string(href) + "'");
        return;
    }
    deliver([this, u = *address] {
        if (callbacks_.onHooked) callbacks_.onHooked(u);
    });
    // This call runs at once, while onHooked may still be waiting in the queue. An address of the
    // page already shown takes this path too; only a bare "#" link scrolls the view.
    Platform::openUrl(*address);
}

void WebView::setMargins(int left, int top, int right, int bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
}

Rect WebView::panelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Screen y grows upwards, so the bottom margin gives the lower edge. On an 800 by 600 screen,
    // margins 10, 20, 30, 40 give x 10, y 40, width 760, height 540. Margins that overlap give a
    // size of 0, not a negative one.
    const float x0 = static_cast<float>(margins_[0]), y0 = static_cast<float>(margins_[3]);
    const float x1 = w - static_cast<float>(margins_[2]), y1 = h - static_cast<float>(margins_[1]);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void WebView::setVisible(bool on) {
    visible_ = on;
    // Hiding drops a gesture in progress, so its release cannot follow a link.
    if (!on) tracking_ = dragging_ = false;
    pushText();
}

void WebView::setLinesPerScreen(int n) {
    n = std::max(1, n);
    if (n == linesPerScreen_) return;
    linesPerScreen_ = n;
    // Clamps again for the new count: with 30 rows and first_ at 18, going from 12 to 20 rows per
    // screen moves first_ to 10.
    scrollBy(0);
}

void WebView::setColumns(int n) {
    n = std::max(0, n);
    // layoutText calls this on each pass, so an unchanged width must return here or the rows would
    // be rebuilt every time.
    if (n == columns_) return;
    // Keep the line at the top in view across the re-wrap.
    const int line = firstVisibleLine();
    columns_ = n;
    rebuildRows();
    int row = 0;
    while (row < rowCount() && rows_[static_cast<size_t>(row)].line < line)
        ++row;
    first_ = 0;
    scrollBy(row);
}

int WebView::firstVisibleLine() const {
    return rows_.empty() ? 0 : rows_[static_cast<size_t>(first_)].line;
}

void WebView::scrollBy(int rows) {
    // A page shorter than the screen gives 0, which pins it to the top.
    int last = std::max(0, rowCount() - linesPerScreen_);
    first_ = std::clamp(first_ + rows, 0, last);
    pushText();
}

// Rebuilds rows_ and links_ together, because the ids written in the markup are indexes into
// links_. Must run after any change to page_ or columns_.
void WebView::rebuildRows() {
    rows_.clear();
    links_.clear();
    for (size_t i = 0; i < page_.lines.size(); ++i) {
        const WebLine& l = page_.lines[i];
        const int firstId = static_cast<int>(links_.size());
        for (const WebLink& link : l.links)
            links_.push_back(link.href);
        const std::vector<Span> spans = linkSpans(l, firstId);
        int cols = columns_;
        // Title glyphs are larger, so fewer fit: 40 columns become 30. A list item gives up two
        // columns to its bullet and space. The floor of 8 guards narrow panels, and 0 still means
        // no wrapping.
        if (cols > 0 && l.style == WebLineStyle::Title)
            cols = std::max(8, static_cast<int>(static_cast<float>(cols) / kTitleScale));
        if (cols > 0 && l.style == WebLineStyle::ListItem) cols = std::max(8, cols - 2);
        const auto pieces = wrap(l.text, cols);
        for (size_t r = 0; r < pieces.size(); ++r) {
            auto [b, e] = pieces[r];
            std::string body;
            size_t at = b;
            for (const Span& sp : spans) {
                // Cuts the link to the part inside this row. A link over bytes 3 to 14 with rows 0
                // to 8 and 9 to 20 is tagged as 3 to 8 and 9 to 14 under one id, so each row
                // closes its own tags and any row can be the first shown.
                size_t lo = std::max(sp.begin, b), hi = std::min(sp.end, e);
                if (lo >= hi) continue;
                body += l.text.substr(at, lo - at);
                body += "<link=\"" + std::to_string(sp.id) + "\"><color=#1565C0>" +
                        l.text.substr(lo, hi - lo) + "</color></link>";
                at = hi;
            }
            body += l.text.substr(at, e - at);
            std::string markup;
            switch (l.style) {
                case WebLineStyle::Title: {
                    char size[32];
                    std::snprintf(size, sizeof size, "%.4g", titleSize_);
                    markup = "<b><size=" + std::string(size) + ">" + body + "</size></b>";
                    break;
                }
                case WebLineStyle::Heading:
                    markup = "<b>" + body + "</b>";
                    break;
                case WebLineStyle::ListItem:
                    // Only the item's first row gets the bullet; wrapped rows are indented.
                    markup = (r == 0 ? "\xE2\x80\xA2 " : "   ") + body;
                    break;
                case WebLineStyle::Body:
                    markup = body;
                    break;
            }
            rows_.push_back({static_cast<int>(i), std::move(markup)});
        }
    }
    // Keeps first_ a valid index, or 0 without rows, before pushText reads it. This allows the
    // last row at the top; scrollBy applies the tighter limit.
    first_ = std::clamp(first_, 0, std::max(0, rowCount() - 1));
    pushText();
}

std::string WebView::visibleText() const {
    std::string out;
    int end = std::min(rowCount(), first_ + linesPerScreen_);
    for (int i = first_; i < end; ++i) {
        if (i > first_) out += '\n';
        out += rows_[static_cast<size_t>(i)].markup;
    }
    return out;
}

RichTextLabel* WebView::label() const {
    return gameObject().getComponent<RichTextLabel>();
}

const Camera* WebView::viewCamera() const {
    // The mask keeps the shift below 32, since a larger one is undefined for a 32-bit value.
    const uint32_t bit = 1u << (gameObject().renderLayer() & 31);
    const std::vector<Camera*> cams = Camera::allCameras();
    // The front-most camera that draws this layer is where the player sees the view.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
        if ((*it)->cullingMask & bit) return *it;
    return nullptr;
}

bool WebView::pointerDown(Vec2 p) {
    // Cleared before the checks, so a refused press also ends an older gesture and the moves and
    // release that follow it do nothing.
    tracking_ = dragging_ = false;
    if (!visible_ || !loaded_ || !panelRect().contains(p)) return false;
    tracking_ = true;
    pressAt_ = p;
    pressFirst_ = first_;
    return true;
}

void WebView::pointerMove(Vec2 p) {
    if (!tracking_) return;
    const float dy = p.y - pressAt_.y;
    // Travel of exactly the threshold is still a tap. Once dragging, the gesture stays a drag even
    // if the pointer comes back.
    if (!dragging_ && std::abs(dy) <= kDragThreshold && std::abs(p.x - pressAt_.x) <= kDragThreshold)
        return;
    dragging_ = true;
    // Screen y grows upwards: pushing the page up shows the rows below.
    const int rows = static_cast<int>(std::lround(dy / std::max(1.f, rowPixels_)));
    // Counts from the row at the press rather than the last move, so rounding does not build up.
    // With rows 24 pixels high, 50 pixels up is 2 rows from the start.
    first_ = pressFirst_;
    scrollBy(rows);
}

void WebView::pointerUp(Vec2 p) {
    if (!tracking_) return;
    // Handles the final position first, so a release far from the press counts as a drag even when
    // no move came between.
    pointerMove(p);
    const bool tap = !dragging_;
    // Reset before the link opens, because openLink may run callbacks directly.
    tracking_ = dragging_ = false;
    if (!tap) return;
    const std::string href = linkAt(p);
    if (!href.empty()) openLink(href);
}

std::string WebView::linkAt(Vec2 p) const {
    RichTextLabel* l = label();
    const Camera* cam = viewCamera();
    if (!l || !cam || !visible_ || !panelRect().contains(p)) return {};
    const Vec3 w = cam->screenToWorldPoint({p.x, p.y, cam->nearClipPlane});
    const std::string id = l->linkAt({w.x, w.y});
    // Nine digits fit an unsigned long on any platform; with the digit test below, this keeps
    // stoul from throwing.
    if (id.empty() || id.size() > 9) return {};
    for (char c : id)
        if (c < '0' || c > '9') return {};
    const size_t k = static_cast<size_t>(std::stoul(id));
    return k < links_.size() ? links_[k] : std::string();
}

// Sizes the text from the screen height and fits it in the panel. With a height of 1080 a row is
// 45 pixels, the padding 27 and the font about 38.5; a panel of 1000 by 900 then holds 40 columns
// and 18 rows. Without a label, a camera or a panel of at least one pixel, the last layout stays.
void WebView::layoutText() {
    RichTextLabel* l = label();
    const Camera* cam = viewCamera();
    const Rect r = panelRect();
    if (!l || !cam || r.width < 1.f || r.height < 1.f) return;
    const float h = static_cast<float>(Screen::height());
    rowPixels_ = std::clamp(h / 24.f, 12.f, 64.f);
    const float pad = std::round(rowPixels_ * 0.6f);
    const float z = cam->nearClipPlane + 1.f;
    const Vec3 a = cam->screenToWorldPoint({0.f, 0.f, z});
    const Vec3 b = cam->screenToWorldPoint({1.f, 0.f, z});
    // The world distance between two neighbouring pixels turns pixel sizes into the label's world
    // units.
    const float worldPerPixel = std::abs(b.x - a.x);
    const float fontPx = rowPixels_ / kLineSkipEm;
    l->fontSize = fontPx * worldPerPixel;
    // Set before setColumns, whose rebuild writes this size into the title markup.
    titleSize_ = l->fontSize * kTitleScale;
    l->alignment = TextAlignment::UpperLeft;
    l->lineSpacing = 1.f;
    l->rightToLeft = false;
    l->sortingLayerName = sortingLayerName;
    l->sortingOrder = sortingOrder + 1;
    const Vec3 topLeft = cam->screenToWorldPoint({r.x + pad, r.y + r.height - pad, z});
    const Vec3 now = transform().position();
    // Only x and y follow the panel; the object keeps its own depth.
    transform().setPosition({topLeft.x, topLeft.y, now.z});
    const int perScreen = static_cast<int>((r.height - 2 * pad) / rowPixels_);
    const int cols = static_cast<int>((r.width - 2 * pad) / (fontPx * kGlyphEm));
    setColumns(std::max(8, cols));
    setLinesPerScreen(std::max(1, perScreen));
}

void WebView::pushText() {
    // The first live component that accepts text gets it and the search ends. A hidden view sends
    // an empty string, which clears what was shown.
    for (const auto& c : gameObject().components())
        if (c->isAlive())
            if (auto* t = dynamic_cast<TextTarget*>(c.get())) {
                t->setText(visible_ ? visibleText() : std::string());
                return;
            }
}

// Draws only the paper behind the text, as two triangles sharing a diagonal. The label draws the
// text, and layoutText places it one sorting step higher.
void WebView::draw(RenderContext& context) {
    if (!visible_) return;
    const Camera& cam = context.camera();
    const Rect r = panelRect();
    Vec3 a = cam.screenToWorldPoint({r.x, r.y, 0.f});
    Vec3 b = cam.screenToWorldPoint({r.x + r.width, r.y + r.height, 0.f});
    const Color paper(0.98f, 0.98f, 0.96f, 1.f);
    const RenderVertex v[4] = {{{a.x, a.y}, paper, {0, 0}},
                               {{b.x, a.y}, paper, {1, 0}},
                               {{b.x, b.y}, paper, {1, 1}},
                               {{a.x, b.y}, paper, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    context.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

}  // namespace engine

namespace engine {

void WebViewSystem::onInput(Engine& engine) {
    InputSystem* input = engine.system<InputSystem>();
    if (!input) return;
    const Vec2 p = input->pointerPosition();
    // Works on a copy, because a tap can run callbacks directly and a view created there would
    // grow the registry during the loop.
    const std::vector<WebView*> views = WebView::all();
    for (WebView* v : views) {
        if (!v->isAlive() || !v->enabled || !v->gameObject().activeInHierarchy()) continue;
        // Press, hold and release are handled in this order, so a press and release within one
        // tick still make a tap. Hidden views need no test here, since pointerDown refuses them.
        if (input->pointerPressed()) v->pointerDown(p);
        if (input->pointerHeld()) v->pointerMove(p);
        if (input->pointerReleased()) v->pointerUp(p);
    }
}

// Lays out again on each pass, so changed margins or a resized screen take effect without any
// notice to the view.
void WebViewSystem::onLateRoutines(Engine&) {
    const std::vector<WebView*> views = WebView::all();
    for (WebView* v : views)
        if (v->isAlive() && v->visible() && v->gameObject().activeInHierarchy()) v->layoutText();
}

}  // namespace engine
