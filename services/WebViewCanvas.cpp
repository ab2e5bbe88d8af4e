/*
 * Shows the legal page in a web view on a panel that slides up from below the screen.
 * OpenTermsWebView turns the translated agreement term into an address, chooses between the
 * network and the shipped page, and starts openRoutine, which slides, loads and then jumps to the
 * anchor. CloseWebView starts closeRoutine, which slides back and ends in closeNow, the one place
 * that destroys the view and returns to Closed. state_ guards both directions: an open is accepted
 * only from Closed, and routine_ holds the routine that a close must stop.
 */
#include "services/WebViewCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/render/screen.hpp"
#include "engine/routine/routine_system.hpp"
#include "engine/scene/resources.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/sprite_collection.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/webview/platform.hpp"
#include "engine/webview/web_page.hpp"
#include "engine/webview/web_view.hpp"
#include "services/instance_slot.hpp"

ENGINE_DEFINE_TYPE(WebViewCanvas, "WebViewCanvas") {
    t.field("AgreementTerm", &WebViewCanvas::AgreementTerm)
        .field("FallbackTermsHTML", &WebViewCanvas::FallbackTermsHTML)
        .field("Root", &WebViewCanvas::Root)
        .field("WebViewRegion", &WebViewCanvas::WebViewRegion)
        .field("Blocker", &WebViewCanvas::Blocker)
        .field("CloseImage", &WebViewCanvas::CloseImage)
        .field("ClosePicture", &WebViewCanvas::ClosePicture);
    t.method("OpenTermsWebView", static_cast<void (WebViewCanvas::*)(const std::string&)>(
                                     &WebViewCanvas::OpenTermsWebView));
    t.method("CloseWebView", &WebViewCanvas::CloseWebView);
}

namespace {

// One slot for the process. awake claims it and Instance() only reads it, so callers must expect
// null; no panel is made on demand.
InstanceSlot<WebViewCanvas>& instanceRef() {
    static InstanceSlot<WebViewCanvas> instance;
    return instance;
}

// An empty anchor is valid and means that no jump is made.
bool acceptableAnchor(const std::string& anchor) {
    return anchor.empty() || engine::isKnownAnchor(anchor);
}

// Unscaled time keeps the slides and the load timeout running while game time is slowed or
// stopped.
double unscaledNow() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->time().unscaledTime() : 0.0;
}

}  // namespace

const char* WebViewCanvas::AnchorName(Anchor anchor) {
    switch (anchor) {
        case textBox_priv_a:
            return "textBox_priv_a";
        case textBox_tou_a:
            return "textBox_tou_a";
        case textBox_analytics_a:
            return "textBox_analytics_a";
        case textBox_ads_a:
            return "textBox_ads_a";
        case NONE:
            break;
    }
    return "NONE";
}

WebViewCanvas* WebViewCanvas::Instance() {
    return instanceRef().get();
}

// A quarter sine wave, fast at first and slow at the end: 0 gives 0, 0.5 gives about 0.71 and 1
// gives 1.
float WebViewCanvas::EaseOut(float t) {
    return std::sin(t * std::numbers::pi_v<float> / 2.f);
}

// Adds a closing slash where the path seems to name a folder. After the scheme, "host" becomes
// "host/" and "host/legal" becomes "host/legal/", while "host/legal.html", "host/legal/" and
// "host/legal?x=1" stay as they are.
std::optional<std::string> WebViewCanvas::agreementAddress(std::string_view translation) {
    std::optional<std::string> url = engine::normalizeWebAddress(translation);
    if (!url) return std::nullopt;
    // The 8 skips the scheme's characters. rest is a view into *url, so url must stay unchanged
    // while rest is in use.
    const std::string_view rest = std::string_view(*url).substr(8);  // after "https://"
    if (rest.find_first_of("?#") != std::string_view::npos) return url;
    const size_t slash = rest.find('/');
    // A bare host needs its own case: the dot in its name would otherwise pass for a file
    // extension below, and no slash would be added.
    if (slash == std::string_view::npos) return *url + "/";  // host alone
    const std::string_view last = rest.substr(rest.rfind('/') + 1);
    // A trailing "/" is there already; a last segment with a dot names a file.
    if (last.empty() || last.find('.') != std::string_view::npos) return url;
    return *url + "/";
}

