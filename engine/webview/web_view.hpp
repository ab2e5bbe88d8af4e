#pragma once
// In-app web view: shows a page as styled text rows in a panel laid by screen margins. There is
// no network and no script engine: the legal page's address (settings/legal.json) is answered by
// the page shipped with the game, other https addresses fail as offline, and the two things the
// game would script are plain calls (jumpToAnchor, requestUserAgent). Links to other pages go to
// the system browser. Callbacks arrive on the main tick and never after the component is gone.
//
// The text of the visible rows goes to a TextTarget on the same object (rich-text tags; links
// as <link="N">). With a RichTextLabel there and a WebViewSystem in the engine, the view also
// lays its text inside the margins (rows wrapped to the panel's width, as many rows as fit),
// scrolls by whole rows under a pointer drag and follows the link under a tap.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/webview/web_page.hpp"

namespace engine {

class Camera;
class RichTextLabel;

struct WebViewCallbacks {
    std::function<void(const std::string& url)> onStarted;
    std::function<void(const std::string& url)> onLoaded;
    std::function<void(const std::string& error)> onError;
    std::function<void(const std::string& message)> onMessage;
    std::function<void(const std::string& url)> onHooked;
};

struct WebViewSettings {
    std::string pageUrl = "https://headhopper.example/legal/";
    std::string cachedPage = "legal/priv_tou";
    /// Reads "settings/legal" (defaults above when missing or broken, logged).
    static WebViewSettings load();
};

class WebView : public Renderer {
    ENGINE_TYPE(WebView, Renderer)

    static constexpr const char* kUserAgent = "HeadHopper-WebView/1.0 (desktop; offline)";
    /// Pointer travel in screen pixels before a press counts as a drag rather than a tap.
    static constexpr float kDragThreshold = 8.f;

    WebView();
    ~WebView() override;
    void setCallbacks(WebViewCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    /// Loads an address (see normalizeWebAddress); false (onError) when refused or offline.
    bool loadUrl(std::string_view url);
    /// Shows page text; `baseUrl` must be an accepted address. False (onError) on bad text.
    bool loadHtml(std::string_view html, std::string_view baseUrl);
    /// Scrolls so the section starts at the top; unknown anchors are refused (logged), known ones
    /// missing from the page (NONE) leave the view where it is. Returns whether it scrolled.
    bool jumpToAnchor(std::string_view anchor);
    /// Answers through onMessage with "ua=" followed by the user agent.
    void requestUserAgent();
    /// A tapped link: "#anchor" jumps; another page is hooked (onHooked) and handed to the
    /// system browser.
    void openLink(std::string_view href);

    /// Panel edges in screen pixels from the left, top, right and bottom of the screen.
    void setMargins(int left, int top, int right, int bottom);
    /// The panel in screen pixels (origin bottom-left).
    Rect panelRect() const;
    void setVisible(bool on);
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    const std::string& url() const { return url_; }
    const WebPage& page() const { return page_; }

    /// Rows the panel shows at once (at least 1).
    void setLinesPerScreen(int n);
    int linesPerScreen() const { return linesPerScreen_; }
    /// Wraps page lines at about this many characters (0: one row per line).
    void setColumns(int n);
    int columns() const { return columns_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int firstVisibleRow() const { return first_; }
    /// The page line the first visible row belongs to.
    int firstVisibleLine() const;
    /// Scrolls by whole rows, clamped to the page.
    void scrollBy(int rows);
    /// The visible rows as rich text (headings bold, list items bulleted, links tagged).
    std::string visibleText() const;

    /// Pointer gesture in screen pixels. A press inside the panel starts it (true); moves of
    /// more than kDragThreshold make it a drag that scrolls a row per row height moved (up reads
    /// on); a release without a drag is a tap on the link under it, if any.
    bool pointerDown(Vec2 screenPx);
    void pointerMove(Vec2 screenPx);
    void pointerUp(Vec2 screenPx);
    bool dragging() const { return dragging_; }
    /// The address of the link shown at a screen point; empty when none (needs the label).
    std::string linkAt(Vec2 screenPx) const;
    /// Lays the label inside the margins through the camera that draws this view: font size,
    /// position, rows per screen and columns. Called by WebViewSystem after late update.
    void layoutText();
    /// Row height in screen pixels used by drags.
    float rowPixels() const { return rowPixels_; }

    void draw(RenderContext& context) override;

    /// Every live web view, oldest first.
    static const std::vector<WebView*>& all();

private:
    struct Row {
        int line = 0;
        std::string markup;
    };
    void deliver(std::function<void()> fn);
    void fail(const std::string& error);
    void showPage(WebPage page, const std::string& url);
    void rebuildRows();
    void pushText();
    RichTextLabel* label() const;
    const Camera* viewCamera() const;

    WebViewCallbacks callbacks_;
    WebPage page_;
    std::vector<Row> rows_;
    std::vector<std::string> links_;  // link id (index) -> href
    std::string url_;
    bool loaded_ = false;
    bool visible_ = true;
    int first_ = 0;
    int linesPerScreen_ = 12;
    int columns_ = 0;
    float titleSize_ = 0.2f;
    float rowPixels_ = 24.f;
    int margins_[4] = {0, 0, 0, 0};
    // Gesture
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 pressAt_{0.f};
    int pressFirst_ = 0;
};

/// Drives every live web view: feeds the tick's pointer to the visible ones (input step, after
/// the canvases) and lays out their text after late update. Add it after the InputSystem.
class WebViewSystem final : public System {
public:
    void onInput(Engine& engine) override;
    void onLateRoutines(Engine& engine) override;

private:
    bool held_ = false;
};

}  // namespace engine
