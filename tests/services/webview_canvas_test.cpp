// The legal-page panel (the persistent canvas of the boot scene) and its web view: the slide in
// real time over a paused game, the section jump, one view at a time, closing during an opening,
// the bounded wait, drags and links.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/transform.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/template.hpp"
#include "engine/text/text_types.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/webview/web_view.hpp"
#include "engine/webview/webview_types.hpp"
#include "services/QLPopupAgreementForwarder.hpp"
#include "services/WebViewCanvas.hpp"
#include "services_fixture.hpp"

namespace servicestest {
namespace {

using State = WebViewCanvas::State;

class WebViewCanvasTest : public ServicesTest {
protected:
    WebViewCanvasTest() {
        engine::registerRenderTypes();
        engine::registerTextTypes();
        engine::registerUiTypes();
        engine::registerWebViewTypes();
        engine::Screen::setSize(960, 540);
        core.engine->addSystem<engine::UiSystem>();
        core.engine->addSystem<engine::WebViewSystem>();
        // The panel exactly as the boot scene has it.
        std::ifstream in(std::string(TEST_RESOURCES_DIR) + "/scenes/main.json");
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& o : scene["objects"])
            if (o["name"] == "WebViewCanvas")
                panelTemplate = engine::Template::fromJson(o, "scenes/main.json");
        EXPECT_NE(panelTemplate, nullptr);
        panel = make();
    }
    WebViewCanvas* make() {
        // Scene refs are paths from the scene's roots, as the boot scene loads them.
        auto made = engine::Template::instantiateScene({panelTemplate}, core.engine->activeScene(),
                                                       "scenes/main.json");
        return made.empty() ? nullptr : made[0]->getComponent<WebViewCanvas>();
    }
    engine::RectTransform* root() const {
        return panel->Root.get()->getComponent<engine::RectTransform>();
    }
    float y() const { return root()->anchoredPosition().y; }
    float alpha() const { return panel->Blocker.get()->alpha; }
    /// Opens at `anchor` and ticks until open and loaded (at most `limit` ticks).
    int openFully(const std::string& anchor, int limit = 60) {
        panel->OpenTermsWebView(anchor);
        int n = 0;
        while (n < limit && !(panel->state() == State::Open && panel->webView() &&
                              panel->webView()->loaded())) {
            tick();
            ++n;
        }
        tick();  // the jump follows the load
        return n;
    }
    std::string sectionAtTop() const {
        const engine::WebView* v = panel->webView();
        const int line = v->firstVisibleLine();
        // The section the top line belongs to: the nearest anchor at or above it.
        for (int i = line; i >= 0; --i)
            if (!v->page().lines[static_cast<size_t>(i)].anchor.empty())
                return v->page().lines[static_cast<size_t>(i)].anchor;
        return {};
    }

    /// The section's first line is on screen (a section near the end shows in the last screen).
    bool sectionShown(const std::string& anchor) const {
        const engine::WebView* v = panel->webView();
        const int line = v->page().findAnchor(anchor);
        if (line < 0) return false;
        const std::string& text = v->page().lines[static_cast<size_t>(line)].text;
        return v->visibleText().find(text.substr(0, 16)) != std::string::npos;
    }