// Returns an empty string, already logged, when the translation is unusable; callers test for that
// instead of an error value.
std::string WebViewCanvas::AgreementURL() const {
    const std::string translation = engine::Localization::translate(AgreementTerm);
    std::optional<std::string> url = agreementAddress(translation);
    if (!url) {
        engine::logError("WebViewCanvas: '" + AgreementTerm + "' gives '" + translation +
                         "', which is not an https address");
        return {};
    }
    return *url;
}

std::string WebViewCanvas::GetAnchorURL(const std::string& anchor) const {
    std::string url = AgreementURL();
    if (anchor.empty()) return url;
    // An unknown anchor costs only the jump: the plain page address is still returned. An empty
    // address stays empty and never becomes a bare fragment.
    if (!engine::isKnownAnchor(anchor)) {
        engine::logError("WebViewCanvas: refused anchor '" + anchor + "'");
        return url;
    }
    return url.empty() ? url : url + "#" + anchor;
}

engine::Rect WebViewCanvas::Region() const {
    engine::RectTransform* r = WebViewRegion.get();
    return r ? r->screenRect() : engine::Rect{};
}

engine::WebView* WebViewCanvas::webView() const {
    return webView_.get();
}

void WebViewCanvas::awake() {
    // When the claim fails, the rest is skipped and this object's Root and Blocker keep the state
    // the scene gave them.
    if (!instanceRef().claim(this)) return;
    if (engine::GameObject* root = Root.get()) root->setActive(false);
    if (engine::CanvasGroup* b = Blocker.get()) {
        b->alpha = 0.f;
        // Zero alpha only makes the blocker invisible; input has to be switched off separately.
        b->blocksRaycasts = false;
        b->interactable = false;
        b->gameObject().setActive(false);
    }
}

void WebViewCanvas::onDisable() {
    // Its routines end with it, so nothing would finish an opening or a closing.
    closeNow();
}

void WebViewCanvas::onDestroy() {
    closeNow();
}

// Ends an opening or closing at once, without a slide. It may run repeatedly, for instance from
// onDisable and then onDestroy: with the state Closed and no view left, it returns immediately.
void WebViewCanvas::closeNow() {
    if (state_ == State::Closed && !webView_) return;
    // Stopping comes first because a suspended openRoutine holds a raw pointer to the view
    // destroyed below and would use it if it resumed.
    engine::stopRoutine(routine_);
    if (engine::CanvasGroup* b = Blocker.get()) {
        b->blocksRaycasts = false;
        b->interactable = false;
        b->alpha = 0.f;
        b->gameObject().setActive(false);
    }
    if (engine::GameObject* root = Root.get()) root->setActive(false);
    if (engine::WebView* v = webView_.get()) engine::destroy(&v->gameObject());
    webView_.reset();
    state_ = State::Closed;
}

void WebViewCanvas::OpenTermsWebView(const std::string& anchor) {
    // The address is needed even offline, because it is handed over together with the shipped
    // page; without one nothing opens.
    const std::string url = AgreementURL();
    if (url.empty()) return;
    if (engine::Platform::isNetworkReachable()) {
        OpenWebView(url, anchor);
        return;
    }
    std::optional<std::string> page = engine::Resources::loadText(FallbackTermsHTML, {".html"});
    if (!page) {
        engine::logError("WebViewCanvas: the shipped page " + FallbackTermsHTML +
                         " is missing; trying the address instead");
        OpenWebView(url, anchor);
        return;
    }
    OpenWebViewHTML(url, *page, anchor);
}

// Only checks and changes nothing; the caller must set Opening itself. A panel that is still
// Closing is refused too, since only Closed passes. The active check matters because the routines
// end with the component.
bool WebViewCanvas::beginOpen(const std::string& anchor) {
    if (!acceptableAnchor(anchor)) {
        engine::logError("WebViewCanvas: refused anchor '" + anchor + "'");
        return false;
    }
    if (state_ != State::Closed) {
        engine::logWarning("WebViewCanvas: the legal page is already open; ignoring a second open");
        return false;
    }
    if (!isActiveAndEnabled()) {
        engine::logError("WebViewCanvas: the panel is not active; cannot open the legal page");
        return false;
    }
    return true;
}

void WebViewCanvas::OpenWebView(const std::string& url, const std::string& anchor) {
    if (!beginOpen(anchor)) return;
    // Set before the routine starts, so from here on another open is refused.
    state_ = State::Opening;
    routine_ = engine::startRoutine(*this, openRoutine(url, {}, false, anchor));
}

