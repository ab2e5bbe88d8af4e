#include "engine/webview/web_view.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/l10n/text_target.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/resources.hpp"
#include "engine/webview/platform.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(WebView, "WebView") {}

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

WebView::WebView() {
    sortingLayerName = "notification";
    sortingOrder = 1000;
}

void WebView::deliver(std::function<void()> fn) {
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
    deliver([this, u = *address] {
        if (callbacks_.onStarted) callbacks_.onStarted(u);
    });
    WebViewSettings settings = WebViewSettings::load();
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
    loaded_ = false;
    pushText();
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
    first_ = 0;
    scrollBy(line);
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
    Platform::openUrl(*address);
}

void WebView::setMargins(int left, int top, int right, int bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
}

void WebView::setVisible(bool on) {
    visible_ = on;
    pushText();
}

void WebView::setLinesPerScreen(int n) {
    linesPerScreen_ = std::max(1, n);
    scrollBy(0);
}

void WebView::scrollBy(int lines) {
    int last = std::max(0, static_cast<int>(page_.lines.size()) - linesPerScreen_);
    first_ = std::clamp(first_ + lines, 0, last);
    pushText();
}

std::string WebView::visibleText() const {
    std::string out;
    int end = std::min(static_cast<int>(page_.lines.size()), first_ + linesPerScreen_);
    for (int i = first_; i < end; ++i) {
        const WebLine& l = page_.lines[static_cast<size_t>(i)];
        if (!out.empty()) out += '\n';
        switch (l.style) {
            case WebLineStyle::Title:
                out += "<b><size=0.2>" + l.text + "</size></b>";
                break;
            case WebLineStyle::Heading:
                out += "<b>" + l.text + "</b>";
                break;
            case WebLineStyle::ListItem:
                out += "\xE2\x80\xA2 " + l.text;
                break;
            case WebLineStyle::Body:
                out += l.text;
                break;
        }
    }
    return out;
}

void WebView::pushText() {
    for (const auto& c : gameObject().components())
        if (c->isAlive())
            if (auto* t = dynamic_cast<TextTarget*>(c.get())) {
                t->setText(visible_ ? visibleText() : std::string());
                return;
            }
}

void WebView::draw(RenderContext& context) {
    if (!visible_) return;
    const Camera& cam = context.camera();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vec3 a = cam.screenToWorldPoint(
        {static_cast<float>(margins_[0]), static_cast<float>(margins_[3]), 0.f});
    Vec3 b = cam.screenToWorldPoint(
        {w - static_cast<float>(margins_[2]), h - static_cast<float>(margins_[1]), 0.f});
    const Color paper(0.98f, 0.98f, 0.96f, 1.f);
    const RenderVertex v[4] = {{{a.x, a.y}, paper, {0, 0}},
                               {{b.x, a.y}, paper, {1, 0}},
                               {{b.x, b.y}, paper, {1, 1}},
                               {{a.x, b.y}, paper, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    context.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

}  // namespace engine
