#pragma once
// In-app web view: shows a page as styled text lines in a panel laid by screen margins. There is
// no network and no script engine: the legal page's address (settings/legal.json) is answered by
// the page shipped with the game, other https addresses fail as offline, and the two things the
// game would script are plain calls (jumpToAnchor, requestUserAgent). Links to other pages go to
// the system browser. Callbacks arrive on the main tick and never after the component is gone.
// The page text for the visible lines goes to a TextTarget on the same object (rich-text tags).
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/renderer.hpp"
#include "engine/webview/web_page.hpp"

namespace engine {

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

    WebView();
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
    void setVisible(bool on);
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    const std::string& url() const { return url_; }
    const WebPage& page() const { return page_; }

    /// Lines the panel shows at once (at least 1).
    void setLinesPerScreen(int n);
    int firstVisibleLine() const { return first_; }
    /// Scrolls by whole lines, clamped to the page.
    void scrollBy(int lines);
    /// The visible lines as rich text (headings bold, list items bulleted).
    std::string visibleText() const;

    void draw(RenderContext& context) override;

private:
    void deliver(std::function<void()> fn);
    void fail(const std::string& error);
    void showPage(WebPage page, const std::string& url);
    void pushText();

    WebViewCallbacks callbacks_;
    WebPage page_;
    std::string url_;
    bool loaded_ = false;
    bool visible_ = true;
    int first_ = 0;
    int linesPerScreen_ = 12;
    int margins_[4] = {0, 0, 0, 0};
};

}  // namespace engine