void WebViewCanvas::OpenWebViewHTML(const std::string& url, const std::string& html,
                                    const std::string& anchor) {
    if (!beginOpen(anchor)) return;
    state_ = State::Opening;
    routine_ = engine::startRoutine(*this, openRoutine(url, html, true, anchor));
}

void WebViewCanvas::CloseWebView() {
    if (state_ == State::Closed || state_ == State::Closing) return;
    // Closing during the opening stops it where it is and slides back from there.
    engine::stopRoutine(routine_);
    state_ = State::Closing;
    // The view survives until the slide is over; closeRoutine hides it first and closeNow destroys
    // it at the end.
    routine_ = engine::startRoutine(*this, closeRoutine());
}

// The panel's resting place is y 0, so a height of 600 gives -600, just its own height lower.
// Without a Root the result is 0 and only the blocker fades.
float WebViewCanvas::offscreenY() const {
    engine::GameObject* root = Root.get();
    engine::RectTransform* rt = root ? root->getComponent<engine::RectTransform>() : nullptr;
    return rt ? -rt->rect().height : 0.f;
}

void WebViewCanvas::applySlide(float y, float alpha) {
    if (engine::GameObject* root = Root.get())
        if (auto* rt = root->getComponent<engine::RectTransform>())
            rt->setAnchoredPosition({rt->anchoredPosition().x, y});
    if (engine::CanvasGroup* b = Blocker.get()) b->alpha = alpha;
}

// Moves the panel and fades the blocker together, one step per frame. From -600 to 0, half the
// time gives an eased share of about 0.71, so y is about -176. seconds must be above zero, because
// the first pass already divides by it.
engine::Routine WebViewCanvas::transition(float fromY, float toY, float fromAlpha, float toAlpha,
                                          double seconds) {
    const double start = unscaledNow();
    for (double elapsed = 0; elapsed <= seconds; elapsed = unscaledNow() - start) {
        const float a = std::clamp(EaseOut(static_cast<float>(elapsed / seconds)), 0.f, 1.f);
        applySlide(fromY + a * (toY - fromY), fromAlpha + a * (toAlpha - fromAlpha));
        co_await engine::nextFrame();
    }
    // Frames seldom fall exactly on the end time, so the final values are set explicitly.
    applySlide(toY, toAlpha);
}

void WebViewCanvas::showClosePicture() {
    engine::Image* img = CloseImage.get();
    // Runs on every opening, but an image that already has a texture is left alone.
    if (!img || img->texture) return;
    int index = -1;
    engine::SpriteCollection* atlas = engine::SpriteCollection::findPicture(ClosePicture, &index);
    const engine::SpriteDefinition* def = atlas ? atlas->definition(index) : nullptr;
    if (!def || !atlas->sharedTexture()) return;
    // With uvMin (0.25, 0.1) and uvMax (0.5, 0.3), the rectangle becomes x 0.25, y 0.7, width
    // 0.25, height 0.2.
    img->texture = atlas->sharedTexture();
    // Atlas uvs run from the top-left; an image's uv rectangle from the bottom-left.
    img->uvRect = {def->uvMin.x, 1.f - def->uvMax.y, def->uvMax.x - def->uvMin.x,
                   def->uvMax.y - def->uvMin.y};
    img->color = engine::Color::white();
}

// Measures the region where it stands now, so it has to run after the slide; earlier, the corners
// would still be those of the lowered panel.
void WebViewCanvas::layWebView() {
    engine::WebView* view = webView_.get();
    engine::RectTransform* region = WebViewRegion.get();
    if (!view || !region) return;
    const auto corners = region->worldCorners();  // bl, tl, tr, br in screen pixels
    const float xMin = std::min(corners[0].x, corners[2].x), xMax = std::max(corners[0].x, corners[2].x);
    const float yMin = std::min(corners[0].y, corners[2].y), yMax = std::max(corners[0].y, corners[2].y);
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Rounded half to even, as the platform's margins are.
    auto px = [](float v) { return static_cast<int>(std::nearbyint(v)); };
    // The order is left, top, right, bottom. On a 1000 by 800 screen, a region from x 100 to 900
    // and y 50 to 700 gives 100, 100, 100, 50; the top is measured down from the screen's upper
    // edge.
    view->setMargins(px(xMin), px(h - yMax), px(w - xMax), px(yMin));
}