    std::shared_ptr<engine::Template> panelTemplate;
    WebViewCanvas* panel = nullptr;
};

TEST_F(WebViewCanvasTest, Panel_StartsClosedAndIsTheOnlyOne) {
    ASSERT_NE(panel, nullptr);
    for (auto& e : log.errors) ADD_FAILURE() << e;
    ASSERT_NE(panel->Blocker.get(), nullptr);
    EXPECT_EQ(WebViewCanvas::Instance(), panel);
    EXPECT_FALSE(panel->Root.get()->activeSelf());
    EXPECT_FALSE(panel->Blocker.get()->gameObject().activeSelf());
    engine::Ref<WebViewCanvas> second(make());
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(WebViewCanvas::Instance(), panel);
}

TEST_F(WebViewCanvasTest, Open_SlidesInInAQuarterSecondOfRealTimeOverAPausedGame) {
    core.engine->time().setTimeScale(0.f);
    panel->OpenTermsWebView(WebViewCanvas::textBox_priv_a);
    EXPECT_EQ(panel->state(), State::Opening);
    EXPECT_FLOAT_EQ(y(), -600.f);  // below the screen by its own height
    EXPECT_FLOAT_EQ(alpha(), 0.f);
    EXPECT_TRUE(panel->Blocker.get()->blocksRaycasts);
    tick(8);  // about half way: eased, so past the middle
    EXPECT_GT(y(), -300.f);
    EXPECT_LT(y(), 0.f);
    EXPECT_GT(alpha(), 0.5f);
    EXPECT_LT(alpha(), 1.f);
    tick(9);  // 0.25 s and the last step
    EXPECT_FLOAT_EQ(y(), 0.f);
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    EXPECT_EQ(panel->state(), State::Open);
    ASSERT_NE(panel->webView(), nullptr);
    EXPECT_TRUE(panel->webView()->visible());
    tick(2);
    EXPECT_TRUE(panel->webView()->loaded());
    EXPECT_EQ(sectionAtTop(), "textBox_priv_a");
    EXPECT_EQ(panel->webView()->url(), "https://headhopper.example/legal/");
    // Logged as the page's callbacks, the user agent coming back by the bridge.
    EXPECT_TRUE(log.contains("CallOnStarted[https://headhopper.example/legal/]"));
    EXPECT_TRUE(log.contains("CallFromJS[ua="));
    core.engine->time().setTimeScale(1.f);
}

TEST_F(WebViewCanvasTest, Open_JumpsToTheSectionAsked) {
    struct Case {
        const char* anchor;
        const char* top;  // section at the top afterwards; "" the page's first line
    };
    for (Case c : {Case{"textBox_priv_a", "textBox_priv_a"}, Case{"textBox_tou_a", "textBox_tou_a"},
                   Case{"textBox_analytics_a", "textBox_analytics_a"},
                   Case{"textBox_ads_a", "textBox_ads_a"}, Case{"NONE", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.anchor);
        EXPECT_LT(openFully(c.anchor), 60);
        ASSERT_NE(panel->webView(), nullptr);
        if (*c.top)
            EXPECT_TRUE(sectionShown(c.top));
        else
            EXPECT_EQ(panel->webView()->firstVisibleRow(), 0);
        panel->CloseWebView();
        tick(20);
        EXPECT_EQ(panel->state(), State::Closed);
    }
}

TEST_F(WebViewCanvasTest, Open_RefusesUnknownAnchorsAndBuildsNoScript) {
    for (const char* a : {"');alert(1);('", "textBox_priv", "none", "#textBox_priv_a"}) {
        SCOPED_TRACE(a);
        log.clear();
        panel->OpenTermsWebView(a);
        EXPECT_EQ(panel->state(), State::Closed);
        EXPECT_EQ(panel->webView(), nullptr);
        EXPECT_TRUE(log.contains("refused anchor"));
    }
    // The view itself refuses them too, and stays where it is.
    openFully("textBox_tou_a");
    const int row = panel->webView()->firstVisibleRow();
    EXPECT_FALSE(panel->webView()->jumpToAnchor("location.replace('x')"));
    EXPECT_EQ(panel->webView()->firstVisibleRow(), row);
}

TEST_F(WebViewCanvasTest, Open_NeverMakesASecondView) {
    panel->OpenTermsWebView("textBox_priv_a");
    tick(3);
    panel->OpenTermsWebView("textBox_tou_a");  // while opening
    EXPECT_TRUE(log.contains("already open"));
    tick(30);
    panel->OpenTermsWebView("textBox_tou_a");  // while open
    auto* forwarder = panel->gameObject().addComponent<QLPopupAgreementForwarder>();
    forwarder->OpenTerms();
    forwarder->OnLinkClicked("textBox_ads_a", "ads");
    tick(5);
    EXPECT_EQ(engine::WebView::all().size(), 1u);
    EXPECT_EQ(sectionAtTop(), "textBox_priv_a");
    forwarder->CloseWebview();
    tick(20);
    EXPECT_TRUE(engine::WebView::all().empty());
}

TEST_F(WebViewCanvasTest, Close_DuringTheOpeningCancelsItAndSlidesBackFromThere) {
    panel->OpenTermsWebView("textBox_tou_a");
    tick(6);
    const float at = y();
    ASSERT_GT(at, -600.f);
    ASSERT_LT(at, 0.f);
    panel->CloseWebView();
    EXPECT_EQ(panel->state(), State::Closing);
    tick();
    EXPECT_LT(y(), at);  // going down, not on up
    tick(20);
    EXPECT_EQ(panel->state(), State::Closed);
    EXPECT_EQ(panel->webView(), nullptr);
    EXPECT_FALSE(panel->Root.get()->activeSelf());
    EXPECT_FALSE(panel->Blocker.get()->gameObject().activeSelf());
    EXPECT_FALSE(panel->Blocker.get()->blocksRaycasts);
    EXPECT_FALSE(log.contains("CallOnStarted"));  // the page was never loaded
    tick(60);
    EXPECT_TRUE(engine::WebView::all().empty());
    // It opens again normally afterwards.
    EXPECT_LT(openFully("textBox_priv_a"), 60);
    EXPECT_EQ(sectionAtTop(), "textBox_priv_a");
}

TEST_F(WebViewCanvasTest, Open_APageThatNeverLoadsIsNotWaitedForForever) {
    panel->OpenTermsWebView("textBox_ads_a");
    tick(2);
    ASSERT_NE(panel->webView(), nullptr);
    panel->webView()->setCallbacks({});  // nothing will report the page loaded
    const int ticks = static_cast<int>(WebViewCanvas::kLoadTimeoutSeconds * 60);
    tick(ticks);
    EXPECT_FALSE(log.contains("did not load"));
    tick(30);
    EXPECT_TRUE(log.contains("WebViewCanvas: the page did not load; no jump to 'textBox_ads_a'"));
    EXPECT_EQ(panel->state(), State::Open);  // still open, and it still closes
    EXPECT_EQ(panel->webView()->firstVisibleRow(), 0);
    panel->CloseWebView();
    tick(20);
    EXPECT_EQ(panel->state(), State::Closed);
}

TEST_F(WebViewCanvasTest, View_OnlyHttpsAndOfflineElsewhere) {
    openFully("");
    engine::WebView* v = panel->webView();
    log.clear();
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://a.example/"}) {
        EXPECT_FALSE(v->loadUrl(url)) << url;
    }
    EXPECT_EQ(log.count("only https"), 3);
    EXPECT_FALSE(v->loadUrl("https://elsewhere.example/"));
    EXPECT_TRUE(log.contains("no network for 'https://elsewhere.example/'"));
    EXPECT_FALSE(v->loadHtml("<p>x</p>", "file:///android_asset/priv_tou_cached.html"));
    tick();
    EXPECT_TRUE(log.contains("CallOnError["));
    EXPECT_EQ(panel->state(), State::Open);  // errors only log
}

TEST_F(WebViewCanvasTest, View_ScrollsUnderADragAndFollowsLinks) {
    openFully("");
    engine::WebView* v = panel->webView();
    ASSERT_GT(v->rowCount(), v->linesPerScreen());
    const engine::Rect r = v->panelRect();
    const engine::Vec2 mid{r.x + r.width / 2, r.y + r.height / 2};
    ASSERT_TRUE(v->pointerDown(mid));
    v->pointerMove({mid.x, mid.y + 3.f});  // a jitter is no drag
    EXPECT_FALSE(v->dragging());
    v->pointerMove({mid.x, mid.y + 5 * v->rowPixels()});
    EXPECT_TRUE(v->dragging());
    EXPECT_EQ(v->firstVisibleRow(), 5);
    v->pointerUp({mid.x, mid.y + 5 * v->rowPixels()});
    EXPECT_EQ(v->firstVisibleRow(), 5);
    EXPECT_FALSE(v->pointerDown({r.x - 5.f, mid.y}));  // outside the panel
    // Far past the end stops at the last screen.
    v->scrollBy(100000);
    EXPECT_EQ(v->firstVisibleRow(), v->rowCount() - v->linesPerScreen());

    log.clear();
    v->scrollBy(-100000);
    v->openLink("#textBox_ads_a");
    EXPECT_TRUE(sectionShown("textBox_ads_a"));
    EXPECT_GT(v->firstVisibleRow(), 0);
    v->openLink("https://other.example/help");
    tick();
    EXPECT_TRUE(log.contains("CallOnHooked[https://other.example/help]"));
    EXPECT_TRUE(log.contains("would open 'https://other.example/help'"));
    v->openLink("javascript:alert(1)");
    EXPECT_TRUE(log.contains("refused link"));
}

}  // namespace
}  // namespace servicestest