// The strings are taken by value because the routine outlives the call that starts it; references
// would dangle after the first suspension.
engine::Routine WebViewCanvas::openRoutine(std::string url, std::string html, bool isHtml,
                                           std::string anchor) {
    // 1. The web view, on its own child so its text can be laid in screen space.
    engine::GameObject* go = engine::GameObject::create("WebView");
    go->transform().setParent(&transform(), false);
    go->setRenderLayer(gameObject().renderLayer());
    auto* text = go->addComponent<engine::RichTextLabel>();
    text->color = engine::Color(0.13f, 0.13f, 0.13f, 1.f);
    engine::WebView* view = go->addComponent<engine::WebView>();
    // Above the panel's own graphics, which draw at the canvas order times 10000 onwards.
    if (auto* canvas = gameObject().getComponent<engine::Canvas>()) {
        view->sortingLayerName = canvas->sortingLayerName;
        // Order 2 gives 29000, above its own canvas yet below 30000, where a canvas of order 3
        // begins.
        view->sortingOrder = canvas->sortingOrder * 10000 + 9000;
    }
    // Hidden during the slide, since it is laid over its region only afterwards.
    view->setVisible(false);
    webView_ = view;
    // Cleared for each opening, or a result left from the previous page would end the wait below
    // at once.
    loaded_ = loadFailed_ = false;
    // Callbacks can arrive after the panel or the view is gone, so they hold Refs and test them
    // before use.
    engine::Ref<WebViewCanvas> self(this);
    auto logged = [](const char* what) {
        return [what](const std::string& s) { engine::logInfo(std::string(what) + "[" + s + "]"); };
    };
    view->setCallbacks({logged("CallOnStarted"),
                        [self, view = engine::Ref<engine::WebView>(view)](const std::string&) {
                            if (WebViewCanvas* c = self.get()) c->loaded_ = true;
                            if (engine::WebView* v = view.get()) v->requestUserAgent();
                        },
                        [self](const std::string& e) {
                            engine::logInfo("CallOnError[" + e + "]");
                            if (WebViewCanvas* c = self.get()) c->loadFailed_ = true;
                        },
                        logged("CallFromJS"), logged("CallOnHooked")});

    // 2. The panel below the screen, the blocker catching input.
    showClosePicture();
    if (engine::GameObject* root = Root.get()) root->setActive(true);
    const float below = offscreenY();
    if (engine::CanvasGroup* b = Blocker.get()) {
        b->gameObject().setActive(true);
        b->blocksRaycasts = true;
        b->interactable = true;
    }
    // Placed below the screen in the same step that activates the panel, so no frame shows it at
    // its old position.
    applySlide(below, 0.f);

    // 3. Slide in.
    co_await transition(below, 0.f, 0.f, 1.f, kSlideSeconds);

    // 4-5. Lay the view over its region, load, show.
    layWebView();
    if (isHtml)
        view->loadHtml(html, url);
    else
        view->loadUrl(url);
    view->setVisible(true);
    state_ = State::Open;

    // 6. Wait for the page, but not for ever: a failed or silent load leaves the panel open.
    const double waitFrom = unscaledNow();
    // Ends on success, on error or when the timeout is reached.
    co_await engine::waitUntil([this, waitFrom] {
        return loaded_ || loadFailed_ || unscaledNow() - waitFrom >= kLoadTimeoutSeconds;
    });
    // The state stays Open, so the user can still close the panel. A page that loads after the
    // timeout gets no jump, because this routine has already ended.
    if (!loaded_) {
        engine::logWarning("WebViewCanvas: the page did not load; no jump to '" + anchor + "'");
        co_return;
    }
    // 7. Jump to the section (a call, never a script built from the anchor).
    if (!anchor.empty())
        if (engine::WebView* v = webView_.get()) v->jumpToAnchor(anchor);
}

engine::Routine WebViewCanvas::closeRoutine() {
    if (engine::WebView* v = webView_.get()) v->setVisible(false);
    // The slide starts from the current position and alpha, so a close during the opening does not
    // make the panel leap. These values serve when Root or Blocker is absent.
    float fromY = 0.f, fromAlpha = 1.f;
    if (engine::GameObject* root = Root.get())
        if (auto* rt = root->getComponent<engine::RectTransform>()) fromY = rt->anchoredPosition().y;
    if (engine::CanvasGroup* b = Blocker.get()) fromAlpha = b->alpha;
    co_await transition(fromY, offscreenY(), fromAlpha, 0.f, kSlideSeconds);
    // Cleared first because closeNow stops routine_, which at this point would be the very routine
    // that is running.
    routine_ = {};
    closeNow();
}
